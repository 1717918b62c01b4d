#include "platform/AtomicFile.h"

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

#include "platform/FileDescriptor.h"
#include "platform/InPlaceJournal.h"

namespace velkar {

namespace {

constexpr std::size_t NoFailure = std::numeric_limits<std::size_t>::max();
std::size_t simulatedFailureAfter = NoFailure;

constexpr std::string_view TemporaryMark = ".velkar-tmp.";
constexpr int MaxLinkDepth = 40;
constexpr int MaxTemporaryAttempts = 100;
constexpr std::size_t MaxTemporaryNameStem = 200;

// A write past the file size limit must fail with EFBIG instead of killing
// the process with SIGXFSZ half way through.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// The bytes of a file, as pieces of memory written one after the other.
using Pieces = std::vector<std::string_view>;

// Writes every byte of part or returns the error (ENOSPC for a write that
// stops short).
int WriteFully(int fd, std::string_view part) {
    while (!part.empty()) {
        ssize_t written = ::write(fd, part.data(), part.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        part.remove_prefix(std::size_t(written));
    }
    return 0;
}

// Writes every piece, stopping as a full disk would where a test asks for it.
int WriteAll(int fd, const Pieces& pieces) {
    std::size_t budget = simulatedFailureAfter;
    for (std::string_view piece : pieces) {
        std::size_t limit = std::min(piece.size(), budget);
        std::string_view part = piece.substr(0, limit);
        budget -= limit;
        if (int error = WriteFully(fd, part))
            return error;
        if (limit < piece.size())
            return ENOSPC;
    }
    return 0;
}

// "<name>.velkar-tmp.<pid>.<attempt>" beside target. The name is cut so the
// whole stays within the system's limit on a file name (255 bytes): a table
// or form with a long name can still be written.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
    std::string name = target.filename().string().substr(0, MaxTemporaryNameStem);
    name += std::string(TemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(attempt);
    return target.parent_path() / name;
}

// True for text exactly as std::to_string writes a number from 0 to limit:
// digits only, no sign, no leading zero. "099999" is not a number we wrote.
bool WrittenNumber(std::string_view text, long limit) {
    if (text.empty() || text.size() > std::to_string(limit).size() ||
        text.find_first_not_of("0123456789") != std::string::npos || (text.size() > 1 && text[0] == '0'))
        return false;
    return std::stol(std::string(text)) <= limit;
}

// The process number in a name of the exact shape TemporaryName gives, or
// empty: a user's "notes.velkar-tmp.99999.txt" is not ours, nor is
// "b.velkar-tmp.099999.01", which no writer of ours makes.
std::string WriterOfTemporaryName(std::string_view name) {
    std::size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0 || mark > MaxTemporaryNameStem)
        return {};
    std::string_view rest = name.substr(mark + TemporaryMark.size());
    std::size_t dot = rest.find('.');
    if (dot == std::string::npos)
        return {};
    std::string_view writer = rest.substr(0, dot);
    if (!WrittenNumber(writer, std::numeric_limits<pid_t>::max()) || writer == "0" ||
        !WrittenNumber(rest.substr(dot + 1), MaxTemporaryAttempts - 1))
        return {};
    return std::string(writer);
}

// A regular file of our own user, not a link or a folder: what our writers
// create. Anything else with a matching name is left alone.
bool IsOurRegularFile(const std::filesystem::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// The temporary file: created new, never an existing file or link.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, mode_t mode) {
    for (int attempt = 0; attempt < MaxTemporaryAttempts; ++attempt) {
        temporary = TemporaryName(target, attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Copies the whole new text, already on disk in temporary, over a
// hard-linked target in place, so that every link sees it, journaled so that
// a kill at any moment leaves the old text or the new one (InPlaceJournal).
// The bytes come from the temporary file, never from the caller's memory:
// that memory may be a mapping of the very file being overwritten.
int RewriteInPlace(const std::filesystem::path& target, const std::filesystem::path& temporary) {
    FileDescriptor from(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
    FileDescriptor to(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (from.get() < 0 || to.get() < 0)
        return errno;
    struct stat st {};
    if (::fstat(to.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return NotARegularFile;
    if (int error = RewriteInPlaceJournaled(to.get(), from.get()))
        return error;
    return to.Close() == 0 ? 0 : errno;
}

// Why an existing target may not be replaced, or 0: only a regular file we
// may write is replaced (a device or a pipe named as an output stays what it
// is), and the system's own reason is given (a read-only file system).
int Refusal(const std::filesystem::path& target, const struct stat& old) {
    if (S_ISDIR(old.st_mode))
        return EISDIR;
    if (!S_ISREG(old.st_mode))
        return NotARegularFile;
    if (::access(target.c_str(), W_OK) != 0)
        return errno;
    return (old.st_mode & S_IWUSR) == 0 ? EACCES : 0; // root passes access() on a read-only file
}

// Writes the temporary file whole and puts it in place of target; returns
// the error, leaving target as it was.
int Replace(const std::filesystem::path& target, const Pieces& bytes) {
    struct stat old {};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    if (int refusal = exists ? Refusal(target, old) : 0)
        return refusal;
    std::filesystem::path temporary;
    FileDescriptor fd(CreateTemporary(target, temporary, 0666));
    if (fd.get() < 0)
        return errno;
    int error = WriteAll(fd.get(), bytes);
    if (!error && exists)
        CopyModeAndOwner(fd.get(), old);
    if (!error && ::fsync(fd.get()) != 0)
        error = errno;
    if (fd.Close() != 0 && !error)
        error = errno;
    if (!error && exists && old.st_nlink > 1 && RewriteInPlace(target, temporary) == 0) {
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

bool ProcessIsGone(const std::string& pidText) {
    pid_t pid = pid_t(std::stol(pidText));
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

int RefusalToReplace(const std::filesystem::path& file) {
    struct stat old {};
    if (::stat(file.c_str(), &old) != 0)
        return errno == ENOENT ? 0 : errno;
    return Refusal(file, old);
}

void CopyModeAndOwner(int fd, const struct stat& old) {
    (void)::fchmod(fd, old.st_mode & 07777);
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
        (void)::fchown(fd, old.st_uid, old.st_gid); // allowed for root only; best effort
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        (void)::fsync(dir.get());
}

AtomicWriteError::AtomicWriteError(std::filesystem::path target, int error)
    : std::runtime_error("Unable to write to " + target.string() + ": " + ReasonOf(error)),
      target_(std::move(target)), error_(error) {}

std::string AtomicWriteError::Reason() const {
    return ReasonOf(error_);
}

std::string ReasonOf(int error) {
    if (error == NotARegularFile)
        return "it is not a regular file";
    return std::generic_category().message(error);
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

int CreateTemporaryFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    IgnoreFileSizeSignal();
    int fd = CreateTemporary(target, temporary, 0666);
    if (fd < 0)
        throw AtomicWriteError(target, errno);
    return fd;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string writer = WriterOfTemporaryName(it->path().filename().string());
        if (!writer.empty() && ProcessIsGone(writer) && IsOurRegularFile(it->path()))
            ::unlink(it->path().c_str());
    }
}

void SimulateAtomicWriteFailureAfter(std::size_t bytes) {
    simulatedFailureAfter = bytes;
}
void StopSimulatingAtomicWriteFailure() {
    simulatedFailureAfter = NoFailure;
}

} // namespace velkar
