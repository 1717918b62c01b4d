#pragma once
#include <QColor>
#include <QPainter>
#include <QRect>

namespace velkar::preview {

// The colours of the classic desktop look the generated forms were made for.
namespace classic {
inline const QColor Face{0xC0, 0xC0, 0xC0};
inline const QColor Light{0xDF, 0xDF, 0xDF};
inline const QColor Highlight{0xFF, 0xFF, 0xFF};
inline const QColor Shadow{0x80, 0x80, 0x80};
inline const QColor DarkShadow{0x00, 0x00, 0x00};
inline const QColor Window{0xFF, 0xFF, 0xFF};
inline const QColor WindowText{0x00, 0x00, 0x00};
inline const QColor ActiveCaption{0x00, 0x00, 0x80};
inline const QColor CaptionGradient{0x10, 0x84, 0xD0};
inline const QColor CaptionText{0xFF, 0xFF, 0xFF};
inline const QColor GrayText{0x80, 0x80, 0x80};
} // namespace classic

// Every line is a one-pixel filled rectangle, so a scaled painter draws it
// as a crisp block of scale x scale device pixels.
void Pixel(QPainter& p, int x, int y, const QColor& color);
// A one-pixel frame: top and left in topLeft, bottom and right in bottomRight.
void Frame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
// The two-pixel raised edge of a push button or a window, then the face.
void RaisedBox(QPainter& p, const QRect& r, const QColor& face = classic::Face);
// The two-pixel sunken edge of an edit box, then its background.
void SunkenBox(QPainter& p, const QRect& r, const QColor& background = classic::Window);
// A dashed one-pixel outline.
void DashedFrame(QPainter& p, const QRect& r, const QColor& color);

// A tiny picture given as rows of characters: '.' or ' ' is left alone,
// any other character is a pixel of the colour given for it.
struct PixelArt {
    int width;
    int height;
    const char* const* rows;
};
void DrawPixelArt(QPainter& p, int x, int y, const PixelArt& art, const QColor& color);
// Centred in r.
void DrawPixelArtCentred(QPainter& p, const QRect& r, const PixelArt& art, const QColor& color);

// The small black triangle of drop-down and scroll buttons.
enum class ArrowDirection { Up, Down, Left, Right };
void DrawArrow(QPainter& p, const QRect& r, ArrowDirection direction,
               const QColor& color = classic::WindowText);
// A raised button with an arrow: the drop-down button of combo boxes and
// the ends of scroll bars.
void ArrowButton(QPainter& p, const QRect& r, ArrowDirection direction);
// A classic scroll bar filling r, thumb at the start; visible and range give
// the thumb's share of the track.
void ScrollBar(QPainter& p, const QRect& r, Qt::Orientation orientation, int visible, int range);

inline constexpr int kScrollBarSize = 16;

} // namespace velkar::preview
