#pragma once
#include <filesystem>
#include <string>
#include <vector>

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
    // Every file the run wrote, in the order written (the data module's first).
    std::vector<std::filesystem::path> written;
    // A file there already and the user did not answer Yes: nothing was written.
    bool declined = false;
    // Every file was written: the run ended with "OK!". False after a decline
    // or when a binary form file could not be written ("Any Errors!").
    bool complete = false;
    // Why a binary form file was not written, shown after "Any Errors!";
    // empty otherwise.
    std::string conversionFailure;
};

// Generates the unit (.PAS), the form text (.TXT) and the binary form file
// (.DFM) named after the main table into outputFolder, with a data module the
// module's three files when its unit is not there (an existing one is only
// read, never replaced: result.module says what it lacks), and ends with the
// message "OK!" or "Any Errors!" through prompter.
//
// Everything that can be known before writing is checked first, so that a
// refusal leaves every file as it was: the Size cells, the names typed for
// the run, the class names (a binary form file holds 239 characters), the
// form texts (converted in memory), the output names (a link that leads
// outside outputFolder is refused) and the data module that is there (one
// without its .DFM, or past MaxDataModuleUnitSize, is refused). Then every
// file that is there already is asked about: a unit's question covers its
// form text and binary form file; without the unit each of them is asked
// about itself.
//
// The run holds the output folder's lock (OutputFolderLock) from the look at
// the data module to the last file written, so two runs never both write the
// module. The module's unit is written last of its files: a unit there means
// its set is whole. Each file is replaced in one step (old or new whatever
// happens); temporary files that a killed run left are removed first.
//
// Returns normally also when the user declines (result.declined): the wizard
// then counts the form as generated. Throws GeneratorError, without a closing
// message, for a refusal above or a text file that cannot be written, and
// the converter's FormTextError for a form text that does not parse. Files
// written before a failure stay as they are; the file that failed keeps its
// old text.
GenerationResult GenerateForm(const GenerationRequest& request, const std::filesystem::path& outputFolder,
                              Prompter& prompter, const TextWidthFunction& textWidth = DefaultTextWidth);

} // namespace velkar
