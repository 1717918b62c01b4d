#pragma once
#include <chrono>
#include <filesystem>

namespace velkar {

// Holds the exclusive write lock of a description file for one
// read-change-write, so that two programs writing the same file never lose
// each other's changes. The lock is a lock file beside the real file (links
// followed): "<file>.lock", locked with flock and holding the holder's
// process id. The kernel drops the lock when its holder dies, so a lock file
// left by a killed process is simply taken over. The lock file is removed
// again on release.
// A lock in one process is not re-entrant: an operation takes it once.
class DescriptionFileLock {
public:
    // Waits up to WaitLimit for the lock. Throws DescriptionError
    // "Unable to write to <file>: <cause>" when it cannot be had (naming the
    // process that holds it, or the system's reason).
    explicit DescriptionFileLock(const std::filesystem::path& descriptionFile);
    ~DescriptionFileLock();
    DescriptionFileLock(const DescriptionFileLock&) = delete;
    DescriptionFileLock& operator=(const DescriptionFileLock&) = delete;

    static std::filesystem::path LockFileOf(const std::filesystem::path& descriptionFile);

    // How long a writer waits for another one (a few seconds); tests shorten it.
    static std::chrono::milliseconds WaitLimit();
    static void SetWaitLimit(std::chrono::milliseconds limit);

private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
};

} // namespace velkar
