#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkar {

// The description file: an INI text in Windows-1251.
// Reads the whole file once, on construction (a missing file reads as empty).
// Section and key names match without regard to case, Cyrillic included.
// Every write goes through to disk at once as a complete file (a temporary
// file beside it, flushed and renamed over it); lines a write does not touch
// stay byte for byte as they were, and the file keeps its own line ending
// (CR LF, LF or CR alone; a new file gets CRLF).
// A file that starts with a Unicode byte-order mark is refused: the
// constructors throw DescriptionError.
// Writers open the file through LockedIniFile, which holds its lock.
// Between BeginBatch and CommitBatch writes are held and land in one rename,
// so a long operation rewrites the file once and a failure leaves it whole.
class IniFile {
public:
    static constexpr std::size_t MaxValueLength = 1023;

    // A path without a directory part is taken from the current working directory.
    explicit IniFile(std::filesystem::path path);
    // Takes contents as the file's text, without reading path (for parsers of
    // text that did not come from disk, and for fuzzing).
    IniFile(std::filesystem::path path, const std::string& contents);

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

    // Batches nest: only the outermost commit writes.
    void BeginBatch();
    void CommitBatch(); // writes the file if anything changed; throws as WriteString
    // Leaves a batch without writing (its changes stay in memory only until
    // an outer batch commits them).
    void AbandonBatch();

    // Test seam: the next saves fail after writing this many bytes of the
    // temporary file, as a full disk or a crash would leave it.
    static void SimulateWriteFailureAfter(std::size_t bytes);
    static void StopSimulatingWriteFailure();

private:
    struct Line {
        std::string text;   // without its line end
        std::string ending; // "\r\n", "\n" or "" for a last line without one
    };
    struct Section {
        Line header;
        std::vector<Line> body;
        std::unordered_map<std::string, std::size_t> keys; // upper-case key -> first line in body
    };

    void Parse(const std::string& bytes);
    void IndexKeyLine(Section& section, std::size_t lineIndex);
    const Line* FindKeyLine(std::string_view section, std::string_view key) const;
    Section& AddSection(std::string_view name);
    std::string Serialize() const;
    void Save();

    std::filesystem::path path_;
    std::vector<Line> preamble_; // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // upper-case name -> first section
    std::string eol_ = "\r\n";
    int batchDepth_ = 0;
    bool dirty_ = false;
};

// Holds the writes of a scope in one batch; Commit writes them. Without a
// Commit (an exception under way) nothing is written.
class IniBatch {
public:
    explicit IniBatch(IniFile& ini) : ini_(ini) { ini_.BeginBatch(); }
    ~IniBatch() {
        if (open_)
            ini_.AbandonBatch();
    }
    void Commit() {
        open_ = false;
        ini_.CommitBatch();
    }
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

private:
    IniFile& ini_;
    bool open_ = true;
};

} // namespace velkar
