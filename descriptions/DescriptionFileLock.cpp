#include "DescriptionFileLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "DescriptionError.h"
#include "platform/AtomicFile.h"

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

// The name a process gave itself, as a message may show it: anything but
// printable ASCII as \xNN, so a name made of escape codes never reaches a
// terminal or a message box raw.
std::string PrintableProcessName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\')
            shown += c;
        else
            shown.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 15]);
    }
    return shown;
}

// "velkar-cli (process 1234)", from the system's process table where it can.
std::string DescribeHolder(const std::string& pid) {
    if (pid.empty())
        return "another program";
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    if (comm && std::getline(comm, name) && !name.empty())
        return PrintableProcessName(name) + " (process " + pid + ")";
    return "process " + pid;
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
                // A writer killed before its rename left its temporary file
                // beside the description file; the next writer clears it.
                RemoveStaleTemporaryFiles(lockFile_.parent_path());
                return;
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
            Refuse(descriptionFile, "the file is being changed by " + DescribeHolder(holder) +
                                        "; try again when it has finished");
        std::this_thread::sleep_for(PollInterval);
    }
}

DescriptionFileLock::~DescriptionFileLock() {
    // Removed while still held, so a waiter that opened it checks again.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
}

std::chrono::milliseconds DescriptionFileLock::WaitLimit() {
    return std::chrono::milliseconds(waitLimitMs.load());
}

void DescriptionFileLock::SetWaitLimit(std::chrono::milliseconds limit) {
    waitLimitMs = limit.count();
}

} // namespace velkar
