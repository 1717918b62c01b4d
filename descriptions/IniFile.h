#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// The description file: an INI text in Windows-1251.
// Reads the whole file once, on construction (a missing file reads as empty).
// Section and key names match without regard to case, Cyrillic included.
// Every write goes through to disk at once as a complete file (a temporary
// file beside it, flushed and renamed over it); lines a write does not touch
// stay byte for byte as they were, and the file keeps its own line ending.
// Between BeginBatch and CommitBatch writes are held and land in one rename,
// so a long operation rewrites the file once and a failure leaves it whole.
class IniFile {
public:
    // A path without a directory part is taken from the current working directory.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    // The value with leading and trailing blanks dropped, cut to 1023
    // characters; def when the key is missing (an empty value stays empty).
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    bool SectionExists(std::string_view section) const;
    bool KeyExists(std::string_view section, std::string_view key) const;

    // Replaces a key where it stands, or adds it at the end of its section,
    // or adds the section at the end of the file.
    // Throws DescriptionError "Unable to write to <path>" when the file cannot be written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    void BeginBatch();
    void CommitBatch(); // writes the file if anything changed; throws as WriteString

private:
    struct Line {
        std::string text;    // the line as in the file, without its line end
        std::string section; // for section lines: the name; empty otherwise
        std::string key;     // for key lines: the name as written
        bool isSection = false;
        bool isKey = false;
    };
    int FindSection(std::string_view section) const;
    int FindKey(int sectionLine, std::string_view key) const;
    int SectionEnd(int sectionLine) const;
    void Save();

    std::filesystem::path path_;
    std::vector<Line> lines_;
    std::string eol_ = "\r\n";
    bool endsWithEol_ = true;
    bool batching_ = false;
    bool dirty_ = false;
};

// Batch writes for the life of a scope; commits unless an exception is under way.
class IniBatch {
public:
    explicit IniBatch(IniFile& ini) : ini_(ini) { ini_.BeginBatch(); }
    void Commit() { ini_.CommitBatch(); committed_ = true; }
    ~IniBatch() = default;
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

private:
    IniFile& ini_;
    bool committed_ = false;
};

} // namespace velkar
