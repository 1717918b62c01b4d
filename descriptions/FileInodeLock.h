#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace velkar {

// A flock on a description file itself rather than on a name beside it:
// every name of the file, its hard links in other folders included, locks
// the same inode, so writers through two names wait for each other. A
// rename over the file gives the name a new inode; a lock won on the old one
// is taken again on the file the name holds now.
// A missing file, or anything that is not a regular file, is not locked
// (there is nothing another name could share).
class FileInodeLock {
public:
    enum class Mode { Exclusive, Shared };
    using Deadline = std::chrono::steady_clock::time_point;

    // Waits until deadline. A shared lock is not taken where this process
    // already holds the file's exclusive lock (it would wait for itself).
    // Throws DescriptionError "<failure>: the file is being changed by
    // <holder>; try again when it has finished".
    FileInodeLock(const std::filesystem::path& file, Mode mode, Deadline deadline,
                  const std::string& failure);
    ~FileInodeLock();
    FileInodeLock(const FileInodeLock&) = delete;
    FileInodeLock& operator=(const FileInodeLock&) = delete;

private:
    int fd_ = -1;
    bool exclusive_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace velkar
