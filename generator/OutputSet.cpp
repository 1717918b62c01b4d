/*
 * Takes a unit and its form files from memory to disk: the paths are checked against the folder,
 * the user is asked about files that exist, then the bytes are written. These are separate calls,
 * and the writing one neither checks nor asks, so a caller has to make them in that order.
 */
#include "OutputSet.h"

#include <sys/stat.h>

#include "FormConversionError.h"
#include "FormFiles.h"
#include "LineWriter.h"
#include "OutputFolder.h"
#include "Prompter.h"

namespace velkar {

namespace {

// A link whose end is missing replaces nothing: writing through it makes the file.
bool IsThere(const std::filesystem::path& file) {
    // stat follows links, so a link counts by its end; a failure of stat for whatever reason
    // counts as not there.
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0;
}

bool MayReplaceFile(const std::filesystem::path& file, Prompter& prompter) {
    return prompter.Confirm("Overwrite file <" + std::filesystem::absolute(file).string() + ">?");
}

bool WriteFile(const OutputFile& file, std::vector<std::filesystem::path>& written, std::string& failure) {
    if (!file.binaryForm) {
        WriteTextFile(file.path, file.bytes);
    } else {
        try {
            ReplaceFormFile(file.path, file.bytes);
        } catch (const FormFileError& e) {
            failure = e.what();
            return false;
        }
    }
    written.push_back(file.path);
    return true;
}

} // namespace

void CheckOutputSet(const std::filesystem::path& folder, const OutputSet& set) {
    CheckOutputFile(folder, set.unit.path);
    for (const OutputFile& form : set.forms)
        CheckOutputFile(folder, form.path);
}

bool MayReplace(const OutputSet& set, Prompter& prompter) {
    if (IsThere(set.unit.path))
        return MayReplaceFile(set.unit.path, prompter);
    for (const OutputFile& form : set.forms)
        if (IsThere(form.path) && !MayReplaceFile(form.path, prompter))
            return false;
    return true;
}

bool WriteOutputSet(const OutputSet& set, UnitOrder order, std::vector<std::filesystem::path>& written,
                    std::string& failure) {
    if (order == UnitOrder::First && !WriteFile(set.unit, written, failure))
        return false;
    for (const OutputFile& form : set.forms)
        if (!WriteFile(form, written, failure))
            return false;
    // With Last the unit is written only after the form files have succeeded, so a failed form
    // file cannot leave a new unit that would pass for a whole set.
    return order == UnitOrder::First || WriteFile(set.unit, written, failure);
}

} // namespace velkar
