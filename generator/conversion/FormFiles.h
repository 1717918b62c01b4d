#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace velkar {

// The whole file; throws FormFileError naming it.
std::string ReadFormFile(const std::filesystem::path& file);

// Replaces file by bytes so that it is never seen half-written, through
// ReplaceFileAtomically. An existing file that cannot be written is left as
// it is. Throws FormFileError with the cause.
void ReplaceFormFile(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files that killed runs of ours left in the folder of
// output (the file a command is about to write). Once per command: a run that
// writes many files there (generate) sweeps the folder itself, once.
void RemoveLeftoversBeside(const std::filesystem::path& output);

// Converts the form text file text into the binary form file binary. Throws
// FormFileError for a file that cannot be read or written and FormTextError
// (naming the text file) for a text that does not parse; binary is then untouched.
void ConvertTextFileToBinary(const std::filesystem::path& text, const std::filesystem::path& binary);

// Reads a binary form file as form text (Windows-1251, CRLF). Throws
// FormFileError or FormBinaryError (naming the file).
std::string ReadBinaryFormAsText(const std::filesystem::path& binary);

} // namespace velkar
