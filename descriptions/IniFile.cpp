#include "IniFile.h"

#include <fstream>
#include <sstream>

#include "AtomicFile.h"
#include "DescriptionError.h"
#include "Win1251.h"

namespace velkar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One complete file or the old one: see ReplaceFileAtomically.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    try {
        ReplaceFileAtomically(path, bytes);
    } catch (const AtomicWriteError& e) {
        throw DescriptionError("Unable to write to " + path.string() + ": " + e.Reason());
    }
}

} // namespace

namespace {

// An empty path stays empty: it reads as a missing file and cannot be written.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    return path.empty() ? path : std::filesystem::absolute(path);
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(Resolved(path)) {
    Parse(ReadWholeFile(path_));
}

IniFile::IniFile(std::filesystem::path path, const std::string& contents)
    : path_(Resolved(path)) {
    Parse(contents);
}

namespace {

// A byte-order mark says the file is Unicode text, which the description
// file never is; read as Windows-1251 it would hide the first section.
void RefuseByteOrderMark(const std::filesystem::path& path, std::string_view bytes) {
    const char* unicode = bytes.starts_with("\xEF\xBB\xBF")                                 ? "UTF-8"
                          : bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ? "UTF-16"
                                                                                           : nullptr;
    if (unicode)
        throw DescriptionError("The description file " + path.string() + " starts with a " + unicode +
                               " byte-order mark: it must be Windows-1251 text. Save it as Windows-1251 "
                               "without a byte-order mark; nothing was read from it or written to it.");
}

// The line starting at pos: CR LF, LF and CR alone each end a line.
std::size_t NextLine(const std::string& bytes, std::size_t pos, std::string& text, std::string& ending) {
    auto end = bytes.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
        text = bytes.substr(pos);
        ending.clear();
        return bytes.size();
    }
    text = bytes.substr(pos, end - pos);
    ending = bytes.compare(end, 2, "\r\n") == 0 ? "\r\n" : bytes.substr(end, 1);
    return end + ending.size();
}

} // namespace

void IniFile::Parse(const std::string& bytes) {
    RefuseByteOrderMark(path_, bytes);
    std::size_t crlf = 0, lf = 0, cr = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        Line line;
        pos = NextLine(bytes, pos, line.text, line.ending);
        if (!line.ending.empty())
            ++(line.ending == "\r\n" ? crlf : line.ending == "\n" ? lf : cr);
        std::string_view name;
        if (SectionNameOf(line.text, name)) {
            std::string upper = UpperCase1251(name);
            sectionIndex_.try_emplace(upper, sections_.size());
            sections_.push_back(Section{std::move(line), {}, {}});
        } else if (sections_.empty()) {
            preamble_.push_back(std::move(line));
        } else {
            Section& s = sections_.back();
            s.body.push_back(std::move(line));
            IndexKeyLine(s, s.body.size() - 1);
        }
    }
    if (lf > crlf && lf >= cr)
        eol_ = "\n";
    else if (cr > crlf && cr > lf)
        eol_ = "\r";
}

void IniFile::IndexKeyLine(Section& section, std::size_t lineIndex) {
    std::string_view key;
    if (KeyOf(section.body[lineIndex].text, key))
        section.keys.try_emplace(UpperCase1251(key), lineIndex);
}

const IniFile::Line* IniFile::FindKeyLine(std::string_view section, std::string_view key) const {
    auto s = sectionIndex_.find(UpperCase1251(section));
    if (s == sectionIndex_.end())
        return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.keys.find(UpperCase1251(key));
    return k == sec.keys.end() ? nullptr : &sec.body[k->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Line* line = FindKeyLine(section, key);
    if (!line)
        return std::string(def);
    std::string_view text = line->text;
    std::string value(Trim(text.substr(text.find('=') + 1)));
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    return value;
}

bool IniFile::SectionExists(std::string_view section) const {
    return sectionIndex_.count(UpperCase1251(section)) != 0;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
    return FindKeyLine(section, key) != nullptr;
}

IniFile::Section& IniFile::AddSection(std::string_view name) {
    // Sections are set apart by a blank line, as a person would write them.
    std::vector<Line>& last = sections_.empty() ? preamble_ : sections_.back().body;
    bool fileEmpty = sections_.empty() && preamble_.empty();
    if (!fileEmpty && !(!last.empty() && Trim(last.back().text).empty()))
        last.push_back(Line{"", eol_});
    sectionIndex_.try_emplace(UpperCase1251(name), sections_.size());
    sections_.push_back(Section{Line{"[" + std::string(name) + "]", eol_}, {}, {}});
    return sections_.back();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    auto s = sectionIndex_.find(UpperCase1251(section));
    Section& sec = s == sectionIndex_.end() ? AddSection(section) : sections_[s->second];
    auto k = sec.keys.find(UpperCase1251(key));
    if (k != sec.keys.end()) {
        Line& line = sec.body[k->second];
        std::string updated = line.text.substr(0, line.text.find('=') + 1) + std::string(value);
        if (updated == line.text)
            return;
        line.text = std::move(updated);
    } else {
        // A new key goes after the section's last non-blank line.
        std::size_t at = sec.body.size();
        while (at > 0 && Trim(sec.body[at - 1].text).empty())
            --at;
        sec.body.insert(sec.body.begin() + std::ptrdiff_t(at),
                        Line{std::string(key) + "=" + std::string(value), eol_});
        sec.keys.emplace(UpperCase1251(key), at);
    }
    dirty_ = true;
    if (batchDepth_ == 0)
        Save();
}

void IniFile::BeginBatch() { ++batchDepth_; }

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

std::string IniFile::Serialize() const {
    std::string out;
    auto put = [&](const Line& l) {
        out += l.text;
        // A line that had no end because it was last gets one when lines follow it.
        out += l.ending.empty() ? eol_ : l.ending;
    };
    for (const auto& l : preamble_)
        put(l);
    for (const auto& s : sections_) {
        put(s.header);
        for (const auto& l : s.body)
            put(l);
    }
    // Keep a missing final line end missing when that last line is untouched.
    const Line* last = nullptr;
    if (!sections_.empty())
        last = sections_.back().body.empty() ? &sections_.back().header : &sections_.back().body.back();
    else if (!preamble_.empty())
        last = &preamble_.back();
    if (last && last->ending.empty())
        out.resize(out.size() - eol_.size());
    return out;
}

void IniFile::Save() {
    WriteFileAtomically(path_, Serialize());
    dirty_ = false;
}

void IniFile::SimulateWriteFailureAfter(std::size_t bytes) { SimulateAtomicWriteFailureAfter(bytes); }
void IniFile::StopSimulatingWriteFailure() { StopSimulatingAtomicWriteFailure(); }

} // namespace velkar
