/*
 * Walks a validity file held in memory and collects the names of the fields whose check record has
 * a required mark of 1. The footer at the end is read before the check records, because a record's
 * length depends on its field's value length, which only the footer gives. The walk then steps
 * from record to record and must land exactly on the next part. Whatever does not fit ends in an
 * EngineError, so no partial list is returned.
 */
#include "dbbridge/formats/ParadoxValidity.h"

#include <optional>

#include "EngineError.h"
#include "EngineMessages.h"
#include "dbbridge/formats/BinaryFields.h"

namespace velkar {

namespace {

// The file: a header, one check record per field that has checks, the
// referential integrity part (optional) and a footer listing the fields.
constexpr std::size_t VersionAt = 0x01;
constexpr std::size_t CheckCountAt = 0x02;
constexpr std::size_t FooterOffsetAt = 0x09;
// Holds 0 when the file has no referential integrity part.
constexpr std::size_t IntegrityOffsetAt = 0x0D;
// Also the least size the file must have, which keeps the reads of the header offsets above in
// bounds.
constexpr std::size_t ChecksStart = 0x35;
constexpr unsigned FirstVersion = 0x09; // Paradox 4
constexpr unsigned LastVersion = 0x0B;  // Paradox 5 and later

// A check record: a fixed part, then the values of the checks it holds, in
// this order: lookup table, minimum, maximum, default, picture. A check is
// there when its mark in the fixed part is not zero.
constexpr std::size_t FieldIndexAt = 0x00; // from 0, in the footer's numbering
constexpr std::size_t PictureLengthAt = 0x01;
constexpr std::size_t RequiredAt = 0x02;
constexpr std::size_t LookupMarkAt = 0x04;
// The three marks lie at 0x0C, 0x10 and 0x14, directly before the picture's mark.
constexpr std::size_t ValueMarksAt = 0x0C; // minimum, maximum, default: 4 bytes each
constexpr std::size_t PictureMarkAt = 0x18;
constexpr std::size_t CheckFixedLength = 0x1C;
constexpr std::size_t LookupLength = 0x50;
constexpr int ValueMarks = 3;

// The footer: the field count, 4 bytes, the field numbers (2 bytes each), the
// type and size of each field (1 + 1), the table's name, the field names.
constexpr std::size_t FooterFixedLength = 6;
constexpr std::size_t TableNameLength = 0x4F;
constexpr unsigned MaxFields = 255;
constexpr unsigned BcdFieldType = 0x17;
// Must agree with the length ParadoxFieldLength gives such a field.
constexpr std::size_t BcdLength = 17; // the stored size of a BCD field is its decimals

// What the footer says of one field; valueLength is the number of bytes each stored minimum,
// maximum or default of that field takes.
struct FooterField {
    unsigned number = 0;
    std::size_t valueLength = 0;
    std::string name;
};

// Holds views of the caller's table name, file name and bytes, so it must not outlive them.
// RequiredFields is the entry point and fills fields_ through ReadFooter before ReadChecks looks
// fields up there.
class ValidityReader {
public:
    ValidityReader(std::string_view table, std::string_view file, std::string_view bytes)
        : table_(table), file_(file), bytes_(bytes) {}

    std::vector<std::string> RequiredFields() {
        if (bytes_.size() < ChecksStart)
            Refuse("the file is shorter than its header (" + std::to_string(bytes_.size()) + " bytes)");
        const unsigned version = Byte(bytes_, VersionAt);
        if (version < FirstVersion || version > LastVersion)
            Refuse("its version mark " + std::to_string(version) + " is not one we know (" +
                   std::to_string(FirstVersion) + " to " + std::to_string(LastVersion) + ")");
        const std::size_t footer = Little32(bytes_, FooterOffsetAt);
        const std::size_t integrity = Little32(bytes_, IntegrityOffsetAt);
        ReadFooter(footer);
        // Without an integrity part the checks run up to the footer. ReadFooter has already
        // refused a footer inside the header, so the test below can fail only for a nonzero
        // integrity offset.
        const std::size_t checksEnd = integrity ? integrity : footer;
        if (checksEnd < ChecksStart || checksEnd > footer)
            Refuse("its referential integrity part starts at byte " + std::to_string(integrity) +
                   ", outside bytes " + std::to_string(ChecksStart) + " to " + std::to_string(footer));
        return ReadChecks(checksEnd);
    }

private:
    [[noreturn]] void Refuse(const std::string& why) const {
        throw EngineError(
            TableMessage(table_, "its validity checks (" + Utf8(file_) + ") cannot be read: " + why));
    }

    // Compares length with the bytes left instead of adding it to at, so a huge offset from the
    // file cannot wrap around and pass.
    void Need(std::size_t at, std::size_t length, const char* what) const {
        if (at > bytes_.size() || length > bytes_.size() - at)
            Refuse(std::string(what) + " at byte " + std::to_string(at) + " runs past the end of the file (" +
                   std::to_string(bytes_.size()) + " bytes)");
    }

    void ReadFooter(std::size_t at) {
        if (at < ChecksStart)
            Refuse("its field list starts at byte " + std::to_string(at) + ", inside its header");
        Need(at, FooterFixedLength, "the field list");
        const unsigned count = Little16(bytes_, at);
        if (count == 0 || count > MaxFields)
            Refuse("it lists " + std::to_string(count) + " fields (1 to " + std::to_string(MaxFields) +
                   " can be)");
        // Each field takes 4 bytes here, 2 for its number and 2 for type and size. With 3 fields
        // the numbers fill bytes 0 to 5, the pairs 6 to 11 and the table's name 12 to 90, so the
        // field names start at 91.
        at += FooterFixedLength;
        Need(at, 4 * std::size_t(count) + TableNameLength, "the field list");
        fields_.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            fields_[i].number = Little16(bytes_, at + 2 * i);
            const unsigned type = Byte(bytes_, at + 2 * count + 2 * i);
            const unsigned size = Byte(bytes_, at + 2 * count + 2 * i + 1);
            fields_[i].valueLength = type == BcdFieldType ? BcdLength : size;
        }
        at += 4 * std::size_t(count) + TableNameLength;
        // Names vary in length, so each one's start is known only once the zero ending the one
        // before it is found.
        for (auto& field : fields_) {
            const std::size_t end = bytes_.find('\0', at);
            if (end == std::string_view::npos)
                Refuse("the name of field " + std::to_string(field.number) +
                       " runs past the end of the file");
            field.name = std::string(bytes_.substr(at, end - at));
            if (field.name.empty())
                Refuse("field " + std::to_string(field.number) + " has no name");
            at = end + 1;
        }
    }

    // Check records count fields from 0 and the footer's numbers from 1, so a stored 0 finds the
    // field numbered 1. The search goes by number, not by position, as the footer may list fields
    // in another order.
    const FooterField& FieldOfCheck(std::size_t at) const {
        const unsigned number = Byte(bytes_, at + FieldIndexAt) + 1;
        for (const auto& field : fields_)
            if (field.number == number)
                return field;
        Refuse("the check at byte " + std::to_string(at) + " is for field " + std::to_string(number) +
               ", which its field list does not hold");
    }

    // Returns the names in the order of the check records. The caller has made sure that end lies
    // within the file, so a fixed part that fits before end can be read without further checks.
    std::vector<std::string> ReadChecks(std::size_t end) const {
        std::vector<std::string> required;
        std::size_t at = ChecksStart;
        const unsigned count = Byte(bytes_, CheckCountAt);
        for (unsigned c = 0; c < count; ++c) {
            if (at > end || CheckFixedLength > end - at)
                Refuse("its " + std::to_string(count) + " checks do not fit before byte " +
                       std::to_string(end));
            const FooterField& field = FieldOfCheck(at);
            const unsigned mark = Byte(bytes_, at + RequiredAt);
            if (mark > 1)
                Refuse("the check at byte " + std::to_string(at) + " has a required mark of " +
                       std::to_string(mark) + ", neither 0 nor 1");
            if (mark == 1)
                required.push_back(field.name);
            // The length is the fixed part plus the values whose marks are set. A field of size 20
            // with a lookup table, a minimum and a picture of 5 bytes gives 28 + 80 + 20 + 5 =
            // 133.
            std::size_t length = CheckFixedLength;
            if (Little32(bytes_, at + LookupMarkAt))
                length += LookupLength;
            for (int v = 0; v < ValueMarks; ++v)
                if (Little32(bytes_, at + ValueMarksAt + 4 * std::size_t(v)))
                    length += field.valueLength;
            if (Little32(bytes_, at + PictureMarkAt))
                length += Byte(bytes_, at + PictureLengthAt);
            // This may step past end; the test at the top of the loop, or the one after it for the
            // last record, then refuses the file.
            at += length;
        }
        // With no checks at all, end must equal ChecksStart.
        if (at != end)
            Refuse("its checks end at byte " + std::to_string(at) + ", not at byte " + std::to_string(end) +
                   " where the file's next part begins");
        return required;
    }

    std::string_view table_;
    std::string_view file_;
    std::string_view bytes_;
    std::vector<FooterField> fields_;
};

} // namespace

std::vector<std::string> ParseRequiredFields(std::string_view table, std::string_view file,
                                             std::string_view bytes) {
    return ValidityReader(table, file, bytes).RequiredFields();
}

} // namespace velkar
