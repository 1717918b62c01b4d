#include "DescriptionFileLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "DescriptionError.h"
#include "LockHolder.h"
#include "platform/AtomicFile.h"
#include "platform/InPlaceJournal.h"

namespace velkar {

namespace {

constexpr std::chrono::milliseconds DefaultWaitLimit{5000};
constexpr std::chrono::milliseconds PollInterval{5};
std::atomic<long long> waitLimitMs{DefaultWaitLimit.count()};

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& cause) {
    throw DescriptionError("Unable to write to " + file.string() + ": " + cause,
                           DescriptionError::Kind::CannotWrite);
}

[[noreturn]] void RefuseWithErrno(const std::filesystem::path& file, int error) {
    Refuse(file, std::generic_category().message(error));
}

// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, got > 0 ? std::size_t(got) : 0);
    auto end = text.find_first_not_of("0123456789");
    return text.substr(0, end);
}

// True when fd is still the file named lockFile: a holder removes the lock
// file on release, so a lock won on a removed file is no lock at all.
bool StillNamed(int fd, const std::filesystem::path& lockFile) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(lockFile.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Why the lock file open on fd is not one a writer of ours made, or empty.
// A hard link planted under the lock file's name would otherwise have its
// target overwritten with our process number, and removed on release.
std::string ForeignLockFile(int fd, const std::filesystem::path& lockFile) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::generic_category().message(errno);
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
        return "the lock file " + lockFile.string() +
               " is not one Velkar made (it is a link to another file or not a regular file); move it away "
               "and try again";
    if (st.st_uid != ::geteuid())
        return "the lock file " + lockFile.string() +
               " belongs to another user; remove it when no program of theirs is changing the file";
    return {};
}

void WriteHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0); // only shown in messages: best effort
}

} // namespace

std::filesystem::path DescriptionFileLock::LockFileOf(const std::filesystem::path& descriptionFile) {
    std::filesystem::path lockFile = FollowLinks(descriptionFile);
    lockFile += ".lock";
    return lockFile;
}

DescriptionFileLock::DescriptionFileLock(const std::filesystem::path& descriptionFile)
    : lockFile_(LockFileOf(descriptionFile)) {
    if (descriptionFile.empty())
        Refuse(descriptionFile, "no file name");
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit();
    for (;;) {
        int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0)
            RefuseWithErrno(descriptionFile, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamed(fd, lockFile_)) {
                if (std::string foreign = ForeignLockFile(fd, lockFile_); !foreign.empty()) {
                    ::close(fd);
                    Refuse(descriptionFile, foreign);
                }
                fd_ = fd;
                WriteHolder(fd);
                break;
            }
            ::close(fd); // released and removed meanwhile: lock the file that is there now
            continue;
        }
        int error = errno;
        std::string holder = error == EWOULDBLOCK ? HolderOf(fd) : std::string();
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            RefuseWithErrno(descriptionFile, error);
        if (std::chrono::steady_clock::now() >= deadline)
            Refuse(descriptionFile, "the file is being changed by " + DescribeLockHolder(holder) +
                                        "; try again when it has finished");
        std::this_thread::sleep_for(PollInterval);
    }
    try {
        LockTheFileItself(descriptionFile, deadline);
    } catch (...) {
        ReleaseLockFile();
        throw;
    }
    // A writer killed before its rename left its temporary file beside the
    // description file; the next writer clears it.
    RemoveStaleTemporaryFiles(lockFile_.parent_path());
}

// The lock file beside the name keeps out writers through that name; the
// lock on the file itself keeps out writers through its other hard links,
// whose lock files are beside other names. Under both, an in-place rewrite
// that a kill interrupted is finished before anything reads the file.
void DescriptionFileLock::LockTheFileItself(const std::filesystem::path& descriptionFile,
                                            std::chrono::steady_clock::time_point deadline) {
    std::filesystem::path realFile = FollowLinks(descriptionFile);
    fileLock_.emplace(realFile, FileInodeLock::Mode::Exclusive, deadline,
                      "Unable to write to " + descriptionFile.string());
    if (int error = FinishInterruptedRewrite(realFile))
        RefuseWithErrno(descriptionFile, error);
}

void DescriptionFileLock::ReleaseLockFile() {
    // Removed while still held, so a waiter that opened it checks again.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
    fd_ = -1;
}

DescriptionFileLock::~DescriptionFileLock() {
    fileLock_.reset();
    ReleaseLockFile();
}

std::chrono::milliseconds DescriptionFileLock::WaitLimit() {
    return std::chrono::milliseconds(waitLimitMs.load());
}

void DescriptionFileLock::SetWaitLimit(std::chrono::milliseconds limit) {
    waitLimitMs = limit.count();
}

} // namespace velkar
