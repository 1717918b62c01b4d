#pragma once
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velkar {

// Why a LockFile could not be had. what() is the cause alone, for the
// caller's own message ("Unable to write to X: " + cause).
class LockFileError : public std::runtime_error {
public:
    enum class Kind {
        Busy,    // another process holds it: what() names it, "velkar-cli (process 12)"
        NotOurs, // the name holds a link, or a file of another user
        System,  // the system's reason ("Permission denied")
    };
    LockFileError(Kind kind, const std::string& cause) : std::runtime_error(cause), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// "velkar-cli (process 1234)" for a process id, from the system's process
// table where it can; "another program" for an unknown one. The name a
// process gave itself is shown escaped (PrintableBytes).
std::string DescribeLockHolder(const std::string& pid);

// An exclusive lock between programs, held through a lock file: created if
// missing (never through a link), locked with flock and holding the holder's
// process id for the message of a writer that has to wait. The kernel drops
// the lock when its holder dies, so a lock file left by a killed process is
// simply taken over; the file is removed again on release.
// Not re-entrant: a second LockFile on the same name in one process waits
// for the first, as another process would.
class LockFile {
public:
    // Waits up to wait for the lock. Throws LockFileError.
    LockFile(std::filesystem::path lockFile, std::chrono::milliseconds wait);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
};

} // namespace velkar
