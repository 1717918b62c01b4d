/*
 * Draws the controls of a form preview one at a time and ties the known class names to a painter,
 * a default size and a container flag. The caller gets that entry from KindOfClass and runs its
 * painter with a PaintContext; the painter draws the background or box first and then puts the
 * text on it through DrawText. AlignArea and ScrollBoxClientArea work out where children go from
 * the same properties and insets that the panel and scroll box painters draw with, so both sides
 * must change together.
 */
#include "ControlPainters.h"

#include <array>

#include "ClassicStyle.h"
#include "platform/Win1251.h"

namespace velkar::preview {

// Empty text or an empty rectangle draws nothing, so callers may pass a rectangle that their
// insets have turned inside out. The painter's clip, font and pen are put back at the end.
void DrawText(PaintContext& ctx, const QRect& r, int flags, const std::string& utf8,
              const ControlFont& font) {
    if (utf8.empty() || r.width() <= 0 || r.height() <= 0)
        return;
    QPainter& p = ctx.painter;
    p.save();
    // Intersecting keeps the clip the caller has already set; replacing it would let the text of a
    // half hidden control show outside its parent.
    p.setClipRect(r, Qt::IntersectClip);
    p.setFont(font.font);
    p.setPen(font.color);
    p.drawText(r, flags, QString::fromStdString(utf8));
    p.restore();
}

void DrawText(PaintContext& ctx, const QRect& r, int flags, const std::string& utf8) {
    DrawText(ctx, r, flags, utf8, ctx.font);
}

namespace {

constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

bool IsNone(const FormObject& o, const char* property, const char* fallback) {
    return o.Text(property, fallback) == "bvNone";
}

QColor OwnColor(const PaintContext& ctx, const QColor& fallback) {
    return ColorOf(ctx.object.Find("Color"), fallback);
}

void PaintLabel(PaintContext& ctx) {
    const FormObject& o = ctx.object;
    // A label fills its background only when the form gives it a colour of its own and it is not
    // transparent; otherwise what its parent has drawn stays visible behind the text.
    if (!o.Boolean("Transparent", false) && o.Find("Color"))
        ctx.painter.fillRect(ctx.rect, OwnColor(ctx, ctx.parentColor));
    std::string alignment = o.Text("Alignment", "taLeftJustify");
    int flags = alignment == "taRightJustify" ? Qt::AlignRight
                : alignment == "taCenter"     ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
    std::string layout = o.Text("Layout", "tlTop");
    flags |= layout == "tlCenter" ? Qt::AlignVCenter : layout == "tlBottom" ? Qt::AlignBottom : Qt::AlignTop;
    flags |= o.Boolean("WordWrap", false) ? Qt::TextWordWrap : Qt::TextSingleLine;
    // With this flag "&Name" shows as Name with the N underlined; without it the ampersand is
    // drawn as it stands.
    if (o.Boolean("ShowAccelChar", true))
        flags |= Qt::TextShowMnemonic;
    DrawText(ctx, ctx.rect, flags, o.Text("Caption"));
}

// Panels: the outer bevel, the border, the inner bevel, the caption.
void PaintPanel(PaintContext& ctx) {
    const FormObject& o = ctx.object;
    QPainter& p = ctx.painter;
    QRect r = ctx.rect;
    p.fillRect(r, OwnColor(ctx, classic::Face));
    // A width of 0 or less becomes 1 and a huge one 32, which bounds the line by line loop below.
    int bevel = std::clamp(o.Integer("BevelWidth").value_or(1), 1, 32);
    // Draws one bevel and moves r inwards by a pixel for each line, so the calls must go from the
    // outside in. With BevelWidth 2, BorderWidth 3 and both bevels on, the caption keeps 2 + 3 + 2
    // = 7 pixels from each edge.
    auto drawBevel = [&](const char* property, const char* fallback) {
        std::string kind = o.Text(property, fallback);
        if (kind == "bvNone")
            return;
        bool raised = kind != "bvLowered";
        for (int i = 0; i < bevel; ++i, r.adjust(1, 1, -1, -1))
            Frame(p, r, raised ? classic::Highlight : classic::Shadow,
                  raised ? classic::Shadow : classic::Highlight);
    };
    drawBevel("BevelOuter", "bvRaised");
    int border = std::clamp(o.Integer("BorderWidth").value_or(0), 0, 1000);
    r.adjust(border, border, -border, -border);
    drawBevel("BevelInner", "bvNone");
    std::string alignment = o.Text("Alignment", "taCenter");
    int flags = (alignment == "taLeftJustify"    ? Qt::AlignLeft
                 : alignment == "taRightJustify" ? Qt::AlignRight
                                                 : Qt::AlignHCenter) |
                Qt::AlignVCenter | Qt::TextSingleLine;
    DrawText(ctx, r, flags, o.Text("Caption"));
}

// A missing BorderStyle counts as bsSingle. The scroll box painter, ScrollBoxClientArea and
// EditBox ask here, and where the answer is yes they keep two pixels free for the border.
bool HasSingleBorder(const FormObject& o) {
    return o.Text("BorderStyle", "bsSingle") == "bsSingle";
}

void PaintScrollBox(PaintContext& ctx) {
    const FormObject& o = ctx.object;
    QPainter& p = ctx.painter;
    if (HasSingleBorder(o))
        SunkenBox(p, ctx.rect, OwnColor(ctx, classic::Face));
    else
        p.fillRect(ctx.rect, OwnColor(ctx, classic::Face));
    // The client area comes back relative to the box and is moved to form pixels. Whether a bar is
    // drawn is then read from the room missing between client and inner, so the bars follow the
    // area that the children get.
    QRect client = ScrollBoxClientArea(o, ctx.rect.size()).translated(ctx.rect.topLeft());
    int vRange = o.Integer("VertScrollBar.Range").value_or(0);
    int hRange = o.Integer("HorzScrollBar.Range").value_or(0);
    QRect inner = HasSingleBorder(o) ? ctx.rect.adjusted(2, 2, -2, -2) : ctx.rect;
    // QRect::right() is the last pixel inside, so the bar starts one further on. It is as high as
    // the client area and thus stops above a horizontal bar.
    if (client.right() < inner.right())
        ScrollBar(p, QRect(client.right() + 1, inner.top(), kScrollBarSize, client.height()), Qt::Vertical,
                  client.height(), vRange);
    if (client.bottom() < inner.bottom())
        ScrollBar(p, QRect(inner.left(), client.bottom() + 1, client.width(), kScrollBarSize), Qt::Horizontal,
                  client.width(), hRange);
    // Two bars leave a square at the lower right that neither of them covers.
    if (client.right() < inner.right() && client.bottom() < inner.bottom())
        p.fillRect(QRect(client.right() + 1, client.bottom() + 1, kScrollBarSize, kScrollBarSize),
                   classic::Face);
}

// The edit box of edit-like controls: sunken, white, unless bsNone.
QRect EditBox(PaintContext& ctx) {
    QColor background = OwnColor(ctx, classic::Window);
    if (!HasSingleBorder(ctx.object)) {
        ctx.painter.fillRect(ctx.rect, background);
        // Without a border one pixel is still kept free on each side, so the text does not touch
        // the edge.
        return ctx.rect.adjusted(1, 1, -1, -1);
    }
    SunkenBox(ctx.painter, ctx.rect, background);
    return ctx.rect.adjusted(2, 2, -2, -2);
}

// Data-aware controls show the field they edit.
std::string ShownText(const FormObject& o) {
    // The field name wins as soon as the property is there, even over a filled Text; if it is
    // empty, no text is drawn.
    if (o.Find("DataField"))
        return o.Text("DataField");
    return o.Text("Text");
}

void PaintEdit(PaintContext& ctx) {
    QRect inner = EditBox(ctx);
    DrawText(ctx, inner.adjusted(1, 0, -1, 0), kLeftMiddle, ShownText(ctx.object));
}

void PaintMemo(PaintContext& ctx) {
    QRect inner = EditBox(ctx);
    std::string bars = ctx.object.Text("ScrollBars", "ssNone");
    if (bars == "ssVertical" || bars == "ssBoth") {
        // The last two arguments are the visible length and the range, as in PaintScrollBox; equal
        // values mean that the whole range is in view.
        ScrollBar(ctx.painter,
                  QRect(inner.right() - kScrollBarSize + 1, inner.top(), kScrollBarSize, inner.height()),
                  Qt::Vertical, 1, 1);
        // The text area shrinks only after the bar is placed, because the bar is measured from the
        // old right edge.
        inner.setRight(inner.right() - kScrollBarSize);
    }
    DrawText(ctx, inner.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
             ShownText(ctx.object));
}

void PaintImage(PaintContext& ctx) {
    QRect inner = EditBox(ctx);
    // A copy, so that the grey stays out of the font in the context.
    ControlFont grey = ctx.font;
    grey.color = classic::GrayText;
    DrawText(ctx, inner, Qt::AlignCenter | Qt::TextSingleLine, ShownText(ctx.object), grey);
}

// A box with a button at its right end; returns the text area.
QRect BoxWithButton(PaintContext& ctx, int buttonWidth, void (*drawButton)(QPainter&, const QRect&)) {
    QRect inner = EditBox(ctx);
    // A box narrower than the button gives all its width to the button; the text area then gets a
    // width of -2 and DrawText skips it. In a bordered date edit 121 wide the inside is 117, the
    // button 20 and the text 117 - 20 - 2 = 95, with a free pixel on both sides of the text.
    int width = std::min(buttonWidth, inner.width());
    QRect button(inner.right() - width + 1, inner.top(), width, inner.height());
    drawButton(ctx.painter, button);
    return QRect(inner.left() + 1, inner.top(), inner.width() - width - 2, inner.height());
}

void DropDownButton(QPainter& p, const QRect& r) {
    ArrowButton(p, r, ArrowDirection::Down);
}

void PaintCombo(PaintContext& ctx) {
    QRect text = BoxWithButton(ctx, kScrollBarSize, DropDownButton);
    DrawText(ctx, text, kLeftMiddle, ShownText(ctx.object));
}

constexpr const char* kCalendarRows[] = {
    "xxxxxxxxxxx", "xxxxxxxxxxx", "x.........x", "x.x.x.x.x.x", "x.........x",
    "x.x.x.x.x.x", "x.........x", "x.x.x.x.x.x", "x.........x", "xxxxxxxxxxx",
};
// Width and height come first and must match the rows above, since nothing here compares them.
constexpr PixelArt kCalendar{11, 10, kCalendarRows};

void CalendarButton(QPainter& p, const QRect& r) {
    RaisedBox(p, r);
    DrawPixelArtCentred(p, r, kCalendar, classic::WindowText);
}

void PaintDateEdit(PaintContext& ctx) {
    QRect text = BoxWithButton(ctx, 20, CalendarButton);
    DrawText(ctx, text, kLeftMiddle, ShownText(ctx.object));
}

constexpr const char* kCheckRows[] = {
    "......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x....",
};
constexpr PixelArt kCheck{7, 7, kCheckRows};

void PaintCheckBox(PaintContext& ctx) {
    const FormObject& o = ctx.object;
    QPainter& p = ctx.painter;
    constexpr int box = 13;
    // Alignment names the side the caption is on, so taLeftJustify puts the box at the right end.
    bool boxRight = o.Text("Alignment", "taRightJustify") == "taLeftJustify";
    // Centres the box: in a control 17 high it starts (17 - 13) / 2 = 2 pixels down.
    int top = ctx.rect.top() + (ctx.rect.height() - box) / 2;
    QRect square(boxRight ? ctx.rect.right() - box + 1 : ctx.rect.left(), top, box, box);
    SunkenBox(p, square);
    if (o.Boolean("Checked", false) || o.Text("State") == "cbChecked")
        DrawPixelArtCentred(p, square, kCheck, classic::WindowText);
    // Four pixels stay free between box and caption, so a control 97 wide leaves 97 - 17 = 80 for
    // the caption.
    QRect text = boxRight ? ctx.rect.adjusted(0, 0, -(box + 4), 0) : ctx.rect.adjusted(box + 4, 0, 0, 0);
    DrawText(ctx, text, kLeftMiddle | Qt::TextShowMnemonic, o.Text("Caption"));
}

void PaintButton(PaintContext& ctx) {
    RaisedBox(ctx.painter, ctx.rect);
    DrawText(ctx, ctx.rect.adjusted(2, 2, -2, -2),
             Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, ctx.object.Text("Caption"));
}

// A class the preview does not know: its outline and its name and class.
void PaintUnknown(PaintContext& ctx) {
    DashedFrame(ctx.painter, ctx.rect, classic::Shadow);
    ControlFont grey = ctx.font;
    grey.color = classic::Shadow;
    // A control without a name shows its class alone; otherwise the label reads like "Gauge1:
    // TGauge".
    std::string label =
        ctx.object.name.empty() ? ctx.object.className : ctx.object.name + ": " + ctx.object.className;
    DrawText(ctx, ctx.rect.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label,
             grey);
}

// KindOfClass turns only the name it is asked for into upper case, so an entry with a small letter
// in it would never match.
struct ClassEntry {
    const char* name; // upper case
    ControlKindInfo info;
};

constexpr ControlKindInfo Visual(ControlPainter paint, int width, int height, bool container = false,
                                 bool graphic = false) {
    return {paint, container, graphic, width, height};
}
// The null painter makes the renderer leave the component out, and its children with it.
constexpr ControlKindInfo kNonVisual{};

// Every class the generator writes, and the standard ones a user is likely
// to type into the field grid that look the same.
const std::array<ClassEntry, 37> kClasses = {{
    {"TLABEL", Visual(PaintLabel, 65, 13, false, true)},
    {"TDBTEXT", Visual(PaintLabel, 65, 17, false, true)},
    {"TPANEL", Visual(PaintPanel, 185, 41, true)},
    {"TSCROLLBOX", Visual(PaintScrollBox, 185, 41, true)},
    {"TEDIT", Visual(PaintEdit, 121, 21)},
    {"TDBEDIT", Visual(PaintEdit, 121, 21)},
    {"TMEMO", Visual(PaintMemo, 185, 89)},
    {"TDBMEMO", Visual(PaintMemo, 185, 89)},
    {"TDBIMAGE", Visual(PaintImage, 105, 105)},
    {"TCOMBOBOX", Visual(PaintCombo, 145, 21)},
    {"TDBCOMBOBOX", Visual(PaintCombo, 145, 21)},
    {"TDBLOOKUPCOMBOBOX", Visual(PaintCombo, 145, 21)},
    {"TDBLOOKUPCOMBO", Visual(PaintCombo, 145, 21)},
    {"TRXDBLOOKUPCOMBO", Visual(PaintCombo, 145, 21)},
    {"TDBDATEEDIT", Visual(PaintDateEdit, 121, 21)},
    {"TCHECKBOX", Visual(PaintCheckBox, 97, 17)},
    {"TDBCHECKBOX", Visual(PaintCheckBox, 97, 17)},
    {"TBUTTON", Visual(PaintButton, 75, 25)},
    {"TBITBTN", Visual(PaintBitButton, 75, 25)},
    {"TDBNAVIGATOR", Visual(PaintNavigator, 240, 25)},
    {"TDBGRID", Visual(PaintDBGrid, 320, 120)},
    {"TTABLE", kNonVisual},
    {"TQUERY", kNonVisual},
    {"TDATASOURCE", kNonVisual},
    {"TDATABASE", kNonVisual},
    {"TSTOREDPROC", kNonVisual},
    {"TUPDATESQL", kNonVisual},
    {"TPFIBDATABASE", kNonVisual},
    {"TPFIBTRANSACTION", kNonVisual},
    {"TPFIBDATASET", kNonVisual},
    {"TPFIBQUERY", kNonVisual},
    {"TIBDATABASE", kNonVisual},
    {"TIBTRANSACTION", kNonVisual},
    {"TIBQUERY", kNonVisual},
    {"TIBDATASET", kNonVisual},
    {"TIBTABLE", kNonVisual},
    {"TIBUPDATESQL", kNonVisual},
}};

} // namespace

ControlKindInfo KindOfClass(const std::string& className, bool hasSize) {
    // A listed class is found whether or not the form gives a size, so a TTable with Width and
    // Height still stays undrawn.
    std::string upper = UpperCase1251(className);
    for (const ClassEntry& entry : kClasses)
        if (upper == entry.name)
            return entry.info;
    // The size is the only hint that an unlisted class is visual. When it is there, the renderer
    // takes it from the form, so the entry below needs no default size.
    if (!hasSize)
        return kNonVisual;
    // Unknown visual classes may hold children of their own.
    return Visual(PaintUnknown, 0, 0, true);
}

QRect AlignArea(const FormObject& container, const QSize& size) {
    QRect area(QPoint(0, 0), size);
    std::string upper = UpperCase1251(container.className);
    if (upper == "TPANEL") {
        // Same limits and fallbacks as in PaintPanel, so aligned children start right inside the
        // drawn bevels. A 185 x 41 panel with none of these properties has an outer bevel of 1 and
        // leaves 183 x 39 at (1, 1).
        int bevel = std::clamp(container.Integer("BevelWidth").value_or(1), 1, 32);
        int inset = std::clamp(container.Integer("BorderWidth").value_or(0), 0, 1000);
        if (!IsNone(container, "BevelOuter", "bvRaised"))
            inset += bevel;
        if (!IsNone(container, "BevelInner", "bvNone"))
            inset += bevel;
        return area.adjusted(inset, inset, -inset, -inset);
    }
    if (upper == "TSCROLLBOX")
        return ScrollBoxClientArea(container, size);
    return area;
}

QRect ScrollBoxClientArea(const FormObject& box, const QSize& size) {
    QRect area(QPoint(0, 0), size);
    if (HasSingleBorder(box))
        area.adjust(2, 2, -2, -2);
    // A bar shows when its range is more than the box can show; the other
    // bar then takes room too, which may make it show in turn.
    auto shows = [&](const char* prefix, int room) {
        std::string p(prefix);
        // A bar hidden by its Visible property takes no room whatever its range, and a missing
        // range counts as 0.
        return box.Boolean(p + ".Visible", true) && box.Integer(p + ".Range").value_or(0) > room;
    };
    bool vertical = shows("VertScrollBar", area.height());
    // A bordered 100 x 100 box has 96 x 96 inside. A vertical range of 200 shows that bar, and a
    // horizontal range of 96, which would just fit on its own, then shows its bar too.
    bool horizontal = shows("HorzScrollBar", area.width() - (vertical ? kScrollBarSize : 0));
    // Only a horizontal bar without a vertical one calls for a second look. No third is needed: if
    // the vertical bar now appears, the horizontal one is already there.
    if (horizontal && !vertical)
        vertical = shows("VertScrollBar", area.height() - kScrollBarSize);
    if (vertical)
        area.setRight(area.right() - kScrollBarSize);
    if (horizontal)
        area.setBottom(area.bottom() - kScrollBarSize);
    return area;
}

} // namespace velkar::preview
