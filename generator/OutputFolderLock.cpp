/*
 * Takes the lock file of an output folder in the constructor and turns a failure to get it into a
 * GeneratorError with the folder and the cause. The wait limit is one atomic value shared by the
 * whole process and read at each construction, so a change affects only locks taken after it.
 */
#include "OutputFolderLock.h"

#include <atomic>

#include "GeneratorError.h"

namespace velkar {

namespace {

constexpr std::chrono::milliseconds DefaultWaitLimit{5000};
std::atomic<long long> waitLimitMs{DefaultWaitLimit.count()};

std::string Cause(const LockFileError& e) {
    if (e.kind() == LockFileError::Kind::Busy)
        return std::string("another run is writing into it: ") + e.what() +
               "; try again when it has finished";
    return e.what();
}

} // namespace

OutputFolderLock::OutputFolderLock(const std::filesystem::path& folder) {
    try {
        lock_.emplace(LockFileOf(folder), WaitLimit());
    } catch (const LockFileError& e) {
        throw GeneratorError("Unable to write to the output folder " + folder.string() + ": " + Cause(e));
    }
}

// An empty folder stands for the current one and gives ./velkar-output.lock.
std::filesystem::path OutputFolderLock::LockFileOf(const std::filesystem::path& folder) {
    return (folder.empty() ? std::filesystem::path(".") : folder) / "velkar-output.lock";
}

std::chrono::milliseconds OutputFolderLock::WaitLimit() {
    return std::chrono::milliseconds(waitLimitMs.load());
}

void OutputFolderLock::SetWaitLimit(std::chrono::milliseconds limit) {
    waitLimitMs = limit.count();
}

} // namespace velkar
