#include "FormFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "FormConversion.h"
#include "FormConversionError.h"
#include "FormTextError.h"
#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/MappedFile.h"

namespace velkar {

namespace {

std::string Describe(const std::filesystem::path& file) {
    return reinterpret_cast<const char*>(file.u8string().c_str());
}

[[noreturn]] void FileFailure(const std::string& action, const std::filesystem::path& file, int error) {
    throw FormFileError("Cannot " + action + " " + Describe(file) + ": " + ReasonOf(error));
}

} // namespace

std::string ReadFormFile(const std::filesystem::path& file) {
    int error = 0;
    FileDescriptor fd(OpenRegularFileToRead(file, error));
    if (fd.get() < 0)
        FileFailure("read", file, error);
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

void RemoveLeftoversBeside(const std::filesystem::path& output) {
    RemoveStaleTemporaryFiles(FollowLinks(output).parent_path());
}

void ReplaceFormFile(const std::filesystem::path& file, std::string_view bytes) {
    try {
        ReplaceFileAtomically(file, bytes);
    } catch (const AtomicWriteError& e) {
        bool writing = IsOutOfSpace(e.Error()) || e.Error() == NotARegularFile;
        FileFailure(writing ? "write" : "create", file, e.Error());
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
