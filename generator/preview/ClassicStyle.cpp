#include "ClassicStyle.h"

#include <algorithm>
#include <cstring>

namespace velkar::preview {

void Pixel(QPainter& p, int x, int y, const QColor& color) {
    p.fillRect(QRect(x, y, 1, 1), color);
}

void Frame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void RaisedBox(QPainter& p, const QRect& r, const QColor& face) {
    Frame(p, r, classic::Light, classic::DarkShadow);
    Frame(p, r.adjusted(1, 1, -1, -1), classic::Highlight, classic::Shadow);
    p.fillRect(r.adjusted(2, 2, -2, -2), face);
}

void SunkenBox(QPainter& p, const QRect& r, const QColor& background) {
    Frame(p, r, classic::Shadow, classic::Highlight);
    Frame(p, r.adjusted(1, 1, -1, -1), classic::DarkShadow, classic::Light);
    p.fillRect(r.adjusted(2, 2, -2, -2), background);
}

void DashedFrame(QPainter& p, const QRect& r, const QColor& color) {
    for (int x = r.left(); x <= r.right(); x += 4) {
        int w = std::min(2, r.right() - x + 1);
        p.fillRect(QRect(x, r.top(), w, 1), color);
        p.fillRect(QRect(x, r.bottom(), w, 1), color);
    }
    for (int y = r.top(); y <= r.bottom(); y += 4) {
        int h = std::min(2, r.bottom() - y + 1);
        p.fillRect(QRect(r.left(), y, 1, h), color);
        p.fillRect(QRect(r.right(), y, 1, h), color);
    }
}

void DrawPixelArt(QPainter& p, int x, int y, const PixelArt& art, const QColor& color) {
    for (int row = 0; row < art.height; ++row) {
        const char* line = art.rows[row];
        int length = int(std::strlen(line));
        // Runs of set pixels are filled at once.
        for (int col = 0; col < length;) {
            if (line[col] == '.' || line[col] == ' ') {
                ++col;
                continue;
            }
            int start = col;
            while (col < length && line[col] != '.' && line[col] != ' ')
                ++col;
            p.fillRect(QRect(x + start, y + row, col - start, 1), color);
        }
    }
}

void DrawPixelArtCentred(QPainter& p, const QRect& r, const PixelArt& art, const QColor& color) {
    DrawPixelArt(p, r.left() + (r.width() - art.width) / 2, r.top() + (r.height() - art.height) / 2, art,
                 color);
}

void DrawArrow(QPainter& p, const QRect& r, ArrowDirection direction, const QColor& color) {
    // Four rows of 7, 5, 3 and 1 pixels, turned as asked.
    constexpr int rows = 4;
    bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    int cx = r.left() + (r.width() - (vertical ? 7 : rows)) / 2;
    int cy = r.top() + (r.height() - (vertical ? rows : 7)) / 2;
    for (int i = 0; i < rows; ++i) {
        int step =
            (direction == ArrowDirection::Down || direction == ArrowDirection::Right) ? i : rows - 1 - i;
        if (vertical)
            p.fillRect(QRect(cx + step, cy + i, 7 - 2 * step, 1), color);
        else
            p.fillRect(QRect(cx + i, cy + step, 1, 7 - 2 * step), color);
    }
}

void ArrowButton(QPainter& p, const QRect& r, ArrowDirection direction) {
    RaisedBox(p, r);
    DrawArrow(p, r, direction);
}

void ScrollBar(QPainter& p, const QRect& r, Qt::Orientation orientation, int visible, int range) {
    p.fillRect(r, classic::Light);
    bool vertical = orientation == Qt::Vertical;
    int length = vertical ? r.height() : r.width();
    int button = std::min(kScrollBarSize, length / 2);
    QRect first =
        vertical ? QRect(r.left(), r.top(), r.width(), button) : QRect(r.left(), r.top(), button, r.height());
    QRect last = vertical ? QRect(r.left(), r.bottom() - button + 1, r.width(), button)
                          : QRect(r.right() - button + 1, r.top(), button, r.height());
    ArrowButton(p, first, vertical ? ArrowDirection::Up : ArrowDirection::Left);
    ArrowButton(p, last, vertical ? ArrowDirection::Down : ArrowDirection::Right);
    int track = length - 2 * button;
    if (track < 8 || range <= 0)
        return;
    int thumb = std::clamp(int(std::int64_t(track) * visible / range), 8, track);
    RaisedBox(p, vertical ? QRect(r.left(), r.top() + button, r.width(), thumb)
                          : QRect(r.left() + button, r.top(), thumb, r.height()));
}

} // namespace velkar::preview
