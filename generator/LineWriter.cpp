#include "LineWriter.h"

#include <cerrno>
#include <cstring>
#include <sstream>

#include "GeneratorError.h"
#include "platform/AtomicFile.h"

namespace velkar {

namespace {

std::string WithReason(std::string message) {
    if (errno != 0)
        message += std::string(": ") + std::strerror(errno);
    return message;
}

} // namespace

void LineWriter::Line(int blanks, std::string_view text) {
    errno = 0;
    out_ << std::string(std::size_t(blanks), ' ') << text << "\r\n";
    Check();
}

void LineWriter::Flush() {
    errno = 0;
    out_.flush();
    Check();
}

void LineWriter::Check() {
    if (!out_)
        throw GeneratorError(WithReason("Cannot write file " + file_.string()));
}

void WriteTextFile(const std::filesystem::path& file, const std::function<void(LineWriter&)>& write) {
    // The whole text is gathered first and then replaces the file in one
    // step, so a failure or a kill leaves the old file or the new one.
    std::ostringstream text;
    LineWriter writer(text, file);
    write(writer);
    writer.Flush();
    WriteTextFile(file, text.view());
}

void WriteTextFile(const std::filesystem::path& file, std::string_view text) {
    try {
        ReplaceFileAtomically(file, text);
    } catch (const AtomicWriteError& e) {
        throw GeneratorError((IsOutOfSpace(e.Error()) ? "Cannot write file " : "Cannot create file ") +
                             file.string() + ": " + e.Reason());
    }
}

} // namespace velkar
