#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velkar {

class Prompter;

// One file of a run, made whole in memory before anything is written.
struct OutputFile {
    std::filesystem::path path;
    std::string bytes;
    // A binary form file: a write that fails ends the run with "Any Errors!"
    // and its cause rather than an exception.
    bool binaryForm = false;
};

// The files of one unit: the unit and its form files (.TXT and .DFM, or the
// Lazarus .lfm).
struct OutputSet {
    OutputFile unit;
    std::vector<OutputFile> forms;
};

// CheckOutputFile for every file of set.
void CheckOutputSet(const std::filesystem::path& folder, const OutputSet& set);

// Asks whether the files of set that are there already may be replaced; true
// when nothing is there or every answer is Yes. The unit's question covers
// its form files, which follow it; without the unit each form file that is
// there is asked about itself. A link whose end is missing is not asked
// about: nothing is replaced through it.
bool MayReplace(const OutputSet& set, Prompter& prompter);

enum class UnitOrder {
    First, // a form's set: the unit, then its form files
    Last,  // a data module's: its unit there means the whole set is
};

// Writes set's files one by one, each in one step, adding each to written.
// Throws GeneratorError when a text file cannot be written; a binary form
// file that cannot be written returns false with the cause in failure, and
// the files after it are not written.
bool WriteOutputSet(const OutputSet& set, UnitOrder order, std::vector<std::filesystem::path>& written,
                    std::string& failure);

} // namespace velkar
