#pragma once
#include <QPixmap>

// The window's pictures, drawn in code.

// A green check mark with a black outline and a grey shadow, 16 x 16, on a
// transparent background (white is the transparent colour).
QPixmap CheckMarkPicture();
// Miniature forms of the three field layouts: labels above their edit
// boxes, labels at the left of them, a navigator above a data grid.
QPixmap TopLabelsPicture();  // 82 x 64
QPixmap LeftLabelsPicture(); // 82 x 64
QPixmap GridLabelsPicture(); // 82 x 63
