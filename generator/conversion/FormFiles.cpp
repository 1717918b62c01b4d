#include "FormFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "FormConversion.h"
#include "FormConversionError.h"
#include "FormTextError.h"
#include "MappedFile.h"

namespace velkar {

namespace {

constexpr int kMaxSiblingAttempts = 100;

std::string Describe(const std::filesystem::path& file) {
    return reinterpret_cast<const char*>(file.u8string().c_str());
}

[[noreturn]] void FileFailure(const std::string& action, const std::filesystem::path& file, int error) {
    throw FormFileError("Cannot " + action + " " + Describe(file) + ": " +
                        std::generic_category().message(error));
}

// Closes a POSIX file descriptor on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int Close() {
        int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            FileFailure("write", file, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(std::size_t(written));
    }
}

// An existing file that we may not write stays as it is, as if we had tried
// to open it for writing; opening without truncation changes nothing.
void CheckWritable(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0 && errno != ENOENT)
        FileFailure("create", file, errno);
}

// A new file beside target, named after it, that no one else is using.
FileDescriptor CreateSibling(const std::filesystem::path& target, std::filesystem::path& sibling) {
    for (int attempt = 0;; ++attempt) {
        sibling = target;
        sibling += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        FileDescriptor fd(::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() >= 0)
            return fd;
        if (errno != EEXIST || attempt >= kMaxSiblingAttempts)
            FileFailure("create", target, errno);
    }
}

} // namespace

std::string ReadFormFile(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        FileFailure("read", file, errno);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FileFailure("read", file, errno);
        if (got == 0)
            return bytes;
        bytes.append(buffer, std::size_t(got));
    }
}

void ReplaceFormFile(const std::filesystem::path& file, std::string_view bytes) {
    CheckWritable(file);
    std::filesystem::path sibling;
    FileDescriptor fd = CreateSibling(file, sibling);
    try {
        WriteAll(fd.get(), bytes, file);
        if (::fsync(fd.get()) != 0 || fd.Close() != 0)
            FileFailure("write", file, errno);
        if (::rename(sibling.c_str(), file.c_str()) != 0)
            FileFailure("create", file, errno);
    } catch (...) {
        fd.Close();
        ::unlink(sibling.c_str());
        throw;
    }
}

namespace {

// The file mapped rather than copied: a large form costs no memory of its
// size for its input. Throws FormFileError as ReadFormFile.
MappedFile MapFormFile(const std::filesystem::path& file) {
    MappedFile mapped(file);
    if (mapped.Error() != 0)
        FileFailure("read", file, mapped.Error());
    return mapped;
}

// A file that shrank while it was read was read in part: what came of it is
// not written.
void CheckUnchanged(const MappedFile& mapped, const std::filesystem::path& file) {
    if (mapped.Changed())
        throw FormFileError("Cannot read " + Describe(file) +
                            ": another program changed it while it was read");
}

} // namespace

void ConvertTextFileToBinary(const std::filesystem::path& text, const std::filesystem::path& binary) {
    MappedFile source = MapFormFile(text);
    std::string form;
    try {
        form = FormTextToBinaryForm(source.bytes(), [&](std::size_t read) { source.ForgetBefore(read); });
    } catch (const FormTextError& e) {
        CheckUnchanged(source, text);
        throw e.InFile(Describe(text));
    }
    CheckUnchanged(source, text);
    ReplaceFormFile(binary, form);
}

std::string ReadBinaryFormAsText(const std::filesystem::path& binary) {
    MappedFile bytes = MapFormFile(binary);
    std::string text;
    try {
        text = BinaryFormToFormText(bytes.bytes());
    } catch (const FormBinaryError& e) {
        CheckUnchanged(bytes, binary);
        throw FormBinaryError(Describe(binary) + ": " + e.what());
    }
    CheckUnchanged(bytes, binary);
    return text;
}

} // namespace velkar
