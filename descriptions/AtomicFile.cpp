/*
 * Puts new contents in a file by writing them whole to a temporary file in the same folder,
 * flushing that to disk and renaming it over the target. ReplaceFileAtomically follows symbolic
 * links first, so a link stays a link and the file behind it is replaced; Replace does the work
 * and hands back errno values, which become AtomicWriteError. A target with several hard links is
 * rewritten in place, since a rename would part this name from the others. The process id in a
 * temporary name lets RemoveStaleTemporaryFiles tell leftovers of dead processes from files still
 * being written.
 */
#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "FileDescriptor.h"

namespace velkar {

namespace {

constexpr std::size_t NoFailure = std::numeric_limits<std::size_t>::max();
// Bytes that each WriteAll call may write before it reports ENOSPC; a plain global without a lock,
// so change it only while no other thread writes.
std::size_t simulatedFailureAfter = NoFailure;

constexpr std::string_view TemporaryMark = ".velkar-tmp.";
constexpr int MaxLinkDepth = 40;
constexpr int MaxTemporaryAttempts = 100;

// A write past the file size limit must fail with EFBIG instead of killing
// the process with SIGXFSZ half way through.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// The bytes of a file, as pieces of memory written one after the other.
using Pieces = std::vector<std::string_view>;

// Writes every byte or returns the error (ENOSPC for a write that stops short).
int WriteAll(int fd, const Pieces& pieces) {
    std::size_t budget = simulatedFailureAfter;
    for (std::string_view piece : pieces) {
        // With a budget of 5 and pieces of 3 and 4 bytes, the first is written whole and leaves 2;
        // the second is cut to 2 bytes, and 2 < 4 then returns ENOSPC.
        std::size_t limit = std::min(piece.size(), budget);
        std::string_view part = piece.substr(0, limit);
        budget -= limit;
        while (!part.empty()) {
            ssize_t written = ::write(fd, part.data(), part.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return written < 0 ? errno : ENOSPC;
            part.remove_prefix(std::size_t(written));
        }
        if (limit < piece.size())
            return ENOSPC;
    }
    return 0;
}

std::size_t SizeOf(const Pieces& pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    return size;
}

// The suffix goes on the full path, which keeps the file in the target's folder, and so normally
// on the file system rename needs: a.ini gives a.ini.velkar-tmp.812.0 for process 812, attempt 0.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
    auto name = target;
    name += std::string(TemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(attempt);
    return name;
}

// The temporary file: created new, never an existing file or link.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, mode_t mode) {
    for (int attempt = 0; attempt < MaxTemporaryAttempts; ++attempt) {
        temporary = TemporaryName(target, attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a taken name moves on to the next number; any other error returns at once, with
        // errno left for the caller.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Overwrites a hard-linked file in place with bytes that are known to fit
// (the whole text has just been written beside it).
int RewriteInPlace(const std::filesystem::path& target, const Pieces& bytes) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    if (int error = WriteAll(fd.get(), bytes))
        return error;
    // A longer old text leaves its tail behind the new bytes: 60 bytes written over 100 leave 40,
    // which ftruncate cuts off.
    if (::ftruncate(fd.get(), off_t(SizeOf(bytes))) != 0 || ::fsync(fd.get()) != 0)
        return errno;
    return fd.Close() == 0 ? 0 : errno;
}

// Writes the temporary file whole and puts it in place of target; returns
// the error, leaving target as it was.
int Replace(const std::filesystem::path& target, const Pieces& bytes) {
    struct stat old {};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    // A rename needs write permission on the folder only, so without this check a read-only file
    // would be replaced. The mode bit is tested as well because access lets root through.
    if (exists && ((old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0))
        return EACCES;
    std::filesystem::path temporary;
    FileDescriptor fd(CreateTemporary(target, temporary, 0666));
    if (fd.get() < 0)
        return errno;
    int error = WriteAll(fd.get(), bytes);
    if (!error && exists)
        CopyModeAndOwner(fd.get(), old);
    // Flushed before the rename, or a crash could leave the target's name on a file whose bytes
    // never reached the disk.
    if (!error && ::fsync(fd.get()) != 0)
        error = errno;
    if (fd.Close() != 0 && !error)
        error = errno;
    // The temporary file is complete and flushed by now, so a full copy of the new text exists
    // while the target is being overwritten.
    if (!error && exists && old.st_nlink > 1 && RewriteInPlace(target, bytes) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    // A failed in-place rewrite still leaves the whole new text under the
    // target's name, through the rename below.
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(target.parent_path());
    return 0;
}

// At most nine digits are accepted, so the number fits a 32-bit pid_t. Signal 0 only asks whether
// the process exists; ESRCH alone means gone, so another user's process (EPERM) counts as alive.
bool ProcessIsGone(const std::string& pidText) {
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9)
        return false;
    pid_t pid = pid_t(std::stol(pidText));
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void CopyModeAndOwner(int fd, const struct stat& old) {
    (void)::fchmod(fd, old.st_mode & 07777);
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
        (void)::fchown(fd, old.st_uid, old.st_gid); // allowed for root only; best effort
}

void SyncFolder(const std::filesystem::path& folder) {
    // An empty folder comes from a bare file name and means the current one. Errors are dropped,
    // so callers cannot tell whether the flush took place.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        (void)::fsync(dir.get());
}

AtomicWriteError::AtomicWriteError(std::filesystem::path target, int error)
    : std::runtime_error("Unable to write to " + target.string() + ": " +
                         std::generic_category().message(error)),
      target_(std::move(target)), error_(error) {}

std::string AtomicWriteError::Reason() const {
    return std::generic_category().message(error_);
}

bool IsOutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec)))
            return current;
        std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec)
            return current;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current; // a loop: the open below reports it (ELOOP)
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    ReplaceFileAtomically(path, Pieces{bytes});
}

void ReplaceFileAtomically(const std::filesystem::path& path, const std::vector<std::string_view>& bytes) {
    IgnoreFileSizeSignal();
    std::filesystem::path target = FollowLinks(path);
    if (int error = Replace(target, bytes))
        throw AtomicWriteError(path, error);
}

// The caller owns the returned descriptor and the file named in temporary.
int CreateTemporaryFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    IgnoreFileSizeSignal();
    int fd = CreateTemporary(target, temporary, 0666);
    if (fd < 0)
        throw AtomicWriteError(target, errno);
    return fd;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The last mark counts, as the target's own name may contain one.
        std::size_t mark = name.rfind(TemporaryMark);
        if (mark == std::string::npos)
            continue;
        std::string rest = name.substr(mark + TemporaryMark.size());
        std::size_t dot = rest.find('.');
        if (dot != std::string::npos && ProcessIsGone(rest.substr(0, dot))) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

void SimulateAtomicWriteFailureAfter(std::size_t bytes) {
    simulatedFailureAfter = bytes;
}
void StopSimulatingAtomicWriteFailure() {
    simulatedFailureAfter = NoFailure;
}

} // namespace velkar
