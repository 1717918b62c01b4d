#include "FieldLayout.h"

#include <algorithm>
#include <cstdint>

#include "FormTextQuoting.h"
#include "GeneratorError.h"
#include "LookupControls.h"
#include "RecordEditFields.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

constexpr int AvailableWidth = 380;
constexpr int MaxControlWidth = AvailableWidth - 12;
constexpr int MaxLabelColumnWidth = AvailableWidth / 2;
constexpr int HorizontalRowHeight = 44;
constexpr int VerticalRowHeight = 24;
constexpr int TallControlGrowth = 20;

// The Size cell as a whole number (SizeCellNumber), or an error naming the row.
std::int64_t SizeOf(const FieldRow& row, std::size_t index) {
    const std::string& text = row[colSize];
    std::optional<std::int32_t> value = SizeCellNumber(text);
    if (!value)
        throw GeneratorError("Field row " + std::to_string(index + 1) + " (" + Win1251ToUtf8(row[colName]) +
                             "): Size '" + Win1251ToUtf8(text) + "' is not a whole number");
    return *value;
}

// The class is written as it stands into the unit and the form text, so it
// must be an identifier there.
void CheckControlClass(const FieldRow& row, std::size_t index) {
    if (!IsIdentifier(row[colEdit]))
        throw GeneratorError("Field row " + std::to_string(index + 1) + " (" + Win1251ToUtf8(row[colName]) +
                             "): control class '" + Win1251ToUtf8(row[colEdit]) + "' is not an identifier");
}

// Size x 8 + 10 pixels (a Size of 0 counts as 10), or the label's width when
// that is larger. 64 bits, so no Size of the 32-bit range overflows.
std::int64_t ControlWidthOf(const FieldRow& row, std::size_t index, const TextWidthFunction& textWidth) {
    std::int64_t size = SizeOf(row, index);
    if (size == 0)
        size = 10;
    return std::max<std::int64_t>(size * 8 + 10, textWidth(row[colLabel]));
}

// The running position of both passes: rows of controls from left to right
// (horizontal) or one control per line (vertical).
class LayoutCursor {
public:
    explicit LayoutCursor(bool horizontal) : horizontal_(horizontal) {}

    // Starts a new row where one is due and returns the width the control
    // is placed with. The break test uses the uncapped width.
    int Place(std::int64_t controlWidth) {
        if (!horizontal_ && !first_) {
            top_ += VerticalRowHeight;
            left_ = 0;
        } else if (left_ + controlWidth > AvailableWidth && !first_) {
            top_ += HorizontalRowHeight;
            left_ = 0;
        }
        first_ = false;
        return int(std::min<std::int64_t>(controlWidth, MaxControlWidth));
    }

    // Memo and image controls push everything after them 20 pixels down at once.
    void Advance(int placedWidth, bool tall) {
        if (tall)
            top_ += TallControlGrowth;
        left_ += placedWidth + 12;
    }

    int ScrollRange() const { return top_ + (horizontal_ ? HorizontalRowHeight : VerticalRowHeight) + 12; }
    int Top() const { return top_; }
    int Left() const { return left_; }

private:
    bool horizontal_;
    bool first_ = true;
    int top_ = 8;
    int left_ = 0;
};

void WriteLabelObject(LineWriter& out, const FieldRow& row, const PlacedField& p, bool horizontal,
                      const std::string& controlName) {
    out.Line(6, "object " + LabelName(p.index) + ": TLabel");
    out.Line(8, "Top = " + std::to_string(p.label.top));
    out.Line(8, "Left = " + std::to_string(p.label.left));
    out.Line(8, "Width = " + std::to_string(p.label.width));
    if (!horizontal)
        out.Line(8, "Alignment = taRightJustify");
    out.Line(8, "Height = " + std::to_string(p.label.height));
    out.Line(8, "Caption = " + QuotedString(row[colLabel]));
    out.Line(8, "FocusControl = " + controlName);
    out.Line(6, "end");
}

// The lookup lines: key and display field from the lookup table's
// description where known, else the row's own field; the data source only
// when a lookup table was chosen (without one there is none to name).
void WriteLookupLines(LineWriter& out, const FieldRow& row, const GenerationRequest& request,
                      const GenerationNames& names) {
    const std::string& key = request.LookupKeyField.empty() ? row[colName] : request.LookupKeyField;
    const std::string& display =
        request.LookupDisplayField.empty() ? row[colName] : request.LookupDisplayField;
    out.Line(8, "LookupField = " + QuotedString(key));
    out.Line(8, "LookupDisplay = " + QuotedString(display));
    if (!request.LookupTableName.empty())
        out.Line(8, "LookupSource = " + names.LookupSourceName);
}

void WriteDataLines(LineWriter& out, const FieldRow& row, const GenerationRequest& request,
                    const GenerationNames& names) {
    if (IsLookupControl(row))
        WriteLookupLines(out, row, request, names);
    if (UpperCase1251(row[colEdit]) != "TEDIT") {
        out.Line(8, "DataField = " + QuotedString(row[colName]));
        out.Line(8, "DataSource = " + names.ModulePrefix + names.DatasourceName);
    }
}

void WriteControlObject(LineWriter& out, const FieldRow& row, const PlacedField& p,
                        const std::string& controlName, const GenerationRequest& request,
                        const GenerationNames& names) {
    out.Line(6, "object " + controlName + ": " + FieldControlClass(request, row));
    out.Line(8, "Left = " + std::to_string(p.control.left));
    out.Line(8, "Top = " + std::to_string(p.control.top));
    out.Line(8, "Width = " + std::to_string(p.control.width));
    out.Line(8, "Height = " + std::to_string(p.control.height));
    WriteDataLines(out, row, request, names);
    if (IsReadOnlyBinaryEdit(request, row))
        out.Line(8, "ReadOnly = True");
    out.Line(8, "TabOrder = " + std::to_string(p.index));
    out.Line(6, "end");
}

} // namespace

LayoutMeasures MeasureFields(const GenerationRequest& request, const TextWidthFunction& textWidth) {
    LayoutMeasures m;
    LayoutCursor cursor(request.FieldLayout == flHorizontal);
    const FieldRows& rows = request.FieldRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Included())
            continue;
        CheckControlClass(rows[i], i);
        m.LabelColumnWidth = std::max(m.LabelColumnWidth, textWidth(rows[i][colLabel]));
        if (UpperCase1251(rows[i][colEdit]).find("RX") != std::string::npos)
            m.UsesRxLookup = true;
        int width = cursor.Place(ControlWidthOf(rows[i], i, textWidth));
        cursor.Advance(width, IsTallControl(request, rows[i]));
    }
    m.ScrollRange = cursor.ScrollRange();
    m.LabelColumnWidth = std::min(m.LabelColumnWidth, MaxLabelColumnWidth);
    return m;
}

bool IsTallControl(const GenerationRequest& request, const FieldRow& row) {
    std::string edit = UpperCase1251(FieldControlClass(request, row));
    return edit == "TDBIMAGE" || edit == "TDBMEMO" || edit == "TMEMO";
}

std::vector<PlacedField> PlaceFields(const GenerationRequest& request, int labelColumnWidth,
                                     const TextWidthFunction& textWidth) {
    bool horizontal = request.FieldLayout == flHorizontal;
    LayoutCursor cursor(horizontal);
    const FieldRows& rows = request.FieldRows;
    std::vector<PlacedField> placed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Included())
            continue;
        int width = cursor.Place(ControlWidthOf(rows[i], i, textWidth));
        const int top = cursor.Top();
        const int left = cursor.Left();
        PlacedField p{i, {}, {}};
        p.label = {left + (horizontal ? 6 : 12), top + 6, horizontal ? width : labelColumnWidth, 13};
        p.control = {horizontal ? left + 6 : labelColumnWidth + 18, top + (horizontal ? 24 : 6), width,
                     IsTallControl(request, rows[i]) ? 41 : 21};
        placed.push_back(p);
        cursor.Advance(width, IsTallControl(request, rows[i]));
    }
    return placed;
}

void WriteFieldObjects(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                       int labelColumnWidth, const TextWidthFunction& textWidth) {
    bool horizontal = request.FieldLayout == flHorizontal;
    const FieldRows& rows = request.FieldRows;
    const std::vector<std::string> controlNames = UniqueControlNames(rows);
    for (const PlacedField& p : PlaceFields(request, labelColumnWidth, textWidth)) {
        WriteLabelObject(out, rows[p.index], p, horizontal, controlNames[p.index]);
        WriteControlObject(out, rows[p.index], p, controlNames[p.index], request, names);
    }
}

} // namespace velkar
