#pragma once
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

// Writes a label object and a control object for each included row, placed
// as MeasureFields placed them; the lines sit inside the scroll box. Used for
// the horizontal and vertical layouts (any layout but horizontal is laid
// out vertically).
void WriteFieldObjects(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                       int labelColumnWidth, const TextWidthFunction& textWidth);

} // namespace velkar
