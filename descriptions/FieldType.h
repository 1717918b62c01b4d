#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EnumRows.h"

namespace velkar {

// The type of a field. No file stores a type's number (the description file
// writes its name), so only the order of the rows below depends on them.
enum class FieldType : std::uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor
};
// The types are named bare everywhere (ftString), as in the description file.
using enum FieldType;

// One row per type, in the order of the enumerators: what is said of a type
// is said here once.
struct FieldTypeRow {
    FieldType type;
    std::string_view name; // as the description file writes it
};

inline constexpr std::array FieldTypeRows = {
    FieldTypeRow{ftUnknown, "ftUnknown"},   FieldTypeRow{ftString, "ftString"},
    FieldTypeRow{ftSmallint, "ftSmallint"}, FieldTypeRow{ftInteger, "ftInteger"},
    FieldTypeRow{ftWord, "ftWord"},         FieldTypeRow{ftBoolean, "ftBoolean"},
    FieldTypeRow{ftFloat, "ftFloat"},       FieldTypeRow{ftCurrency, "ftCurrency"},
    FieldTypeRow{ftBCD, "ftBCD"},           FieldTypeRow{ftDate, "ftDate"},
    FieldTypeRow{ftTime, "ftTime"},         FieldTypeRow{ftDateTime, "ftDateTime"},
    FieldTypeRow{ftBytes, "ftBytes"},       FieldTypeRow{ftVarBytes, "ftVarBytes"},
    FieldTypeRow{ftAutoInc, "ftAutoInc"},   FieldTypeRow{ftBlob, "ftBlob"},
    FieldTypeRow{ftMemo, "ftMemo"},         FieldTypeRow{ftGraphic, "ftGraphic"},
    FieldTypeRow{ftFmtMemo, "ftFmtMemo"},   FieldTypeRow{ftParadoxOle, "ftParadoxOle"},
    FieldTypeRow{ftDBaseOle, "ftDBaseOle"}, FieldTypeRow{ftTypedBinary, "ftTypedBinary"},
    FieldTypeRow{ftCursor, "ftCursor"},
};

static_assert(RowsFollowEnumerators(FieldTypeRows, &FieldTypeRow::type), "a field type row out of place");

// The name of a type ("ftInteger"); a number no enumerator has reads as ftUnknown.
constexpr std::string_view FieldTypeName(FieldType type) {
    return RowOf(FieldTypeRows, type).name;
}

// The type of a name, compared without case and without trimming; ftUnknown
// for any other text, the empty text included.
FieldType FieldTypeFromName(std::string_view text);

} // namespace velkar
