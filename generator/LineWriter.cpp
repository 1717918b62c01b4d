#include "LineWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "GeneratorError.h"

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
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw GeneratorError(WithReason("Cannot create file " + file.string()));
    LineWriter writer(out, file);
    write(writer);
    writer.Flush();
    errno = 0;
    out.close();
    if (!out)
        throw GeneratorError(WithReason("Cannot write file " + file.string()));
}

} // namespace velkar
