#include "FileInodeLock.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "DescriptionError.h"
#include "LockHolder.h"

namespace velkar {

namespace {

constexpr std::chrono::milliseconds PollInterval{5};

// The files whose exclusive lock this process holds: a reader of one of them
// in the same process must not wait for its own writer.
std::mutex heldMutex;
std::multiset<std::pair<dev_t, ino_t>> heldExclusively;

bool HeldExclusivelyHere(dev_t device, ino_t inode) {
    std::lock_guard guard(heldMutex);
    return heldExclusively.count({device, inode}) > 0;
}

// True when file still names the inode open on fd.
bool StillNames(const std::filesystem::path& file, const struct stat& held) {
    struct stat named {};
    return ::stat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

} // namespace

FileInodeLock::FileInodeLock(const std::filesystem::path& file, Mode mode, Deadline deadline,
                             const std::string& failure)
    : exclusive_(mode == Mode::Exclusive) {
    for (;;) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
            (!exclusive_ && HeldExclusivelyHere(st.st_dev, st.st_ino))) {
            if (fd >= 0)
                ::close(fd);
            return; // nothing to share, or the reader's own writer holds it: the file's readers report the
                    // rest
        }
        if (::flock(fd, (exclusive_ ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            if (StillNames(file, st)) {
                fd_ = fd;
                device_ = st.st_dev;
                inode_ = st.st_ino;
                if (exclusive_) {
                    std::lock_guard guard(heldMutex);
                    heldExclusively.insert({device_, inode_});
                }
                return;
            }
            ::close(fd); // renamed over meanwhile: lock the file that is there now
            continue;
        }
        int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            return; // a file system without flock: the lock file beside the name still holds
        if (std::chrono::steady_clock::now() >= deadline)
            throw DescriptionError(failure + ": the file is being changed by " +
                                       DescribeLockHolder(FlockHolderOf(st.st_dev, st.st_ino)) +
                                       "; try again when it has finished",
                                   exclusive_ ? DescriptionError::Kind::CannotWrite
                                              : DescriptionError::Kind::Refused);
        std::this_thread::sleep_for(PollInterval);
    }
}

FileInodeLock::~FileInodeLock() {
    if (fd_ < 0)
        return;
    if (exclusive_) {
        std::lock_guard guard(heldMutex);
        heldExclusively.erase(heldExclusively.find({device_, inode_}));
    }
    ::close(fd_);
}

} // namespace velkar
