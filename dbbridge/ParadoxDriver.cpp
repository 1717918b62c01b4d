#include "ParadoxDriver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// pxlib's header has no extern "C" of its own.
extern "C" {
#include <paradox.h>
}

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "StoredNames.h"
#include "StructureChecks.h"
#include "TableReplacement.h"
#include "dbbridge/formats/ByteSource.h"
#include "dbbridge/formats/ParadoxHeader.h"
#include "dbbridge/formats/ParadoxSecondaryIndex.h"
#include "dbbridge/formats/ParadoxValidity.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

// How an engine field type is laid out in a Paradox record.
enum class Layout {
    Fixed, // a fixed length; the engine size is 0
    Sized, // the length is the engine size
    Bcd,   // 17 bytes; the engine size is the number of decimals
    Blob,  // the engine size is the leader kept in the record, plus a 10-byte pointer
};

struct ParadoxType {
    FieldType fieldType;
    char pxType;
    Layout layout;
    int minSize;
    int maxSize;
    int length; // the record length of Fixed and Bcd layouts
    const char* what;
};

constexpr int BlobPointerLength = 10;
constexpr int BcdLength = 17;
constexpr std::size_t MaxFieldNameLength = 25;

constexpr std::array<ParadoxType, 17> ParadoxTypes = {{
    {ftString, pxfAlpha, Layout::Sized, 1, 255, 0, "an alpha field"},
    {ftSmallint, pxfShort, Layout::Fixed, 0, 0, 2, "a short field"},
    {ftInteger, pxfLong, Layout::Fixed, 0, 0, 4, "a long integer field"},
    {ftBoolean, pxfLogical, Layout::Fixed, 0, 0, 1, "a logical field"},
    {ftFloat, pxfNumber, Layout::Fixed, 0, 0, 8, "a number field"},
    {ftCurrency, pxfCurrency, Layout::Fixed, 0, 0, 8, "a money field"},
    {ftBCD, pxfBCD, Layout::Bcd, 0, 32, BcdLength, "a BCD field"},
    {ftDate, pxfDate, Layout::Fixed, 0, 0, 4, "a date field"},
    {ftTime, pxfTime, Layout::Fixed, 0, 0, 4, "a time field"},
    {ftDateTime, pxfTimestamp, Layout::Fixed, 0, 0, 8, "a timestamp field"},
    {ftBytes, pxfBytes, Layout::Sized, 1, 255, 0, "a bytes field"},
    {ftAutoInc, pxfAutoInc, Layout::Fixed, 0, 0, 4, "an autoincrement field"},
    {ftBlob, pxfBLOb, Layout::Blob, 0, 240, 0, "a binary field"},
    {ftMemo, pxfMemoBLOb, Layout::Blob, 1, 240, 0, "a memo field"},
    {ftGraphic, pxfGraphic, Layout::Blob, 0, 240, 0, "a graphic field"},
    {ftFmtMemo, pxfFmtMemoBLOb, Layout::Blob, 0, 240, 0, "a formatted memo field"},
    {ftParadoxOle, pxfOLE, Layout::Blob, 0, 240, 0, "an OLE field"},
}};

const ParadoxType* ByFieldType(FieldType type) {
    for (const auto& t : ParadoxTypes)
        if (t.fieldType == type)
            return &t;
    return nullptr;
}

const ParadoxType* ByPxType(char type) {
    for (const auto& t : ParadoxTypes)
        if (t.pxType == type)
            return &t;
    return nullptr;
}

void BootPxlib() {
    static const bool booted = [] {
        PX_boot();
        return true;
    }();
    (void)booted;
}

// Keeps pxlib's first error for the exception; warnings are not failures.
void RecordError(pxdoc_t*, int type, const char* msg, void* data) {
    auto* first = static_cast<std::string*>(data);
    if (type != PX_Warning && first->empty())
        *first = msg ? msg : "unknown error";
}

// One pxlib document with our own error handler, closed and freed on every path.
class PxDocument {
public:
    PxDocument() {
        BootPxlib();
        doc_ = PX_new3(RecordError, nullptr, nullptr, nullptr, &error_);
        if (!doc_)
            throw EngineError("pxlib could not start: out of memory");
    }
    ~PxDocument() {
        if (open_)
            PX_close(doc_);
        PX_delete(doc_);
    }
    PxDocument(const PxDocument&) = delete;
    PxDocument& operator=(const PxDocument&) = delete;

    pxdoc_t* get() { return doc_; }
    void Opened() { open_ = true; }
    void Close() {
        if (open_)
            PX_close(doc_);
        open_ = false;
    }
    std::string Error() const { return error_.empty() ? std::string("pxlib failed") : error_; }

private:
    pxdoc_t* doc_ = nullptr;
    std::string error_;
    bool open_ = false;
};

// pxlib takes the field array and its names as malloc'ed memory and frees them itself.
pxfield_t* MakePxFields(const std::vector<pxfield_t>& fields, const std::vector<std::string>& names) {
    auto* array = static_cast<pxfield_t*>(std::calloc(fields.size(), sizeof(pxfield_t)));
    if (!array)
        throw EngineError("pxlib: out of memory");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        array[i] = fields[i];
        array[i].px_fname = strdup(names[i].c_str());
    }
    return array;
}

pxfield_t ToPxField(const FieldDescription& def) {
    const ParadoxType* t = ByFieldType(def.FieldType);
    pxfield_t f{};
    f.px_ftype = t->pxType;
    switch (t->layout) {
    case Layout::Fixed:
        f.px_flen = t->length;
        break;
    case Layout::Sized:
        f.px_flen = def.FieldSize;
        break;
    case Layout::Bcd:
        f.px_flen = BcdLength;
        f.px_fdc = def.FieldSize;
        break;
    case Layout::Blob:
        f.px_flen = def.FieldSize + BlobPointerLength;
        break;
    }
    return f;
}

FieldDescription FromStoredField(std::string_view table, const ParadoxFieldInfo& f) {
    FieldDescription def;
    def.FieldName = f.name;
    const ParadoxType* t = ByPxType(char(f.type));
    if (!t) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", f.type);
        throw EngineError(FieldMessage(
            table, f.name, "its type code " + std::string(code) + " is not a Paradox field type"));
    }
    def.FieldType = t->fieldType;
    switch (t->layout) {
    case Layout::Fixed:
        break;
    case Layout::Sized:
    case Layout::Bcd: // the stored size of a BCD field is its number of decimals
        def.FieldSize = std::uint16_t(f.size);
        break;
    case Layout::Blob:
        def.FieldSize = std::uint16_t(f.size > BlobPointerLength ? f.size - BlobPointerLength : 0);
        break;
    }
    return def;
}

std::string JoinFields(const FieldDescriptionList& fields, int count) {
    std::string joined;
    for (int i = 0; i < count && i < int(fields.size()); ++i)
        joined += (i ? ";" : "") + fields[i].FieldName;
    return joined;
}

void CheckField(std::string_view table, const FieldDescription& def) {
    const ParadoxType* t = ByFieldType(def.FieldType);
    if (!t)
        throw EngineError(
            FieldMessage(table, def.FieldName,
                         "a Paradox table has no field type " + std::string(FieldTypeName(def.FieldType))));
    if (def.FieldRequired)
        throw EngineError(FieldMessage(table, def.FieldName,
                                       "required fields of Paradox tables (.VAL) are not supported; "
                                       "mark the field as not required"));
    if (t->layout == Layout::Fixed && def.FieldSize != 0)
        throw EngineError(FieldMessage(table, def.FieldName,
                                       std::string(FieldTypeName(def.FieldType)) +
                                           " has no size in a Paradox table; give 0, not " +
                                           std::to_string(def.FieldSize)));
    if (t->layout != Layout::Fixed && (def.FieldSize < t->minSize || def.FieldSize > t->maxSize))
        throw EngineError(
            FieldMessage(table, def.FieldName,
                         std::string(t->what) + " (" + std::string(FieldTypeName(def.FieldType)) +
                             ") of a Paradox table needs a size from " + std::to_string(t->minSize) + " to " +
                             std::to_string(t->maxSize) + ", not " + std::to_string(def.FieldSize)));
}

// The primary key of a Paradox table is its first fields, in table order.
int KeyFieldCount(std::string_view table, const TableStructure& s) {
    for (const auto& index : s.indexes) {
        if (!index.Has(ixPrimary))
            continue;
        std::vector<std::string> names = SplitIndexFields(index.Fields);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (FindField(s.fields, names[i]) != int(i))
                throw EngineError(
                    IndexMessage(table, index,
                                 "the primary index of a Paradox table holds the first fields of "
                                 "the table in their order (" +
                                     Utf8(JoinFields(s.fields, int(names.size()))) + ")"));
        for (std::size_t i = 0; i < names.size(); ++i)
            if (ByFieldType(s.fields[i].FieldType)->layout == Layout::Blob)
                throw EngineError(
                    IndexMessage(table, index,
                                 "a memo or binary field (" + Utf8(s.fields[i].FieldName) +
                                     ") cannot be part of the primary index of a Paradox table"));
        return int(names.size());
    }
    return 0;
}

void CheckIndex(std::string_view table, const IndexDef& index) {
    if (!index.Has(ixPrimary))
        throw EngineError(
            IndexMessage(table, index, "secondary indexes of Paradox tables (.Xnn/.Ynn) are not supported"));
    if (!index.Name.empty())
        throw EngineError(IndexMessage(table, index, "the primary index of a Paradox table has no name"));
    if (index.Has(ixExpression) || index.Has(ixDescending) || index.Has(ixCaseInsensitive))
        throw EngineError(
            IndexMessage(table, index,
                         "the primary index of a Paradox table is ascending and case-sensitive, "
                         "on fields, not an expression"));
}

bool HasBlobFields(const FieldDescriptionList& fields) {
    for (const auto& f : fields)
        if (ByFieldType(f.FieldType)->layout == Layout::Blob)
            return true;
    return false;
}

// pxlib's message, with the cause of the failed write behind it when there was one.
std::string WithCause(const std::string& message, const std::string& cause) {
    return cause.empty() ? message : message + " (" + cause + ")";
}

void CreatePrimaryIndexFile(std::string_view table, PxDocument& data, const std::vector<pxfield_t>& pxFields,
                            const FieldDescriptionList& fields, int keyCount, TableReplacement& replacement) {
    // A .PX holds the key fields and three short fields of its own.
    std::vector<pxfield_t> keyFields(pxFields.begin(), pxFields.begin() + keyCount);
    std::vector<std::string> names;
    for (int i = 0; i < keyCount; ++i)
        names.push_back(fields[i].FieldName);
    for (const char* extra : {"block", "count", "unknown"}) {
        pxfield_t f{};
        f.px_ftype = pxfShort;
        f.px_flen = 2;
        keyFields.push_back(f);
        names.emplace_back(extra);
    }
    std::string name = WithExtension(table, ".PX");
    std::FILE* stream = replacement.NewFile(name);
    std::string file = replacement.FinalPath(name).string();
    PxDocument index;
    if (PX_create_fp(index.get(), MakePxFields(keyFields, names), int(keyFields.size()), stream,
                     pxfFileTypPrimIndex) < 0)
        throw EngineError(
            TableMessage(table, "unable to create " + file + ": " +
                                    WithCause(index.Error(), replacement.WriteFailure(stream))));
    index.Opened();
    if (PX_write_primary_index(data.get(), index.get()) < 0)
        throw EngineError(
            TableMessage(table, "unable to write " + file + ": " +
                                    WithCause(index.Error(), replacement.WriteFailure(stream))));
}

// Frees a blob that pxlib made on a stream of ours. pxlib 0.6.8 frees neither
// the stream nor the header it made for such a blob; PX_new_blob also leaves
// the blob attached to the document, where PX_close would free it again.
void ReleaseBlob(PxDocument& data, pxblob_t* blob) {
    pxdoc_t* doc = data.get();
    doc->free(doc, blob->mb_stream);
    blob->mb_stream = nullptr;
    doc->free(doc, blob->mb_head);
    blob->mb_head = nullptr;
    PX_delete_blob(blob);
    if (doc->px_blob == blob)
        doc->px_blob = nullptr;
}

void CreateMemoFile(std::string_view table, PxDocument& data, TableReplacement& replacement) {
    std::string name = WithExtension(table, ".MB");
    std::FILE* stream = replacement.NewFile(name);
    pxblob_t* blob = PX_new_blob(data.get());
    if (!blob)
        throw EngineError(TableMessage(table, "unable to create " + replacement.FinalPath(name).string() +
                                                  ": " + data.Error()));
    if (PX_create_blob_fp(blob, stream) < 0) {
        ReleaseBlob(data, blob);
        throw EngineError(TableMessage(table, "unable to create " + replacement.FinalPath(name).string() +
                                                  ": " +
                                                  WithCause(data.Error(), replacement.WriteFailure(stream))));
    }
    PX_close_blob(blob);
    ReleaseBlob(data, blob);
}

// Describing reads the header with our own reader, from a file opened for
// reading only; pxlib, which trusts block chains and counts it finds, reads
// nothing that a user's folder holds.
ParadoxHeader ReadParadoxHeader(std::string_view table, const fs::path& file,
                                ParadoxFileKind kind = ParadoxFileKind::Table, std::string_view name = {}) {
    FileBytes source(table, file);
    return ParseParadoxHeader(table, source.Read(0, MaxParadoxHeaderSize), source.Size(), kind, name);
}

// Secondary index files: .Xnn and .Ynn, .XGn and .YGn for composite indexes.
bool IsSecondaryIndexFile(std::string_view ext) {
    return ext.size() == 4 && (ext[1] == 'X' || ext[1] == 'Y') &&
           std::isxdigit(static_cast<unsigned char>(ext[3])) &&
           (std::isxdigit(static_cast<unsigned char>(ext[2])) || ext[2] == 'G');
}

// The files that belong to a Paradox table besides its .DB: primary index,
// memo, validity checks and secondary indexes, which would not fit a new
// table of the same name.
bool IsParadoxCompanion(std::string_view ext) {
    return ext == ".PX" || ext == ".MB" || ext == ".VAL" || ext == ".TV" || ext == ".FAM" ||
           IsSecondaryIndexFile(ext);
}

} // namespace

std::vector<std::string> ParadoxDriver::ListTables() const {
    return files_.NamesWithExtension(".DB");
}

bool ParadoxDriver::Exists(std::string_view table) const {
    return files_.Find(table).has_value();
}

TableStructure ParadoxDriver::Read(std::string_view table) const {
    auto file = files_.Require(table);
    ParadoxHeader header = ReadParadoxHeader(table, file);
    try {
        return ReadStructure(table, header);
    } catch (const EngineError& e) {
        // What is read after the header (field types, names, the secondary
        // indexes) is refused with the note too: the table may only look damaged.
        std::string message = e.what();
        if (!header.encrypted || message.ends_with(EncryptedTableNote))
            throw;
        throw EngineError(message + std::string(EncryptedTableNote));
    }
}

TableStructure ParadoxDriver::ReadStructure(std::string_view table, const ParadoxHeader& header) const {
    TableStructure s;
    const NameCodePage codePage{header.codePage ? header.codePage : undeclaredCodePage_,
                                header.codePage != 0};
    for (const auto& stored : header.fields) {
        s.fields.push_back(FromStoredField(table, stored));
        s.fields.back().FieldName = StoredNameToWin1251(table, "field", stored.name, codePage);
    }
    if (header.fileType == pxIndexedTable && header.primaryKeyFields >= 1) {
        IndexDef primary;
        primary.Fields = JoinFields(s.fields, header.primaryKeyFields);
        primary.Options = OptionBit(ixPrimary) | OptionBit(ixUnique);
        s.indexes.push_back(primary);
    }
    ReadSecondaryIndexes(table, header, codePage, s);
    ReadValidityChecks(table, header, s);
    return s;
}

void ParadoxDriver::ReadSecondaryIndexes(std::string_view table, const ParadoxHeader& header,
                                         NameCodePage codePage, TableStructure& s) const {
    std::vector<std::string> files = files_.Companions(table, IsSecondaryIndexFile);
    std::sort(files.begin(), files.end());
    for (const auto& name : files) {
        if (ExtensionOf(name)[1] != 'X') // the .Ynn beside each .Xnn holds the index's tree
            continue;
        ParadoxHeader index =
            ReadParadoxHeader(table, *files_.Find(name), ParadoxFileKind::SecondaryIndex, name);
        s.indexes.push_back(SecondaryIndexFromHeader(table, name, index, header, s.fields));
        s.indexes.back().Name = StoredNameToWin1251(table, "index", s.indexes.back().Name, codePage);
    }
}

namespace {

bool SameFieldName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

// Of the checks a .VAL file keeps, a description holds one: which fields are
// required. A file that cannot be read loses those marks with a word, never
// the table's description.
void ParadoxDriver::ReadValidityChecks(std::string_view table, const ParadoxHeader& header,
                                       TableStructure& s) const {
    std::vector<std::string> files =
        files_.Companions(table, [](std::string_view ext) { return ext == ".VAL"; });
    if (files.empty())
        return;
    const std::string& name = files.front();
    std::vector<std::string> required;
    try {
        FileBytes source(table, *files_.Find(name));
        if (source.Size() > MaxValidityFileSize)
            throw EngineError(TableMessage(table, "its validity checks (" + Utf8(name) +
                                                      ") cannot be read: " + "the file is larger than " +
                                                      std::to_string(MaxValidityFileSize) + " bytes"));
        required = ParseRequiredFields(table, name, source.Read(0, source.Size()));
    } catch (const EngineError& e) {
        s.warnings.push_back(std::string(e.what()) + "; the description marks no field as required");
        return;
    }
    for (const auto& field : required) {
        auto stored = std::find_if(header.fields.begin(), header.fields.end(),
                                   [&](const ParadoxFieldInfo& f) { return SameFieldName(f.name, field); });
        if (stored == header.fields.end())
            s.warnings.push_back(TableMessage(
                table, "its validity checks (" + Utf8(name) +
                           ") mark a field the table does not have as required: " + Utf8(field)));
        else
            s.fields[std::size_t(stored - header.fields.begin())].FieldRequired = true;
    }
}

void ParadoxDriver::CheckCreate(std::string_view table, const TableStructure& structure,
                                const IndexDefList& extraIndexes) const {
    CheckCommonStructure(table, structure, extraIndexes, MaxFieldNameLength, "Paradox");
    for (const auto& f : structure.fields)
        CheckField(table, f);
    for (const auto& index : structure.indexes)
        CheckIndex(table, index);
    for (const auto& index : extraIndexes)
        CheckIndex(table, index);
    KeyFieldCount(table, structure);
}

void ParadoxDriver::Create(std::string_view table, const TableStructure& structure) {
    CheckCreate(table, structure, {});
    int keyCount = KeyFieldCount(table, structure);
    std::vector<pxfield_t> pxFields;
    std::vector<std::string> names;
    for (const auto& f : structure.fields) {
        pxFields.push_back(ToPxField(f));
        names.push_back(f.FieldName);
    }
    // The new table is built under temporary names beside the old one, which
    // stays untouched until every new file is complete.
    TableReplacement replacement(files_, table);
    std::FILE* stream = replacement.NewFile(table);
    PxDocument doc;
    if (PX_create_fp(doc.get(), MakePxFields(pxFields, names), int(pxFields.size()), stream,
                     keyCount ? pxfFileTypIndexDB : pxfFileTypNonIndexDB) < 0)
        throw EngineError(TableMessage(table, "unable to create " + replacement.FinalPath(table).string() +
                                                  ": " +
                                                  WithCause(doc.Error(), replacement.WriteFailure(stream))));
    doc.Opened();
    doc.get()->px_head->px_doscodepage = 1251; // names and text are Windows-1251
    // The header holds the table's own name.
    PX_set_parameter(doc.get(), "tablename", std::string(table).c_str());
    if (keyCount) {
        PX_set_value(doc.get(), "numprimkeys", float(keyCount));
        CreatePrimaryIndexFile(table, doc, pxFields, structure.fields, keyCount, replacement);
    }
    if (HasBlobFields(structure.fields))
        CreateMemoFile(table, doc, replacement);
    doc.Close(); // writes the header; a failed write shows in the commit
    replacement.Commit(IsParadoxCompanion);
}

void ParadoxDriver::AddIndex(std::string_view table, const IndexDef& index) {
    CheckIndex(table, index);
    throw EngineError(
        IndexMessage(table, index, "the primary index of a Paradox table is made with the table"));
}

} // namespace velkar
