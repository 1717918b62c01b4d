#pragma once
#include <cstddef>
#include <vector>

#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"
#include "TextWidth.h"

namespace velkar {

// What the measuring pass yields before anything is written.
struct LayoutMeasures {
    int ScrollRange = 0;       // the scroll box's vertical range
    int LabelColumnWidth = 20; // label column of the vertical layout, at most 190
    bool UsesRxLookup = false; // some included row's class contains "RX"
};

// Lays out the included rows without writing. Throws GeneratorError when an
// included row's Size is not a whole number, naming the row and the value.
LayoutMeasures MeasureFields(const GenerationRequest& request, const TextWidthFunction& textWidth);

// Where a label or a control sits inside the scroll box.
struct FieldBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// One included row as the layout places it: its label and its control.
struct PlacedField {
    std::size_t index; // grid row - 1
    FieldBox label;
    FieldBox control;
};
// The included rows placed as MeasureFields measured them (any layout but
// horizontal is laid out vertically); every target writes these places.
std::vector<PlacedField> PlaceFields(const GenerationRequest& request, int labelColumnWidth,
                                     const TextWidthFunction& textWidth);
// Memo and image controls are drawn taller, and push what follows down.
bool IsTallControl(const GenerationRequest& request, const FieldRow& row);

// Writes a label object and a control object for each included row, placed
// as MeasureFields placed them; the lines sit inside the scroll box. Used for
// the horizontal and vertical layouts (any layout but horizontal is laid
// out vertically).
void WriteFieldObjects(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                       int labelColumnWidth, const TextWidthFunction& textWidth);

} // namespace velkar
