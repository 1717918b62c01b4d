#pragma once
#include <filesystem>
#include <string>

#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "TextWidth.h"
#include "UnitSourceWriter.h"

namespace velkar {

class Prompter;

// What became of the data module that a form generated with UseDataModule
// refers to.
enum class DataModuleState {
    None,    // no data module, or nothing was written
    Written, // it was missing: its three files were written
    Used,    // its unit was there and declares every component the form needs
    Lacking, // its unit was there and was left as it is, lacking components
};
struct DataModuleResult {
    DataModuleState state = DataModuleState::None;
    OutputFiles files;
    ComponentDeclarations lacking; // what the form expects from it that it lacks
};
// What the user is told of a module that was there already (UTF-8); empty
// when none was.
std::string DataModuleReport(const DataModuleResult& module);

// How a run that returned normally ended.
struct GenerationResult {
    OutputFiles files;
    DataModuleResult module;
    // The unit existed and the user did not answer Yes: nothing was written.
    bool declined = false;
    // The binary form file was written: the run ended with "OK!". False after
    // a decline or when the conversion reported failure ("Any Errors!").
    bool complete = false;
    // Why the conversion failed, shown after "Any Errors!"; empty otherwise.
    std::string conversionFailure;
};

// Generates the unit (.PAS), the form text (.TXT) and the binary form file
// (.DFM) named after the main table into outputFolder, with a data module the
// module's three files when its unit is not there (an existing one is only
// read, never replaced: result.module says what it lacks), and ends with the
// message "OK!" or "Any Errors!" through prompter. Each file is replaced in
// one step, so every file is old or new whatever happens; temporary files
// that a killed run left in outputFolder are removed first. Before anything is
// written it lays out the fields and, when the unit exists, asks whether to
// overwrite it.
//
// Returns normally also when the user declines (result.declined): the
// wizard then counts the form as generated. Throws GeneratorError, without
// a closing message, when a Size cell is not a whole number (nothing is
// written then) or a file cannot be created or written; a form text that
// the conversion cannot parse throws the converter's error. Files written
// before a failure stay as they are; the file that failed keeps its old text.
GenerationResult GenerateForm(const GenerationRequest& request, const std::filesystem::path& outputFolder,
                              Prompter& prompter, const TextWidthFunction& textWidth = DefaultTextWidth);

} // namespace velkar
