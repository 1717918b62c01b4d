#include "platform/InPlaceJournal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"

namespace velkar {

namespace {

constexpr std::size_t NoKill = std::numeric_limits<std::size_t>::max();
std::size_t killAfter = NoKill;

// The trailer's bytes: magic, old length, text offset, text length (each 8
// bytes), the text's checksum and the trailer's own (4 bytes each), little
// endian. A NUL starts the magic: no description or source text holds one.
constexpr std::string_view Magic{"\0velkar-journal\0", 16};
constexpr std::size_t TrailerSize = 48;
// The trailer starts at a multiple of this, so it never straddles a page:
// a kill cannot stop one write in the middle of a page.
constexpr std::size_t TrailerAlignment = 64;

struct Trailer {
    std::uint64_t oldLength = 0;
    std::uint64_t textOffset = 0;
    std::uint64_t textLength = 0;
    std::uint32_t textChecksum = 0;
};

// CRC-32 (the polynomial of zip and PNG): the platform layer links nothing
// but the standard library, and the table is a few lines.
constexpr std::array<std::uint32_t, 256> CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Continues the checksum crc (0 to start) over bytes.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
    crc = ~crc;
    for (char c : bytes)
        crc = CrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint64_t RoundUp(std::uint64_t value) {
    return (value + TrailerAlignment - 1) / TrailerAlignment * TrailerAlignment;
}

void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[at + std::size_t(i)]);
    return value;
}

std::string Encode(const Trailer& t) {
    std::string out(Magic);
    Put(out, t.oldLength, 8);
    Put(out, t.textOffset, 8);
    Put(out, t.textLength, 8);
    Put(out, t.textChecksum, 4);
    Put(out, Crc32(out), 4);
    return out;
}

// The trailer that ends a file of fileSize bytes whose last bytes are tail,
// or nullopt when there is none (or it is not whole and consistent).
std::optional<Trailer> Decode(std::string_view tail, std::uint64_t fileSize) {
    if (tail.size() != TrailerSize || !tail.starts_with(Magic) ||
        Get(tail, TrailerSize - 4, 4) != Crc32(tail.substr(0, TrailerSize - 4)))
        return std::nullopt;
    Trailer t{Get(tail, 16, 8), Get(tail, 24, 8), Get(tail, 32, 8), std::uint32_t(Get(tail, 40, 4))};
    bool consistent = t.textOffset >= t.oldLength && t.textOffset >= t.textLength &&
                      t.textOffset <= fileSize && t.textLength <= fileSize &&
                      RoundUp(t.textOffset + t.textLength) + TrailerSize == fileSize;
    return consistent ? std::optional(t) : std::nullopt;
}

// Writes every byte of part at offset, or gives the error.
int WriteAt(int fd, std::string_view part, std::uint64_t offset) {
    while (!part.empty()) {
        ssize_t written = ::pwrite(fd, part.data(), part.size(), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        part.remove_prefix(std::size_t(written));
        offset += std::uint64_t(written);
    }
    return 0;
}

// WriteAt for the text, where a test may ask for a kill after some bytes.
int WriteTextAt(int fd, std::string_view part, std::uint64_t offset) {
    if (killAfter == NoKill)
        return WriteAt(fd, part, offset);
    bool killNow = part.size() >= killAfter;
    std::string_view written = part.substr(0, std::min(part.size(), killAfter));
    int error = WriteAt(fd, written, offset);
    killAfter -= written.size();
    if (killNow)
        ::raise(SIGKILL);
    return error;
}

// Reads exactly length bytes at offset into buffer.
int ReadAt(int fd, char* buffer, std::size_t length, std::uint64_t offset) {
    while (length > 0) {
        ssize_t got = ::pread(fd, buffer, length, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : EIO; // the file shrank under us
        buffer += got;
        length -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return 0;
}

// The trailer is one write, which a kill cannot split: for the test seam it
// counts as one byte.
int WriteTrailerAt(int fd, const std::string& trailer, std::uint64_t offset) {
    if (killAfter == 0)
        ::raise(SIGKILL);
    int error = WriteAt(fd, trailer, offset);
    if (killAfter != NoKill && --killAfter == 0)
        ::raise(SIGKILL);
    return error;
}

constexpr std::size_t ChunkSize = 1 << 16;

// Copies length bytes from one place to another, chunk by chunk; the two
// ranges never overlap.
int CopyRange(int from, std::uint64_t fromOffset, int to, std::uint64_t toOffset, std::uint64_t length) {
    std::array<char, ChunkSize> buffer;
    for (std::uint64_t done = 0; done < length;) {
        std::size_t chunk = std::size_t(std::min<std::uint64_t>(ChunkSize, length - done));
        if (int error = ReadAt(from, buffer.data(), chunk, fromOffset + done))
            return error;
        if (int error = WriteTextAt(to, std::string_view(buffer.data(), chunk), toOffset + done))
            return error;
        done += chunk;
    }
    return 0;
}

int ChecksumOf(int fd, std::uint64_t offset, std::uint64_t length, std::uint32_t& crc) {
    std::array<char, ChunkSize> buffer;
    crc = 0;
    for (std::uint64_t done = 0; done < length;) {
        std::size_t chunk = std::size_t(std::min<std::uint64_t>(ChunkSize, length - done));
        if (int error = ReadAt(fd, buffer.data(), chunk, offset + done))
            return error;
        crc = Crc32(std::string_view(buffer.data(), chunk), crc);
        done += chunk;
    }
    return 0;
}

int SizeOf(int fd, std::uint64_t& size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    size = std::uint64_t(st.st_size);
    return 0;
}

int CutTo(int fd, std::uint64_t length) {
    return ::ftruncate(fd, off_t(length)) == 0 && ::fsync(fd) == 0 ? 0 : errno;
}

// The last steps: the complete new text over the start, then the file cut
// to it. A kill before the cut leaves the trailer, and the text it points to
// untouched, so the next reader and writer know what the file says.
int CopyOverStart(int fd, const Trailer& t, int source, std::uint64_t sourceOffset) {
    if (int error = CopyRange(source, sourceOffset, fd, 0, t.textLength))
        return error;
    if (::fdatasync(fd) != 0)
        return errno;
    return CutTo(fd, t.textLength);
}

} // namespace

std::string_view TextOfFile(std::string_view fileBytes) {
    if (fileBytes.size() < TrailerSize)
        return fileBytes;
    std::optional<Trailer> t = Decode(fileBytes.substr(fileBytes.size() - TrailerSize), fileBytes.size());
    if (!t)
        return fileBytes;
    std::string_view text = fileBytes.substr(std::size_t(t->textOffset), std::size_t(t->textLength));
    return Crc32(text) == t->textChecksum ? text : fileBytes.substr(0, std::size_t(t->oldLength));
}

int FinishInterruptedRewrite(int fd) {
    std::uint64_t size = 0;
    if (int error = SizeOf(fd, size))
        return error;
    if (size < TrailerSize)
        return 0;
    std::string tail(TrailerSize, '\0');
    if (int error = ReadAt(fd, tail.data(), TrailerSize, size - TrailerSize))
        return error;
    std::optional<Trailer> t = Decode(tail, size);
    if (!t)
        return 0;
    std::uint32_t crc = 0;
    if (int error = ChecksumOf(fd, t->textOffset, t->textLength, crc))
        return error;
    if (crc != t->textChecksum)
        return CutTo(fd, t->oldLength); // the old text was never touched
    return CopyOverStart(fd, *t, fd, t->textOffset);
}

int FinishInterruptedRewrite(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return errno == ENOENT ? 0 : errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return 0;
    int error = FinishInterruptedRewrite(fd.get());
    return fd.Close() != 0 && error == 0 ? errno : error;
}

int RewriteInPlaceJournaled(int target, int source) {
    if (int error = FinishInterruptedRewrite(target))
        return error;
    std::uint64_t oldLength = 0, textLength = 0;
    if (int error = SizeOf(target, oldLength); error || (error = SizeOf(source, textLength)))
        return error;
    Trailer t{oldLength, std::max(oldLength, textLength), textLength, 0};
    if (int error = ChecksumOf(source, 0, textLength, t.textChecksum))
        return error;
    // The trailer first, flushed: until the new text behind the old one is
    // complete, the file stands for its old text, whatever part of the new
    // one a kill leaves.
    int error = WriteTrailerAt(target, Encode(t), RoundUp(t.textOffset + textLength));
    if (error == 0 && ::fdatasync(target) != 0)
        error = errno;
    if (error == 0)
        error = CopyRange(source, 0, target, t.textOffset, textLength);
    if (error == 0 && ::fdatasync(target) != 0)
        error = errno;
    if (error != 0) {
        (void)::ftruncate(target, off_t(oldLength)); // the old text, as it was
        return error;
    }
    return CopyOverStart(target, t, source, 0);
}

void SimulateKillDuringInPlaceRewriteAfter(std::size_t bytes) {
    killAfter = bytes;
}

} // namespace velkar
