#include "IniFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <sys/stat.h>

#include "DescriptionError.h"
#include "DescriptionFileLock.h"
#include "FileInodeLock.h"
#include "platform/AtomicFile.h"
#include "platform/InPlaceJournal.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section name of a "[name]" line, or false when the line is not one.
bool SectionNameOf(std::string_view text, std::string_view& name) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[')
        return false;
    auto close = t.find(']');
    name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// The key of a "key=value" line; false for comments and lines without "=".
bool KeyOf(std::string_view text, std::string_view& key) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';')
        return false;
    auto eq = text.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(text.substr(0, eq));
    return true;
}

} // namespace

// The bytes of a file as pieces of memory that hold them: the bytes read and
// the text writes added, with no copy of the whole file.
class FilePieces {
public:
    // Appends bytes, joined to the last piece where they follow it in memory.
    void Add(std::string_view bytes) {
        if (bytes.empty())
            return;
        if (!pieces_.empty() && pieces_.back().data() + pieces_.back().size() == bytes.data())
            pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + bytes.size());
        else
            pieces_.push_back(bytes);
        size_ += bytes.size();
    }
    const std::vector<std::string_view>& pieces() const { return pieces_; }
    std::size_t size() const { return size_; }

private:
    std::vector<std::string_view> pieces_;
    std::size_t size_ = 0;
};

namespace {

// One complete file or the old one: see ReplaceFileAtomically.
void WriteFileAtomically(const std::filesystem::path& path, const FilePieces& bytes) {
    try {
        ReplaceFileAtomically(path, bytes.pieces());
    } catch (const AtomicWriteError& e) {
        throw DescriptionError("Unable to write to " + path.string() + ": " + e.Reason(),
                               DescriptionError::Kind::CannotWrite);
    }
}

// A byte-order mark says the file is Unicode text, which the description
// file never is; read as Windows-1251 it would hide the first section.
void RefuseByteOrderMark(const std::filesystem::path& path, std::string_view bytes) {
    const char* unicode = bytes.starts_with("\xEF\xBB\xBF")                                ? "UTF-8"
                          : bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ? "UTF-16"
                                                                                           : nullptr;
    if (unicode)
        throw DescriptionError("The description file " + path.string() + " starts with a " + unicode +
                               " byte-order mark: it must be Windows-1251 text. Save it as Windows-1251 "
                               "without a byte-order mark; nothing was read from it or written to it.");
}

} // namespace

namespace {

// Where the line starting at pos ends: its text ends at textEnd, the next
// line starts at next. Line ends are "\r\n", "\n" and "\r" alone; every
// reader of lines goes through here.
struct LineSpan {
    std::size_t textEnd;
    std::size_t next;
};

LineSpan LineAt(std::string_view bytes, std::size_t pos) {
    const char* begin = bytes.data() + pos;
    const void* nl = std::memchr(begin, '\n', bytes.size() - pos);
    std::size_t lf = nl ? std::size_t(static_cast<const char*>(nl) - bytes.data()) : bytes.size();
    const void* cr = std::memchr(begin, '\r', lf - pos);
    if (cr) {
        std::size_t at = std::size_t(static_cast<const char*>(cr) - bytes.data());
        return {at, nl && at + 1 == lf ? lf + 1 : at + 1};
    }
    return {lf, nl ? lf + 1 : lf};
}

bool EndsALine(std::string_view bytes, std::size_t end) {
    return end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r');
}

// Upper case of every byte, for hashing and comparing keys without copying them.
const std::array<unsigned char, 256>& UpperTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = static_cast<unsigned char>(UpperCase1251(char(b)));
        return t;
    }();
    return table;
}

// FNV-1a over the upper-cased bytes, then mixed so that neighbouring keys
// (Name1, Name2, ...) spread over the table.
std::uint32_t KeyHash(std::string_view key) {
    const auto& upper = UpperTable();
    std::uint32_t h = 2166136261u;
    for (char c : key)
        h = (h ^ upper[static_cast<unsigned char>(c)]) * 16777619u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

bool SameUpper(std::string_view text, std::string_view upperKey) {
    if (text.size() != upperKey.size())
        return false;
    const auto& upper = UpperTable();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(upperKey[i]))
            return false;
    return true;
}

// The value of a "key=value" line as readers see it.
std::string ValueOf(std::string_view text) {
    std::string value(Trim(text.substr(text.find('=') + 1)));
    if (value.size() > IniFile::MaxValueLength)
        value.resize(IniFile::MaxValueLength);
    return value;
}

// An empty path stays empty: it reads as a missing file and cannot be written.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    return path.empty() ? path : std::filesystem::absolute(path);
}

// Key slots hold a line's offset in 32 bits.
constexpr std::size_t MaxSectionBody = 0xFFFFFFFEu;
// Far above any description file (150,000 described tables take 21 MB), and
// checked before a byte is read: a huge or sparse file is refused at once.
constexpr std::size_t MaxFileSize = std::size_t(1) << 30;

// A description file that cannot be read as one: refused before anything is
// read from it or written to it.
void RefuseUnreadable(const std::filesystem::path& path, int error) {
    if (error == NotARegularFile)
        throw DescriptionError("The description file " + path.string() +
                               " is not a regular file (a device, a pipe or a socket): nothing was read "
                               "from it or written to it");
    if (error == EFBIG)
        throw DescriptionError("The description file " + path.string() +
                               " is too large (1 GB or more): nothing was read from it or written to it");
}

bool HasOtherHardLinks(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_nlink > 1;
}

// A file with other hard links is rewritten in place by its writers: it is
// read under the shared lock of the file itself, so that no copy half done
// is seen, and kept as a copy of its own, since its mapping would follow the
// next rewrite. A file with one name is replaced by a rename: its mapping
// stays the file as read, with no lock.
MappedFile ReadDescriptionFile(const std::filesystem::path& path) {
    if (!HasOtherHardLinks(path))
        return MappedFile(path, MaxFileSize);
    FileInodeLock shared(path, FileInodeLock::Mode::Shared,
                         std::chrono::steady_clock::now() + DescriptionFileLock::WaitLimit(),
                         "Unable to read " + path.string());
    MappedFile file(path, MaxFileSize);
    file.KeepOwnCopy();
    return file;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(Resolved(path)), file_(ReadDescriptionFile(path_)) {
    RefuseUnreadable(path_, file_.Error());
    // A kill during an in-place rewrite leaves the file with its journal:
    // the text is the old one or the new one, never the bytes as they lie.
    bytes_ = TextOfFile(file_.bytes());
    Parse();
}

IniFile::IniFile(std::filesystem::path path, const std::string& contents)
    : path_(Resolved(path)), given_(std::make_unique<std::string>(contents)) {
    bytes_ = *given_;
    Parse();
}

// One pass over the bytes that only finds the section headers; keys are
// indexed section by section when first looked up.
void IniFile::Parse() {
    if (bytes_.size() > MaxSectionBody)
        throw DescriptionError(std::string("The description file ")
                                   .append(path_.string())
                                   .append(" is too large (1 GB or more)"));
    RefuseByteOrderMark(path_, bytes_);
    // Parsing again (the file read anew) starts from nothing.
    preamble_ = Section{};
    sections_.clear();
    addedSectionIndex_.clear();
    eol_ = "\r\n";
    dirty_ = false;
    std::string_view all = bytes_;
    // Every header starts with "[": their count bounds the number of sections.
    sections_.reserve(std::size_t(std::count(all.begin(), all.end(), '[')));
    std::size_t crlf = 0, lf = 0, cr = 0;
    Section* current = &preamble_;
    for (std::size_t pos = 0; pos < all.size();) {
        LineSpan line = LineAt(all, pos);
        if (line.next > line.textEnd)
            ++(line.next - line.textEnd == 2 ? crlf : all[line.textEnd] == '\r' ? cr : lf);
        std::string_view name;
        if (SectionNameOf(all.substr(pos, line.textEnd - pos), name)) {
            current->end = pos;
            current = &sections_.emplace_back();
            current->begin = pos;
            current->bodyBegin = line.next;
        }
        pos = line.next;
    }
    current->end = all.size();
    if (lf > crlf && lf >= cr)
        eol_ = "\n";
    else if (cr > crlf && cr > lf)
        eol_ = "\r";
    sectionsRead_ = sections_.size();
    sectionsIndexed_ = false; // indexed on the first look-up that needs it
    lastSectionAsked_.reset();
}

std::string_view IniFile::SectionName(std::size_t section) const {
    std::string_view name;
    SectionNameOf(LineTextAt(sections_[section].begin), name);
    return name;
}

void IniFile::IndexSections() const {
    sectionsIndexed_ = true;
    sectionIndex_.Reserve(sectionsRead_);
    for (std::size_t i = 0; i < sectionsRead_; ++i) {
        std::string_view name = SectionName(i);
        sectionIndex_.InsertFirst(KeyHash(name), std::uint32_t(i), [&](std::uint32_t other) {
            return SameText1251(SectionName(other), name);
        });
    }
}

std::optional<std::size_t> IniFile::FindSection(std::string_view upperName) const {
    if (!sectionsIndexed_) {
        // [Tables] opens a description file: a section among the first few
        // is found without indexing every section. The first that has the
        // name is the one.
        constexpr std::size_t kSectionsTried = 8;
        for (std::size_t i = 0; i < std::min(sectionsRead_, kSectionsTried); ++i)
            if (SameUpper(SectionName(i), upperName))
                return i;
        IndexSections();
    }
    auto read = sectionIndex_.Find(KeyHash(upperName),
                                   [&](std::uint32_t i) { return SameUpper(SectionName(i), upperName); });
    if (read)
        return *read;
    auto added = addedSectionIndex_.find(std::string(upperName));
    if (added != addedSectionIndex_.end())
        return added->second;
    return std::nullopt;
}

std::string_view IniFile::LineTextAt(std::size_t lineStart) const {
    return bytes_.substr(lineStart, LineAt(bytes_, lineStart).textEnd - lineStart);
}

// Two passes over the section: one counts its keys to size the index, the
// other fills it.
void IniFile::IndexKeys(const Section& section) const {
    std::string_view body = bytes_.substr(section.bodyBegin, section.end - section.bodyBegin);
    auto forEachKey = [&](auto&& visit) {
        for (std::size_t pos = 0; pos < body.size();) {
            LineSpan line = LineAt(body, pos);
            std::string_view key;
            if (KeyOf(body.substr(pos, line.textEnd - pos), key))
                visit(pos, key);
            pos = line.next;
        }
    };
    std::size_t count = 0;
    forEachKey([&](std::size_t, std::string_view) { ++count; });
    section.keys = std::make_unique<KeyLines>();
    KeyLines& keys = *section.keys;
    keys.index.Reserve(count);
    forEachKey([&](std::size_t pos, std::string_view key) {
        bool first = keys.index.InsertFirst(KeyHash(key), std::uint32_t(pos), [&](std::uint32_t other) {
            return SameText1251(ReadKeyAt(section.bodyBegin + other), key);
        });
        keys.duplicates = keys.duplicates || !first;
    });
}

// The key of a line read that holds one. The line holds its "=", so the key
// is found without reaching the line's end, however long the line.
std::string_view IniFile::ReadKeyAt(std::size_t lineStart) const {
    std::string_view rest = bytes_.substr(lineStart);
    return Trim(rest.substr(0, rest.find('=')));
}

std::optional<std::size_t> IniFile::FindReadKey(const Section& section, std::string_view upperKey) const {
    if (section.bodyBegin == section.end)
        return std::nullopt;
    constexpr int kLinesTried = 8;
    std::string_view body = bytes_.substr(0, section.end);
    if (!section.keys) {
        // A key among the first lines of a section (a table's Databasename
        // or Type) is found without indexing the section: the first line
        // that holds it is its first.
        std::size_t at = section.bodyBegin;
        for (int tried = 0; at < section.end && tried < kLinesTried; ++tried) {
            LineSpan line = LineAt(body, at);
            std::string_view key;
            if (KeyOf(body.substr(at, line.textEnd - at), key) && SameUpper(key, upperKey))
                return at;
            at = line.next;
        }
        IndexKeys(section);
    }
    KeyLines& keys = *section.keys;
    // Readers go through numbered runs (Name1, Name2, ...) that stand in that
    // order in the file: the line after the last key found is tried first,
    // which keeps reading a large section sequential. Where no key stands
    // twice, the line holding a key is its first.
    // A few comment or blank lines between keys are stepped over; a long run
    // of them is left to the index, so no look-up reads more than a few lines.
    std::size_t at = section.bodyBegin + keys.next;
    for (int tried = 0; !keys.duplicates && at < section.end && tried < kLinesTried; ++tried) {
        LineSpan line = LineAt(body, at);
        std::string_view key;
        if (KeyOf(body.substr(at, line.textEnd - at), key)) {
            if (!SameUpper(key, upperKey))
                break;
            keys.next = line.next - section.bodyBegin;
            return at;
        }
        at = line.next;
    }
    auto found = keys.index.Find(KeyHash(upperKey), [&](std::uint32_t offset) {
        return SameUpper(ReadKeyAt(section.bodyBegin + offset), upperKey);
    });
    if (!found)
        return std::nullopt;
    keys.next = LineAt(body, section.bodyBegin + *found).next - section.bodyBegin;
    return section.bodyBegin + *found;
}

std::string_view IniFile::CurrentText(const Section& section, std::size_t lineStart) const {
    if (section.edits) {
        auto replaced = section.edits->replaced.find(lineStart);
        if (replaced != section.edits->replaced.end())
            return replaced->second;
    }
    return LineTextAt(lineStart);
}

std::optional<std::string_view> IniFile::FindKeyLine(std::string_view section, std::string_view key) const {
    // Readers ask for many keys of one section in a row.
    if (!lastSectionAsked_ || *lastSectionAsked_ != section) {
        lastSectionAsked_ = std::string(section);
        lastSectionFound_ = FindSection(UpperCase1251(section));
    }
    if (!lastSectionFound_)
        return std::nullopt;
    const Section& sec = sections_[*lastSectionFound_];
    std::string upperKey = UpperCase1251(key);
    if (auto lineStart = FindReadKey(sec, upperKey))
        return CurrentText(sec, *lineStart);
    if (sec.edits) {
        auto k = sec.edits->addedKeys.find(upperKey);
        if (k != sec.edits->addedKeys.end())
            return std::string_view(sec.edits->added[k->second].text);
    }
    return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    auto line = FindKeyLine(section, key);
    RefuseIfChangedWhileRead();
    return line ? ValueOf(*line) : std::string(def);
}

IniFile::KeyRun::KeyRun(const IniFile& ini, std::string_view section, std::string_view prefix, int first)
    : ini_(ini), section_(section), prefix_(prefix), upperPrefix_(UpperCase1251(prefix)), number_(first) {
    auto found = ini_.FindSection(UpperCase1251(section));
    if (found && *found < ini_.sectionsRead_) {
        read_ = *found;
        pos_ = ini_.sections_[*found].bodyBegin;
    }
}

namespace {

// The number of a key of the form prefix + decimal number (no leading zero),
// -1 for a key of another form; a number above any int stays above it.
long long RunNumberOf(std::string_view key, std::string_view upperPrefix) {
    if (key.size() <= upperPrefix.size() || !SameUpper(key.substr(0, upperPrefix.size()), upperPrefix))
        return -1;
    std::string_view digits = key.substr(upperPrefix.size());
    if (digits.size() > 1 && digits[0] == '0')
        return -1;
    long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = std::min(number * 10 + (c - '0'), std::numeric_limits<int>::max() + 1LL);
    }
    return number;
}

} // namespace

std::optional<std::string> IniFile::KeyRun::Next() {
    int number = number_++;
    if (!read_ || ini_.sections_[*read_].edits) // what writes changed is looked up
        return LookUp(number);
    const Section& read = ini_.sections_[*read_];
    std::string_view body = ini_.bytes_.substr(0, read.end);
    for (std::size_t at = pos_; at < read.end;) {
        LineSpan line = LineAt(body, at);
        std::string_view text = body.substr(at, line.textEnd - at);
        std::string_view key;
        long long found = KeyOf(text, key) ? RunNumberOf(key, upperPrefix_) : -1;
        if (found == number) {
            pos_ = line.next;
            ini_.RefuseIfChangedWhileRead();
            return ValueOf(text);
        }
        if (found > number) // out of order: the key may stand anywhere
            return LookUp(number);
        at = line.next; // another key, or one of the run before this one
    }
    pos_ = read.end; // not after pos_, and by the rule above not before it
    ini_.RefuseIfChangedWhileRead();
    return std::nullopt;
}

std::optional<std::string> IniFile::KeyRun::LookUp(int number) const {
    auto line = ini_.FindKeyLine(section_, prefix_ + std::to_string(number));
    ini_.RefuseIfChangedWhileRead();
    if (!line)
        return std::nullopt;
    return ValueOf(*line);
}

bool IniFile::SectionExists(std::string_view section) const {
    bool exists = FindSection(UpperCase1251(section)).has_value();
    RefuseIfChangedWhileRead();
    return exists;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
    bool exists = FindKeyLine(section, key).has_value();
    RefuseIfChangedWhileRead();
    return exists;
}

// Pages of a file that shrank under the mapping read as line ends, not as
// its text: nothing found in them is given out.
void IniFile::RefuseIfChangedWhileRead() const {
    if (file_.Changed())
        throw DescriptionError("The description file " + path_.string() +
                               " was changed by another program while it was read; read it again");
}

// The end (after its line end) of the last non-blank line in [begin, end), or
// begin when there is none.
std::size_t IniFile::LastNonBlankLineEnd(std::size_t begin, std::size_t end) const {
    std::string_view all = bytes_.substr(0, end);
    std::size_t last = begin;
    for (std::size_t pos = begin; pos < end;) {
        LineSpan line = LineAt(all, pos);
        if (!Trim(all.substr(pos, line.textEnd - pos)).empty())
            last = line.next;
        pos = line.next;
    }
    return last;
}

bool IniFile::EndsWithBlankLine(const Section& section) const {
    if (section.edits && section.edits->blankLineAfter)
        return true;
    // Lines a write added go after the last non-blank line read, so blank
    // lines read after it stay last.
    return LastNonBlankLineEnd(section.bodyBegin, section.end) < section.end;
}

IniFile::SectionEdits& IniFile::EditsOf(Section& section) {
    if (!section.edits) {
        section.edits = std::make_unique<SectionEdits>();
        section.edits->insertAt = LastNonBlankLineEnd(section.bodyBegin, section.end);
    }
    return *section.edits;
}

IniFile::Section& IniFile::AddSection(std::string_view name) {
    // Sections are set apart by a blank line, as a person would write them.
    Section& last = sections_.empty() ? preamble_ : sections_.back();
    bool fileEmpty = sections_.empty() && bytes_.empty();
    if (!fileEmpty && !EndsWithBlankLine(last))
        EditsOf(last).blankLineAfter = true;
    addedSectionIndex_.try_emplace(UpperCase1251(name), sections_.size());
    lastSectionAsked_.reset();
    Section& added = sections_.emplace_back();
    EditsOf(added).header = Line{std::string("[").append(name).append("]"), std::string(eol_)};
    return added;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    auto s = FindSection(UpperCase1251(section));
    Section& sec = s ? sections_[*s] : AddSection(section);
    std::string upperKey = UpperCase1251(key);
    std::optional<std::size_t> lineStart = FindReadKey(sec, upperKey);
    SectionEdits& edits = EditsOf(sec);
    if (lineStart) {
        std::string_view text = CurrentText(sec, *lineStart);
        std::string updated = std::string(text.substr(0, text.find('=') + 1)) + std::string(value);
        if (updated == text)
            return;
        edits.replaced.insert_or_assign(*lineStart, std::move(updated));
    } else if (auto k = edits.addedKeys.find(upperKey); k != edits.addedKeys.end()) {
        std::string& text = edits.added[k->second].text;
        std::string updated = text.substr(0, text.find('=') + 1) + std::string(value);
        if (updated == text)
            return;
        text = std::move(updated);
    } else {
        // A new key goes after the section's last non-blank line.
        edits.added.push_back(Line{std::string(key) + "=" + std::string(value), std::string(eol_)});
        edits.addedKeys.emplace(std::move(upperKey), edits.added.size() - 1);
    }
    dirty_ = true;
    if (batchDepth_ == 0)
        Save();
}

void IniFile::BeginBatch() {
    ++batchDepth_;
}

void IniFile::CommitBatch() {
    if (batchDepth_ > 0)
        --batchDepth_;
    if (batchDepth_ == 0 && dirty_)
        Save();
}

void IniFile::AbandonBatch() {
    if (batchDepth_ > 0)
        --batchDepth_;
}

// lineOpen: the output ends with a line that has no line end (the file's
// last line had none); it gets one when anything follows it.
void IniFile::SerializeSection(const Section& section, FilePieces& out, bool& lineOpen) const {
    auto raw = [&](std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        if (lineOpen)
            out.Add(eol_);
        out.Add(bytes_.substr(from, to - from));
        lineOpen = !EndsALine(bytes_, to);
    };
    auto put = [&](const Line& line) {
        if (lineOpen)
            out.Add(eol_);
        out.Add(line.text);
        out.Add(line.ending);
        lineOpen = false;
    };
    const SectionEdits* edits = section.edits.get();
    if (edits && !edits->header.text.empty())
        put(edits->header);
    else
        raw(section.begin, section.bodyBegin);
    if (!edits) {
        raw(section.bodyBegin, section.end);
        return;
    }
    std::size_t pos = section.bodyBegin;
    for (const auto& [lineStart, text] : edits->replaced) {
        raw(pos, lineStart);
        if (lineOpen)
            out.Add(eol_);
        LineSpan line = LineAt(bytes_, lineStart);
        out.Add(text);
        out.Add(bytes_.substr(line.textEnd, line.next - line.textEnd)); // the line's own end
        lineOpen = line.next == line.textEnd;
        pos = line.next;
    }
    raw(pos, edits->insertAt);
    for (const auto& line : edits->added)
        put(line);
    raw(std::max(pos, edits->insertAt), section.end);
    if (edits->blankLineAfter) {
        if (lineOpen)
            out.Add(eol_);
        out.Add(eol_);
        lineOpen = false;
    }
}

// Pages of a file that shrank while it was read hold line ends, not its text.
void IniFile::RefuseIfChangedWhileWriting() const {
    if (file_.Changed())
        throw DescriptionError("The description file " + path_.string() +
                               " was changed by another program while it was read: nothing was written");
}

void IniFile::Save() {
    RefuseIfChangedWhileWriting();
    // A file with other hard links is overwritten in place: the bytes read
    // must not be that very file, or the new text would be made from itself
    // half rewritten.
    if (HasOtherHardLinks(path_)) {
        file_.KeepOwnCopy();
        if (!given_)
            bytes_ = TextOfFile(file_.bytes());
    }
    FilePieces out;
    bool lineOpen = false;
    SerializeSection(preamble_, out, lineOpen);
    for (const auto& s : sections_)
        SerializeSection(s, out, lineOpen);
    RefuseIfChangedWhileWriting();
    WriteFileAtomically(path_, out);
    dirty_ = false;
}

bool IniFile::UnchangedOnDisk() const {
    return !given_ && file_.StillAt(path_);
}

void IniFile::SimulateWriteFailureAfter(std::size_t bytes) {
    SimulateAtomicWriteFailureAfter(bytes);
}
void IniFile::StopSimulatingWriteFailure() {
    StopSimulatingAtomicWriteFailure();
}

} // namespace velkar
