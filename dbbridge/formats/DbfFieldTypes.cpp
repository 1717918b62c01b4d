#include "dbbridge/formats/DbfFieldTypes.h"

#include "EngineError.h"
#include "EngineMessages.h"

namespace velkar {

namespace {

bool IsFoxPro(DbfFamily family) {
    return family == DbfFamily::FoxPro || family == DbfFamily::VisualFoxPro;
}

FieldDescription Sized(FieldType type, int size) {
    FieldDescription def;
    def.FieldType = type;
    def.FieldSize = std::uint16_t(size);
    return def;
}

FieldDescription Number(int width, int decimals) {
    FieldDescription def;
    if (decimals == 0)
        for (const auto& whole : DbfWholeNumbers)
            if (whole.width == width)
                return Sized(whole.fieldType, 0);
    def.FieldType = ftFloat;
    def.FieldSize = std::uint16_t(decimals);
    def.FieldPrecision = width;
    return def;
}

FieldDescription Typed(std::string_view table, const DbfColumn& c, DbfFamily family) {
    const bool binary = family == DbfFamily::VisualFoxPro && (c.flags & DbfBinaryColumn);
    switch (c.type) {
    case 'C':
        return Sized(binary ? ftBytes : ftString, DbfColumnWidth(c));
    case 'V':
        return Sized(binary ? ftVarBytes : ftString, c.length);
    case 'Q':
        return Sized(ftVarBytes, c.length);
    case 'N':
        return Number(c.length, c.decimals);
    case 'F':
        return FieldDescription{{}, ftFloat, std::uint16_t(c.decimals), c.length, false};
    case 'O': // dBASE 7 double
        return Sized(ftFloat, 0);
    case 'B': // FoxPro: double; dBASE: binary memo
        return Sized(IsFoxPro(family) ? ftFloat : ftBlob, 0);
    case 'I':
        return Sized(family == DbfFamily::VisualFoxPro && (c.flags & DbfAutoIncrement) == DbfAutoIncrement
                         ? ftAutoInc
                         : ftInteger,
                     0);
    case '+':
        return Sized(ftAutoInc, 0);
    case 'Y':
        return Sized(ftCurrency, 0);
    case 'L':
        return Sized(ftBoolean, 0);
    case 'D':
        return Sized(ftDate, 0);
    case 'T':
    case '@':
        return Sized(ftDateTime, 0);
    case 'M':
        return Sized(binary ? ftBlob : ftMemo, 0);
    case 'W':
        return Sized(ftBlob, 0);
    case 'G': // an OLE object: FoxPro's general field, dBASE's OLE field
        return Sized(IsFoxPro(family) ? ftBlob : ftDBaseOle, 0);
    case 'P':
        return Sized(ftGraphic, 0);
    default:
        break;
    }
    std::string letter(1, c.type);
    if (static_cast<unsigned char>(c.type) < 0x20 || static_cast<unsigned char>(c.type) >= 0x7F)
        letter = "byte " + std::to_string(static_cast<unsigned char>(c.type));
    throw EngineError(
        FieldMessage(table, c.name, "its type " + letter + " is not a field type of dBASE or FoxPro tables"));
}

} // namespace

bool IsDbfSystemColumn(const DbfColumn& column) {
    return column.type == '0' || (column.flags & DbfSystemColumn);
}

FieldDescription DescribeDbfColumn(std::string_view table, const DbfColumn& column, DbfFamily family) {
    FieldDescription def = Typed(table, column, family);
    def.FieldName = column.name;
    return def;
}

} // namespace velkar
