#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

namespace velkar {

// Opens path for reading without ever waiting (a pipe with no writer would
// block the open for ever). Only a regular file is opened; otherwise gives
// -1 and sets error (NotARegularFile, EISDIR for a folder, or errno).
int OpenRegularFileToRead(const std::filesystem::path& path, int& error);

// A file's bytes mapped read-only into memory: reading a large description
// file costs no copy and no fresh memory of its size, only the pages the
// system already holds for the file.
// A mapped file that another program shrinks (a text editor saving in place)
// would kill the process on the next read past its new end; here those pages
// read as zeros instead and Changed() turns true, so that nothing read from
// them is trusted or written back.
// A missing or unreadable file, a folder, anything that is not a regular
// file (a pipe, a device) and a file larger than maxSize map as empty
// (Error() tells why: EISDIR, NotARegularFile, EFBIG); nothing is read from
// them, so a pipe or an endless device never holds the program.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::filesystem::path& path, std::size_t maxSize = SIZE_MAX);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    // Gives back the pages before offset less a margin, read and done with:
    // a large file read once from front to back then holds only a window of
    // itself in memory. They read again from the file if asked for.
    void ForgetBefore(std::size_t offset) const;
    // True once the file shrank under the mapping.
    bool Changed() const;
    // The errno of a file that could not be opened or read (EISDIR for a
    // folder), or 0.
    int Error() const { return error_; }
    // Copies the bytes into memory of their own, so that they stay as read
    // when the file itself is overwritten in place (a file with several hard
    // links is rewritten that way).
    void KeepOwnCopy();
    // True when path still names the file that was read, unchanged since
    // (same file, size and change times; or still no file when none was
    // there): reading it again would give the same bytes.
    bool StillAt(const std::filesystem::path& path) const;

private:
    void Release();

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mappedSize_ = 0; // 0 when data_ was read into memory, not mapped
    int guard_ = -1;             // the slot that watches the mapping for a shrinking file
    int error_ = 0;
    bool changedBeforeCopy_ = false; // the file shrank before KeepOwnCopy
    // What the file was when it was read; opened false when there was none.
    struct Identity {
        bool opened = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
    } identity_;
};

} // namespace velkar
