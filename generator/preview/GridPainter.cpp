// The DB grid: title row, indicator column and the first (current) row.
#include <algorithm>

#include <QFontMetrics>

#include "ClassicStyle.h"
#include "ControlPainters.h"

namespace velkar::preview {

namespace {

constexpr int kIndicatorWidth = 11;
constexpr int kDefaultColumnWidth = 64;
const QColor kGridLine{0xC0, 0xC0, 0xC0};

struct Column {
    std::string title;
    int width;
};

// The grid's own Columns, else the columns the caller knows for it, else
// one empty column, as a grid shows before its dataset is open.
std::vector<Column> ColumnsOf(const PaintContext& ctx, const QFontMetrics& body, const QFontMetrics& title) {
    std::vector<Column> columns;
    const FormObject& o = ctx.object;
    // A Columns collection settles the matter even when it is empty: the grid then gets no columns
    // at all, and the caller's hints are not looked at.
    if (const FormValue* own = o.Find("Columns"); own && own->kind == FormValue::Kind::Collection) {
        for (const FormProperties& item : own->collection) {
            auto text = [&](const char* name) {
                auto it = item.find(name);
                return it != item.end() && it->second.kind == FormValue::Kind::Text ? it->second.text
                                                                                    : std::string();
            };
            // The heading falls back to the field name when the caption is missing, empty or not a
            // text.
            std::string caption = text("Title.Caption");
            if (caption.empty())
                caption = text("FieldName");
            auto width = item.find("Width");
            // A width that is missing or not an integer becomes 64; others are held to 0 to 4096,
            // which also makes the narrowing to int lossless.
            int w = width != item.end() && width->second.kind == FormValue::Kind::Integer
                        ? int(std::clamp<std::int64_t>(width->second.integer, 0, 4096))
                        : kDefaultColumnWidth;
            columns.push_back({caption, w});
        }
        return columns;
    }
    auto hints = ctx.options.gridColumns.find(o.name);
    if (hints == ctx.options.gridColumns.end()) {
        columns.push_back({"", kDefaultColumnWidth});
        return columns;
    }
    for (const GridColumnHint& hint : hints->second) {
        // Wide enough for the longer of data and title, plus 4 pixels. With a digit 7 pixels wide,
        // a display width of 10 gives 70; a title of 40 pixels then leaves the column at 74, a
        // title of 90 makes it 94.
        int chars = std::clamp(hint.displayWidth, 1, 255);
        int dataWidth = chars * body.horizontalAdvance('0');
        int titleWidth = title.horizontalAdvance(QString::fromStdString(hint.title));
        columns.push_back({hint.title, std::max(dataWidth, titleWidth) + 4});
    }
    return columns;
}

void TitleCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell, classic::Face);
    Frame(p, cell, classic::Highlight, classic::Shadow);
}

} // namespace

void PaintDBGrid(PaintContext& ctx) {
    QPainter& p = ctx.painter;
    const FormObject& o = ctx.object;
    QRect inner = ctx.rect;
    QColor background = ColorOf(o.Find("Color"), classic::Window);
    if (o.Text("BorderStyle", "bsSingle") == "bsSingle") {
        SunkenBox(p, inner, background);
        // Leaves out the two-pixel sunken edge, so that the cells do not paint over it.
        inner.adjust(2, 2, -2, -2);
    } else {
        p.fillRect(inner, background);
    }
    // TitleFont is laid over the grid's own font, so a title without such properties looks like
    // the body text.
    ControlFont titleFont = FontOf(o, "TitleFont", ctx.font, ctx.fonts, ctx.pixelsPerInch);
    QFontMetrics body(ctx.font.font);
    QFontMetrics title(titleFont.font);
    int titleHeight = title.height() + 4;
    int rowHeight = body.height() + 3;

    p.save();
    // Columns may run past the right edge, and the clip cuts them there. Intersecting keeps a clip
    // the painter already has, and the restore at the end brings that one back.
    p.setClipRect(inner, Qt::IntersectClip);
    // Indicator column, the current row's arrow in it.
    TitleCell(p, QRect(inner.left(), inner.top(), kIndicatorWidth, titleHeight));
    QRect indicator(inner.left(), inner.top() + titleHeight, kIndicatorWidth, rowHeight);
    TitleCell(p, indicator);
    DrawArrow(p, indicator, ArrowDirection::Right);
    int x = inner.left() + kIndicatorWidth;
    for (const Column& column : ColumnsOf(ctx, body, title)) {
        // QRect::right() is the last pixel inside, so a column starting there is still drawn, and
        // the first one beyond it ends the loop.
        if (x > inner.right())
            break;
        // Each column takes one pixel more than its width, for the grid line at its right. A
        // column of 64 at x = 20 has its line at 84, and the next one starts at 85.
        QRect head(x, inner.top(), column.width + 1, titleHeight);
        TitleCell(p, head);
        DrawText(ctx, head.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 column.title, titleFont);
        // The lines that close the first row's cell.
        p.fillRect(QRect(x + column.width, inner.top() + titleHeight, 1, rowHeight), kGridLine);
        p.fillRect(QRect(x, inner.top() + titleHeight + rowHeight - 1, column.width + 1, 1), kGridLine);
        x += column.width + 1;
    }
    p.restore();
}

} // namespace velkar::preview
