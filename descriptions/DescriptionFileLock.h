#pragma once
#include <chrono>
#include <filesystem>
#include <optional>

#include "FileInodeLock.h"

namespace velkar {

// Holds the exclusive write lock of a description file for one
// read-change-write, so that two programs writing the same file never lose
// each other's changes. The lock is a lock file beside the real file (links
// followed): "<file>.lock", locked with flock and holding the holder's
// process id; and a flock on the description file itself (FileInodeLock), so
// that writers through two hard-link names of one file, whose lock files
// differ, wait for each other too. The kernel drops both when their holder
// dies, so a lock file left by a killed process is simply taken over. The
// lock file is removed again on release. Once both are held, an in-place
// rewrite of a hard-linked file that a kill interrupted is finished
// (InPlaceJournal), so the holder reads the old text or the new one.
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
    void LockTheFileItself(const std::filesystem::path& descriptionFile,
                           std::chrono::steady_clock::time_point deadline);
    void ReleaseLockFile();

    std::filesystem::path lockFile_;
    int fd_ = -1;
    std::optional<FileInodeLock> fileLock_; // taken after the lock file, released before it
};

} // namespace velkar
