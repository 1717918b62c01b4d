#pragma once
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/LockFile.h"

namespace velkar {

// Holds the output folder for one generation run, from the look at what is
// there to the last file written: two runs into one folder (the wizard and a
// script, or two scripts) never both find a data module missing and write it
// over each other, nor mix the files of one form. The lock file is
// "velkar-output.lock" in the folder (see LockFile).
class OutputFolderLock {
public:
    // Waits up to WaitLimit for the lock. Throws GeneratorError "Unable to
    // write to the output folder F: <cause>" naming the run that holds it.
    explicit OutputFolderLock(const std::filesystem::path& folder);

    static std::filesystem::path LockFileOf(const std::filesystem::path& folder);

    // How long a run waits for another one (a few seconds); tests shorten it.
    static std::chrono::milliseconds WaitLimit();
    static void SetWaitLimit(std::chrono::milliseconds limit);

private:
    std::optional<LockFile> lock_;
};

} // namespace velkar
