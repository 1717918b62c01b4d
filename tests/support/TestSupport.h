#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Prompter.h"

// A table-of-cases parameter prints as its `name`, so test lists and
// failure reports read as the case instead of a dump of its bytes.
#define VELKAR_PRINT_CASE_AS_NAME(Type)                                                                      \
    [[maybe_unused]] void PrintTo(const Type& c, std::ostream* os) {                                         \
        *os << c.name;                                                                                       \
    }

namespace velkar::test {

// Answers questions from a script and records every text shown.
class ScriptedPrompter : public Prompter {
public:
    std::deque<bool> confirmAnswers; // next answers to Confirm; No when empty
    // Next answers to ConfirmForAll; when empty, the next of confirmAnswers as Yes or No.
    std::deque<ConfirmAnswer> confirmForAllAnswers;
    std::deque<std::optional<std::string>> inputAnswers; // next answers to InputText; cancel when empty
    std::vector<std::string> shown;                      // every message and question, in order
    std::vector<std::string> messages;                   // Message texts only
    std::vector<std::string> questions;                  // Confirm texts only

    void Message(const std::string& text, PromptIcon icon) override;
    bool Confirm(const std::string& text, PromptIcon icon) override;
    ConfirmAnswer ConfirmForAll(const std::string& text, PromptIcon icon) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& proposed) override;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// Joins lines with CRLF after each one.
std::string CrlfLines(const std::vector<std::string>& lines);

// The names of the entries of a folder, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

// Files may grow to at most limit bytes while it lives: a write beyond fails
// with EFBIG (SIGXFSZ is ignored meanwhile), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// The two ways a write runs out of room in tests: a full disk (the atomic
// writer's seam, after 10 bytes) and a real file size limit (100 bytes).
struct WriteFailure {
    const char* name;
    const char* cause; // the system's words
    bool realLimit;
};
inline constexpr WriteFailure WriteFailures[] = {{"full disk", "No space left on device", false},
                                                 {"file size limit", "File too large", true}};
// Runs f while the atomic writer's writes fail that way.
void WhileWritesFail(const WriteFailure& failure, const std::function<void()>& f);

// The id of a process that has ended, for temporary names of a killed run.
int EndedProcessId();

} // namespace velkar::test
