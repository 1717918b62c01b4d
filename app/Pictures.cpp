#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Colours of a small form: a grey window with white edit boxes.
const QColor kFormFace(212, 208, 200);
const QColor kTitleBar(10, 36, 106);
const QColor kLabelInk(0, 0, 0);
const QColor kEditFace(255, 255, 255);
const QColor kEditBorder(128, 128, 128);

QPixmap Blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A window frame with a title bar; returns the client rectangle.
QRect DrawFormFrame(QPainter& p, QSize size) {
    p.fillRect(QRect(QPoint(0, 0), size), kFormFace);
    p.setPen(kEditBorder);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.fillRect(1, 1, size.width() - 2, 7, kTitleBar);
    return QRect(3, 11, size.width() - 6, size.height() - 14);
}

// A label is a short dark line, as text looks at this size.
void DrawLabel(QPainter& p, int x, int y, int width) {
    p.fillRect(x, y, width, 2, kLabelInk);
}

void DrawEditBox(QPainter& p, int x, int y, int width) {
    p.fillRect(x, y, width, 7, kEditFace);
    p.setPen(kEditBorder);
    p.drawRect(x, y, width - 1, 6);
}

} // namespace

QPixmap CheckMarkPicture() {
    QPixmap pixmap = Blank(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mark;
    mark.moveTo(2.5, 8.5);
    mark.lineTo(6, 12);
    mark.lineTo(13.5, 3.5);
    // The shadow first, one pixel down and right, then the outline and the green stroke.
    p.setPen(QPen(QColor(160, 160, 160), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark.translated(1, 1));
    p.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    p.setPen(QPen(QColor(0, 170, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    return pixmap;
}

QPixmap TopLabelsPicture() {
    QPixmap pixmap = Blank(82, 64);
    QPainter p(&pixmap);
    QRect client = DrawFormFrame(p, pixmap.size());
    // Two rows of fields side by side, each label above its edit box.
    for (int row = 0; row < 2; ++row) {
        int y = client.top() + 4 + row * 22;
        for (int column = 0; column < 3; ++column) {
            int x = client.left() + 3 + column * 25;
            DrawLabel(p, x, y, 14);
            DrawEditBox(p, x, y + 5, 22);
        }
    }
    return pixmap;
}

QPixmap LeftLabelsPicture() {
    QPixmap pixmap = Blank(82, 64);
    QPainter p(&pixmap);
    QRect client = DrawFormFrame(p, pixmap.size());
    // Fields one below the other, each label at the left of its edit box.
    for (int row = 0; row < 4; ++row) {
        int y = client.top() + 4 + row * 11;
        DrawLabel(p, client.left() + 3, y + 2, 18);
        DrawEditBox(p, client.left() + 26, y, 46);
    }
    return pixmap;
}

QPixmap GridLabelsPicture() {
    QPixmap pixmap = Blank(82, 63);
    QPainter p(&pixmap);
    QRect client = DrawFormFrame(p, pixmap.size());
    // A navigator: a row of small buttons.
    for (int i = 0; i < 6; ++i) {
        QRect button(client.left() + 2 + i * 9, client.top() + 2, 8, 7);
        p.fillRect(button, kFormFace.lighter(110));
        p.setPen(kEditBorder);
        p.drawRect(button.adjusted(0, 0, -1, -1));
        p.fillRect(button.center().x() - 1, button.center().y() - 1, 2, 2, kLabelInk);
    }
    // A data grid below it: a grey title row and white cells.
    QRect grid(client.left() + 2, client.top() + 12, client.width() - 4, client.height() - 14);
    p.fillRect(grid, kEditFace);
    p.fillRect(grid.left(), grid.top(), grid.width(), 6, kFormFace.darker(110));
    p.setPen(kEditBorder);
    for (int y = grid.top() + 6; y < grid.bottom(); y += 6)
        p.drawLine(grid.left(), y, grid.right(), y);
    for (int x = grid.left() + 8; x < grid.right(); x += 18)
        p.drawLine(x, grid.top(), x, grid.bottom());
    p.drawRect(grid.adjusted(0, 0, -1, -1));
    return pixmap;
}
