#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace velkar {

// The error of a path that names something other than a regular file (a
// device, a pipe, a socket): never replaced, never read as a file.
constexpr int NotARegularFile = 1 << 20;
// The system's words for error ("No space left on device"), or ours for
// NotARegularFile.
std::string ReasonOf(int error);

// A write that could not be completed: the target is untouched. Callers turn
// it into their own message ("Unable to write to F" + ": " + Reason()).
class AtomicWriteError : public std::runtime_error {
public:
    AtomicWriteError(std::filesystem::path target, int error);
    const std::filesystem::path& Target() const { return target_; }
    int Error() const { return error_; }
    // The system's words for the cause: "No space left on device", ...
    std::string Reason() const;

private:
    std::filesystem::path target_;
    int error_;
};

// True when error means the storage ran out while writing (a full disk, a
// quota, the file size limit, an input/output error) rather than that the
// file could not be made where it belongs.
bool IsOutOfSpace(int error);

// The file a path finally names: symbolic links followed (also a link whose
// target does not exist yet), relative links taken from the link's folder.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Replaces the file at path with bytes as one step: a temporary file beside
// the real file (links are followed), written, flushed to disk and renamed
// over it, so readers and a crash see the old file or the new one. An
// existing file keeps its permissions and, where allowed, its owner; a file
// without write permission is refused (EACCES), also for root. A file with
// other hard links is rewritten in place once the whole new text has been
// written beside it, so every link sees the new text.
// Throws AtomicWriteError; no temporary file is left behind.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same for a file given as pieces written one after the other, so a
// large file needs no copy in one string.
void ReplaceFileAtomically(const std::filesystem::path& path, const std::vector<std::string_view>& bytes);

// Creates a new, empty file beside target (links are not followed), named
// as the temporary files above are, so RemoveStaleTemporaryFiles knows it
// when a killed run leaves it behind. Returns the open descriptor and sets
// temporary; throws AtomicWriteError naming target.
int CreateTemporaryFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary);

// Why an existing file may not be replaced by a writer of ours, or 0 (also
// for a missing file): NotARegularFile, EACCES for a file without write
// permission (root included), or the system's reason (EROFS).
int RefusalToReplace(const std::filesystem::path& file);

// Gives the file open on fd the permissions of old and, where the system
// allows it (the superuser), its owner: a replacement is the file it replaces.
void CopyModeAndOwner(int fd, const struct stat& old);
// Flushes the entries of folder (a rename in it) to disk; best effort.
void SyncFolder(const std::filesystem::path& folder);

// Removes the temporary files that a killed run of ours left in folder
// (only our own name pattern, only of processes that are gone).
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Test seam: the next writes fail with ENOSPC after this many bytes of the
// temporary file, as a full disk would.
void SimulateAtomicWriteFailureAfter(std::size_t bytes);
void StopSimulatingAtomicWriteFailure();

} // namespace velkar
