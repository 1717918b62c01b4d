#pragma once
#include <filesystem>
#include <string>

#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "TextWidth.h"

namespace velkar {

class Prompter;

// How a run that returned normally ended.
struct GenerationResult {
    OutputFiles files;
    // The unit existed and the user did not answer Yes: nothing was written.
    bool declined = false;
    // The binary form file was written: the run ended with "OK!". False after
    // a decline or when the conversion reported failure ("Any Errors!").
    bool complete = false;
    // Why the conversion failed, shown after "Any Errors!"; empty otherwise.
    std::string conversionFailure;
};

// Generates the unit (.PAS), the form text (.TXT) and the binary form file
// (.DFM) named after the main table into outputFolder, and ends with the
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
