#include "platform/LockFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/PrintableBytes.h"

namespace velkar {

namespace {

constexpr std::chrono::milliseconds PollInterval{5};

[[noreturn]] void SystemFailure(int error) {
    throw LockFileError(LockFileError::Kind::System, std::generic_category().message(error));
}

// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, got > 0 ? std::size_t(got) : 0);
    return text.substr(0, text.find_first_not_of("0123456789"));
}

// True when fd is still the file named lockFile: a holder removes the lock
// file on release, so a lock won on a removed file is no lock at all.
bool StillNamed(int fd, const std::filesystem::path& lockFile) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(lockFile.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Throws when the lock file open on fd is not one a writer of ours made: a
// hard link planted under its name would otherwise have its target
// overwritten with our process number, and removed on release.
void RefuseForeign(int fd, const std::filesystem::path& lockFile) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        SystemFailure(errno);
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
        throw LockFileError(
            LockFileError::Kind::NotOurs,
            "the lock file " + lockFile.string() +
                " is not one Velkar made (it is a link to another file or not a regular file); "
                "move it away and try again");
    if (st.st_uid != ::geteuid())
        throw LockFileError(LockFileError::Kind::NotOurs,
                            "the lock file " + lockFile.string() +
                                " belongs to another user; remove it when no program of theirs is writing");
}

void WriteHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0); // only shown in messages: best effort
}

} // namespace

std::string DescribeLockHolder(const std::string& pid) {
    if (pid.empty())
        return "another program";
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    if (comm && std::getline(comm, name) && !name.empty())
        return PrintableBytes(name) + " (process " + pid + ")";
    return "process " + pid;
}

LockFile::LockFile(std::filesystem::path lockFile, std::chrono::milliseconds wait)
    : lockFile_(std::move(lockFile)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0)
            SystemFailure(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamed(fd, lockFile_)) {
                try {
                    RefuseForeign(fd, lockFile_);
                } catch (...) {
                    ::close(fd);
                    throw;
                }
                fd_ = fd;
                WriteHolder(fd);
                return;
            }
            ::close(fd); // released and removed meanwhile: lock the file that is there now
            continue;
        }
        int error = errno;
        std::string holder = error == EWOULDBLOCK ? HolderOf(fd) : std::string();
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            SystemFailure(error);
        if (std::chrono::steady_clock::now() >= deadline)
            throw LockFileError(LockFileError::Kind::Busy, DescribeLockHolder(holder));
        std::this_thread::sleep_for(PollInterval);
    }
}

LockFile::~LockFile() {
    // Removed while still held, so a waiter that opened it checks again.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
}

} // namespace velkar
