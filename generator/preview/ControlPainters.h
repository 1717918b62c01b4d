#pragma once
#include <string>
#include <vector>

#include <QPainter>
#include <QRect>

#include "FormObject.h"
#include "FormPreview.h"
#include "FormStyle.h"

namespace velkar::preview {

// What a painter gets for one control: the painter in form pixels, the
// control, its rectangle in the form, the font and colour it inherits, and
// where it leaves notes about what it could not draw.
struct PaintContext {
    QPainter& painter;
    const FormObject& object;
    QRect rect;
    ControlFont font;
    QColor parentColor;
    FontResolver& fonts;
    int pixelsPerInch;
    const PreviewOptions& options;
    std::vector<std::string>& notes;
};

// Draws one control inside ctx.rect. Containers draw their own face here;
// their children are drawn afterwards by the caller.
using ControlPainter = void (*)(PaintContext& ctx);

// How a class is drawn and whether it holds children.
struct ControlKindInfo {
    ControlPainter paint = nullptr; // null: not drawn (a non-visual component)
    bool container = false;
    bool graphic = false; // drawn on its parent before the windowed controls
    int defaultWidth = 0;
    int defaultHeight = 0;
};

// The kind of a class name (compared without regard to case). A class the
// preview does not know is drawn as a labelled outline when the form gives
// it a size, and skipped as non-visual otherwise.
ControlKindInfo KindOfClass(const std::string& className, bool hasSize);

// The area of a container where its children are aligned (Align = alTop...),
// relative to the container's top left.
QRect AlignArea(const FormObject& container, const QSize& size);
// The visible area of a scroll box for its children, relative to its top
// left: inside its border, less its scroll bars.
QRect ScrollBoxClientArea(const FormObject& box, const QSize& size);

// Text helpers shared by the painters.
void DrawText(PaintContext& ctx, const QRect& r, int flags, const std::string& utf8);
void DrawText(PaintContext& ctx, const QRect& r, int flags, const std::string& utf8, const ControlFont& font);

// Painters kept in their own files.
void PaintDBGrid(PaintContext& ctx);
void PaintNavigator(PaintContext& ctx);
void PaintBitButton(PaintContext& ctx);

} // namespace velkar::preview
