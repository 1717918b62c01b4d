// Bit buttons: the raised face with the glyph bitmap of the form and the caption.
#include <algorithm>

#include <QFontMetrics>
#include <QImage>

#include "ClassicStyle.h"
#include "ControlPainters.h"

namespace velkar::preview {

namespace {

constexpr int kSpacing = 4; // between glyph and caption

// The glyph bitmap of Glyph.Data: a 32-bit length, then a bitmap file.
// Null when the data is not a readable bitmap.
QImage DecodeGlyph(const std::string& data) {
    if (data.size() < 4)
        return {};
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t(static_cast<unsigned char>(data[std::size_t(i)])) << (8 * i);
    if (length > data.size() - 4)
        return {};
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(data.data() + 4), int(length), "BMP"))
        return {};
    return image;
}

// The first (enabled) glyph of NumGlyphs side by side, with the colour of
// its bottom-left pixel made transparent, as the platform draws it.
QImage EnabledGlyph(const QImage& image, int numGlyphs) {
    int count = std::clamp(numGlyphs, 1, 4);
    int width = image.width() / count;
    if (width <= 0)
        return {};
    QImage glyph = image.copy(0, 0, width, image.height()).convertToFormat(QImage::Format_ARGB32);
    QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) == transparent)
                glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
    return glyph;
}

QImage GlyphOf(PaintContext& ctx) {
    const FormValue* data = ctx.object.Find("Glyph.Data");
    if (!data)
        return {};
    QImage image = data->kind == FormValue::Kind::Binary ? DecodeGlyph(data->text) : QImage();
    if (image.isNull()) {
        ctx.notes.push_back(ctx.object.name + ": the glyph is not a readable bitmap; drawn without it.");
        return {};
    }
    return EnabledGlyph(image, ctx.object.Integer("NumGlyphs").value_or(1));
}

} // namespace

void PaintBitButton(PaintContext& ctx) {
    QPainter& p = ctx.painter;
    const QRect& r = ctx.rect;
    RaisedBox(p, r);
    QImage glyph = GlyphOf(ctx);
    QString caption = QString::fromStdString(ctx.object.Text("Caption"));
    QFontMetrics metrics(ctx.font.font);
    int textWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(QString(caption).remove('&'));
    int glyphWidth = glyph.isNull() ? 0 : glyph.width();
    int gap = glyphWidth > 0 && textWidth > 0 ? kSpacing : 0;
    // Glyph left of the caption, the two centred together.
    int x = r.left() + (r.width() - (glyphWidth + gap + textWidth)) / 2;
    p.save();
    p.setClipRect(r.adjusted(2, 2, -2, -2), Qt::IntersectClip);
    if (!glyph.isNull())
        p.drawImage(QPoint(x, r.top() + (r.height() - glyph.height()) / 2), glyph);
    p.restore();
    QRect text(x + glyphWidth + gap, r.top() + 2, std::max(textWidth + 2, 1), r.height() - 4);
    DrawText(ctx, text.intersected(r.adjusted(2, 2, -2, -2)),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
             caption.toStdString());
}

} // namespace velkar::preview
