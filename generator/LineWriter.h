#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace velkar {

// Writes the lines of a generated file, each ending with CR LF, and checks
// the stream after every line: a failed write throws GeneratorError naming
// the file at once, so no text is silently lost.
class LineWriter {
public:
    LineWriter(std::ostream& out, std::filesystem::path file) : out_(out), file_(std::move(file)) {}

    // blanks spaces, then text, then CR LF.
    void Line(int blanks, std::string_view text);
    void Line(std::string_view text) { Line(0, text); }
    // Pushes buffered text to the file and checks that it arrived.
    void Flush();

private:
    void Check();

    std::ostream& out_;
    std::filesystem::path file_;
};

// Hands a LineWriter to write, then puts the text in place of file in one
// step (a temporary file beside it, flushed and renamed; an existing file
// keeps its permissions). Throws GeneratorError naming the file, with the
// cause, when it cannot be created or written; the old file is then as it was.
void WriteTextFile(const std::filesystem::path& file, const std::function<void(LineWriter&)>& write);
// The same for a text made before.
void WriteTextFile(const std::filesystem::path& file, std::string_view text);

} // namespace velkar
