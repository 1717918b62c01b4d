#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PositionIndex.h"
#include "platform/MappedFile.h"

namespace velkar {

class FilePieces;

// The description file: an INI text in Windows-1251.
// Reads the whole file once, on construction (a missing file reads as empty).
// Section and key names match without regard to case, Cyrillic included.
// Every write goes through to disk at once as a complete file (a temporary
// file beside it, flushed and renamed over it); lines a write does not touch
// stay byte for byte as they were, and the file keeps its own line ending
// (CR LF, LF or CR alone; a new file gets CRLF).
// A file that starts with a Unicode byte-order mark is refused: the
// constructors throw DescriptionError.
// Writers open the file through LockedIniFile, which holds its lock. A file
// with other hard links is read under a shared lock on the file itself (its
// writers copy the new text over it in place), and a file that a kill left
// with an in-place rewrite's journal reads as its old or its new text
// (InPlaceJournal), never as the bytes half copied.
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
    // True when the file on disk is still the one this object read (no
    // program wrote it since, this object included): reading it again would
    // give the bytes it read. Never for a text given instead of a file.
    bool UnchangedOnDisk() const;
    bool KeyExists(std::string_view section, std::string_view key) const;

    class KeyRun;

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
    // A line a write added.
    struct Line {
        std::string text;   // without its line end
        std::string ending; // "\r\n" or "\n"
    };
    // What writes changed in a section. The bytes read are never changed:
    // writing serializes them with these changes laid over them.
    struct SectionEdits {
        Line header;                                 // of a section a write added; empty for one read
        std::map<std::size_t, std::string> replaced; // start of a line read -> its new text
        std::size_t insertAt = 0; // added lines go here: after the last non-blank line read
        std::vector<Line> added;  // keys a write added, in order
        std::unordered_map<std::string, std::size_t> addedKeys; // upper-case key -> line in added
        bool blankLineAfter = false;                            // sets the section added after this one apart
    };
    // The keys read in a section, by the start of their lines less bodyBegin.
    struct KeyLines {
        PositionIndex index;
        bool duplicates = false; // a key stands on more than one line
        std::size_t next = 0;    // the line after the last key found
    };
    // The preamble (the lines before the first section, without a header) or
    // one section: its header line [begin, bodyBegin) and body [bodyBegin, end)
    // in the bytes read. A section a write added has empty spans.
    struct Section {
        std::size_t begin = 0;
        std::size_t bodyBegin = 0;
        std::size_t end = 0;
        std::unique_ptr<SectionEdits> edits;    // none until a write changes the section
        mutable std::unique_ptr<KeyLines> keys; // built on the first look-up
    };

    void Parse();
    void IndexSections() const;
    // The first section named upperName, or nullopt.
    std::optional<std::size_t> FindSection(std::string_view upperName) const;
    // The text of the line holding key (without its line end), or nullopt.
    std::optional<std::string_view> FindKeyLine(std::string_view section, std::string_view key) const;
    // Start of the line read that holds upperKey, or nullopt.
    std::optional<std::size_t> FindReadKey(const Section& section, std::string_view upperKey) const;
    void IndexKeys(const Section& section) const;
    std::string_view SectionName(std::size_t section) const; // of a section read
    std::string_view ReadKeyAt(std::size_t lineStart) const;
    std::string_view LineTextAt(std::size_t lineStart) const;
    std::string_view CurrentText(const Section& section, std::size_t lineStart) const;
    std::size_t LastNonBlankLineEnd(std::size_t begin, std::size_t end) const;
    bool EndsWithBlankLine(const Section& section) const;
    SectionEdits& EditsOf(Section& section);
    Section& AddSection(std::string_view name);
    void SerializeSection(const Section& section, FilePieces& out, bool& lineOpen) const;
    void Save();
    void RefuseIfChangedWhileRead() const;
    void RefuseIfChangedWhileWriting() const;

    std::filesystem::path path_;
    MappedFile file_;                    // the file as read from disk
    std::unique_ptr<std::string> given_; // or the text given instead
    std::string_view bytes_;             // the one or the other
    Section preamble_;                   // lines before the first section
    std::vector<Section> sections_;      // those read, then those writes added
    std::size_t sectionsRead_ = 0;
    mutable PositionIndex sectionIndex_; // the sections read, by upper-case name
    mutable bool sectionsIndexed_ = false;
    std::unordered_map<std::string, std::size_t>
        addedSectionIndex_;                               // upper-case name -> section a write added
    mutable std::optional<std::string> lastSectionAsked_; // the section of the last look-up, as asked
    mutable std::optional<std::size_t> lastSectionFound_; // and where it was found
    std::string_view eol_ = "\r\n";                       // the line end of lines a write adds
    int batchDepth_ = 0;
    bool dirty_ = false;
};

// Reads a run of numbered keys of one section (prefix + first, prefix +
// first + 1, ...) one after another, each as ReadString would. Where the
// keys stand in the file in the order of their numbers, as the writers put
// them, the run is one pass over the section in file order: no key text is
// built and no index of the section's keys is made. A key out of order (or
// a section that writes changed) is looked up as ReadString does.
class IniFile::KeyRun {
public:
    KeyRun(const IniFile& ini, std::string_view section, std::string_view prefix, int first);
    // The value of the run's next key, as ReadString gives it; nullopt when
    // the section has no such key.
    std::optional<std::string> Next();

private:
    std::optional<std::string> LookUp(int number) const;

    const IniFile& ini_;
    std::string section_;             // as asked
    std::string prefix_;              // as asked
    std::string upperPrefix_;         // to match keys against
    std::optional<std::size_t> read_; // the section as read; none: every key is looked up
    std::size_t pos_ = 0;             // the next line to look at
    int number_ = 0;                  // of the next key
    // Every key of the run's form (prefix and a decimal number) in the
    // section before pos_ has a number below number_: a key found from pos_
    // on is the first of its name.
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
