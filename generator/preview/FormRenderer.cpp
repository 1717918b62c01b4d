// Draws a form's object tree: the window frame and caption bar, then every
// visual component at its place, nested and clipped as the platform shows
// them, aligned controls (Align = alTop, alClient...) laid out first.
#include <algorithm>

#include <QLinearGradient>

#include "ClassicStyle.h"
#include "ControlPainters.h"
#include "FormPreview.h"
#include "PreviewError.h"
#include "platform/Win1251.h"

namespace velkar::preview {

namespace {

constexpr int kCaptionHeight = 18; // and one line of face below it
constexpr int kDefaultFormWidth = 320;
constexpr int kDefaultFormHeight = 240;

// A missing style counts as sizeable, with 4 pixels on each side; styles other than the two
// sizeable ones and bsNone get 3.
int FrameWidth(const FormObject& form) {
    std::string style = form.Text("BorderStyle", "bsSizeable");
    if (style == "bsNone")
        return 0;
    return style == "bsSizeable" || style == "bsSizeToolWin" ? 4 : 3;
}

// 18 + 1 = 19 pixels between the top frame and the client area, or 0 for a window without a
// border.
int CaptionSpace(const FormObject& form) {
    return form.Text("BorderStyle", "bsSizeable") == "bsNone" ? 0 : kCaptionHeight + 1;
}

// The window's outer size: Width and Height, or the client size plus the frame.
QSize WindowSize(const FormObject& form) {
    int frame = FrameWidth(form);
    // Width wins over ClientWidth when the form has both, and Height over ClientHeight. A sizeable
    // form with a client size of 300 x 200 becomes 300 + 8 = 308 wide and 200 + 8 + 19 = 227 high;
    // one with no size at all becomes 320 x 240.
    int width = form.Integer("Width").value_or(
        form.Integer("ClientWidth").value_or(kDefaultFormWidth - 2 * frame) + 2 * frame);
    int height = form.Integer("Height").value_or(
        form.Integer("ClientHeight").value_or(kDefaultFormHeight - 2 * frame - CaptionSpace(form)) +
        2 * frame + CaptionSpace(form));
    if (width > kMaxFormSide || height > kMaxFormSide)
        throw PreviewError("The form is too large to draw: " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels (at most " + std::to_string(kMaxFormSide) +
                           " x " + std::to_string(kMaxFormSide) + ")");
    // The platform keeps a window at least as large as its frame and caption.
    return {std::max(width, 2 * frame + 1), std::max(height, 2 * frame + CaptionSpace(form) + 1)};
}

// The sizes of these symbols are given again where DrawCaptionBar uses them and must be changed
// there too.
constexpr const char* kMinimizeRows[] = {"xxxxxx", "xxxxxx"};
constexpr const char* kMaximizeRows[] = {"xxxxxxxxx", "xxxxxxxxx", "x.......x", "x.......x", "x.......x",
                                         "x.......x", "x.......x", "x.......x", "xxxxxxxxx"};
constexpr const char* kCloseRows[] = {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...",
                                      "..xxxx..", ".xx..xx.", "xx....xx"};

// Without a BorderIcons set every icon counts as present; an empty set means none.
bool HasIcon(const FormObject& form, const char* icon) {
    const FormValue* icons = form.Find("BorderIcons");
    if (!icons || icons->kind != FormValue::Kind::Set)
        return true;
    return std::find(icons->names.begin(), icons->names.end(), icon) != icons->names.end();
}

// Draws one form: DrawWindow first, then TakeNotes for what was noted on the way. Nesting is
// handled by a cycle: DrawChildren has Place work out the rectangles, DrawControl paints each
// control and calls DrawChildren again for a container. Font, colour and clip are handed down as
// arguments, while the painter, the font resolver and the notes are shared by all levels.
class Renderer {
public:
    Renderer(QPainter& painter, const PreviewOptions& options, int pixelsPerInch)
        : p_(painter), options_(options), ppi_(pixelsPerInch) {}

    void DrawWindow(const FormObject& form, const QSize& size) {
        ControlFont font = RootFont(form, fonts_);
        QColor face = ColorOf(form.Find("Color"), classic::Face);
        QRect window(QPoint(0, 0), size);
        int frame = FrameWidth(form);
        // The whole window gets the face colour first, because the line below the caption bar
        // belongs to neither the bar nor the client area and would otherwise keep what was there.
        p_.fillRect(window, classic::Face);
        if (frame > 0)
            RaisedBox(p_, window);
        QRect client = window.adjusted(frame, frame + CaptionSpace(form), -frame, -frame);
        if (CaptionSpace(form) > 0)
            DrawCaptionBar(form, QRect(frame, frame, window.width() - 2 * frame, kCaptionHeight));
        p_.fillRect(client, face);
        // The same client area is passed twice: from (0, 0) as the room for aligned children, and
        // in form pixels as the clip.
        DrawChildren(form, client.topLeft(), QRect(QPoint(0, 0), client.size()), client, font, face);
    }

    std::vector<std::string> TakeNotes() {
        std::vector<std::string> all = fonts_.notes();
        all.insert(all.end(), notes_.begin(), notes_.end());
        return all;
    }

private:
    void DrawCaptionBar(const FormObject& form, const QRect& bar) {
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0, classic::ActiveCaption);
        gradient.setColorAt(1, classic::CaptionGradient);
        p_.fillRect(bar, gradient);
        // From here on right is the last free pixel of the bar. The buttons are placed from right
        // to left and each moves it, so their order in the code is their order on screen.
        int right = bar.right() - 1;
        if (HasIcon(form, "biSystemMenu")) {
            right = CaptionButton(right, bar, {8, 7, kCloseRows}) - 2;
            // Either icon brings both buttons, and without the system menu there are no buttons at
            // all.
            if (HasIcon(form, "biMaximize") || HasIcon(form, "biMinimize")) {
                right = CaptionButton(right, bar, {9, 9, kMaximizeRows});
                right = CaptionButton(right, bar, {6, 2, kMinimizeRows});
            }
        }
        QFont font;
        font.setFamily(fonts_.Family(kDefaultFontName));
        font.setPixelSize(11);
        font.setBold(true);
        p_.save();
        // The title is cut off where the buttons begin; in a very narrow window the clip becomes
        // empty instead of negative.
        p_.setClipRect(QRect(bar.left(), bar.top(), std::max(0, right - bar.left()), bar.height()));
        p_.setFont(font);
        p_.setPen(classic::CaptionText);
        // The form's name stands in only when the Caption property is missing; an empty caption
        // stays empty.
        p_.drawText(bar.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QString::fromStdString(form.Text("Caption", form.name)));
        p_.restore();
    }

    // A 16 x 14 caption button ending at right; returns the x left of it.
    int CaptionButton(int right, const QRect& bar, const PixelArt& symbol) {
        // With right = 100 the button covers 85 to 100 and the result is 84, so the next one joins
        // it without a gap.
        QRect button(right - 15, bar.top() + 2, 16, 14);
        RaisedBox(p_, button);
        // Symbols sit low and left of centre, as on the platform.
        DrawPixelArt(p_, button.left() + (16 - symbol.width) / 2, button.bottom() - 3 - symbol.height, symbol,
                     classic::WindowText);
        return button.left() - 1;
    }

    // Points into the form's tree, which must outlive the list.
    struct Placed {
        const FormObject* object;
        ControlKindInfo kind;
        QRect rect; // relative to the children's origin
    };

    // Places the children: their own rectangles, then the aligned ones in the
    // platform's order (top, bottom, left, right, client) within area.
    std::vector<Placed> Place(const FormObject& parent, QRect area) {
        std::vector<Placed> placed;
        for (const FormObject& child : parent.children) {
            bool hasSize = child.Find("Width") && child.Find("Height");
            ControlKindInfo kind = KindOfClass(child.className, hasSize);
            // Skipped before the layout, so an invisible aligned control takes no room from the
            // others.
            if (!kind.paint || !child.Boolean("Visible", true))
                continue;
            QRect rect(child.Integer("Left").value_or(0), child.Integer("Top").value_or(0),
                       std::max(0, child.Integer("Width").value_or(kind.defaultWidth)),
                       std::max(0, child.Integer("Height").value_or(kind.defaultHeight)));
            placed.push_back({&child, kind, rect});
        }
        // The result points into placed, so nothing may be added to placed from here on.
        auto aligned = [&](const char* align) {
            std::vector<Placed*> list;
            for (Placed& item : placed)
                if (item.object->Text("Align", "alNone") == align)
                    list.push_back(&item);
            return list;
        };
        auto byTop = [](const Placed* a, const Placed* b) { return a->rect.top() < b->rect.top(); };
        auto byLeft = [](const Placed* a, const Placed* b) { return a->rect.left() < b->rect.left(); };
        // The control nearest the outer edge comes first, here the one with the lowest bottom
        // line. The stable sort below keeps the form's order where edges are equal.
        auto byBottom = [](const Placed* a, const Placed* b) { return a->rect.bottom() > b->rect.bottom(); };
        auto byRight = [](const Placed* a, const Placed* b) { return a->rect.right() > b->rect.right(); };
        // What is left of the area, never less than nothing.
        auto fit = [](int wanted, int room) { return std::clamp(wanted, 0, std::max(0, room)); };
        auto sorted = [](std::vector<Placed*> list, auto order) {
            std::stable_sort(list.begin(), list.end(), order);
            return list;
        };
        // Each control takes its strip and the next gets what is left. In an area 100 high,
        // controls of 30 and 80 get 30 and 70, and nothing remains for later ones.
        for (Placed* item : sorted(aligned("alTop"), byTop)) {
            item->rect =
                QRect(area.left(), area.top(), area.width(), fit(item->rect.height(), area.height()));
            area.setTop(area.top() + item->rect.height());
        }
        for (Placed* item : sorted(aligned("alBottom"), byBottom)) {
            int h = fit(item->rect.height(), area.height());
            item->rect = QRect(area.left(), area.bottom() - h + 1, area.width(), h);
            area.setBottom(area.bottom() - h);
        }
        // The top and bottom strips are already gone, so controls at the left and right stand
        // between them.
        for (Placed* item : sorted(aligned("alLeft"), byLeft)) {
            item->rect = QRect(area.left(), area.top(), fit(item->rect.width(), area.width()), area.height());
            area.setLeft(area.left() + item->rect.width());
        }
        for (Placed* item : sorted(aligned("alRight"), byRight)) {
            int w = fit(item->rect.width(), area.width());
            item->rect = QRect(area.right() - w + 1, area.top(), w, area.height());
            area.setRight(area.right() - w);
        }
        // Client controls do not use up the area: several of them get the same rectangle, and the
        // later ones cover the earlier.
        for (Placed* item : aligned("alClient"))
            item->rect = QRect(area.topLeft(), QSize(std::max(0, area.width()), std::max(0, area.height())));
        return placed;
    }

    // origin: where the children's coordinates start, in form pixels;
    // area: where aligned children go, in the children's coordinates;
    // clip: what of the children can be seen, in form pixels.
    void DrawChildren(const FormObject& parent, QPoint origin, const QRect& area, const QRect& clip,
                      const ControlFont& font, const QColor& color) {
        std::vector<Placed> placed = Place(parent, area);
        // Graphic controls are drawn on their parent, under the windowed ones.
        std::stable_partition(placed.begin(), placed.end(),
                              [](const Placed& item) { return item.kind.graphic; });
        for (const Placed& item : placed)
            DrawControl(item, item.rect.translated(origin), clip, font, color);
    }

    void DrawControl(const Placed& item, const QRect& rect, const QRect& clip, const ControlFont& parentFont,
                     const QColor& parentColor) {
        QRect visible = rect.intersected(clip);
        // Children are clipped to this same visible part, so a control that is fully hidden can be
        // dropped together with everything in it.
        if (visible.isEmpty())
            return;
        const FormObject& o = *item.object;
        ControlFont font = FontOf(o, "Font", parentFont, fonts_, ppi_);
        p_.save();
        p_.setClipRect(visible);
        // The painter gets the full rectangle, not the visible part, so captions and buttons keep
        // their place when the control is cut off.
        PaintContext ctx{p_, o, rect, font, parentColor, fonts_, ppi_, options_, notes_};
        item.kind.paint(ctx);
        // Restored before the children are drawn, since each of them sets its own clip within the
        // visible part.
        p_.restore();
        if (!item.kind.container || o.children.empty())
            return;
        // A container without a colour passes its parent's on, so the colour goes down through
        // several levels.
        QColor color = ColorOf(o.Find("Color"), parentColor);
        QRect client = AlignArea(o, rect.size());
        if (UpperCase1251(o.className) == "TSCROLLBOX") {
            // Children of a scroll box count from its client area, and only
            // its visible part shows.
            QPoint origin = rect.topLeft() + client.topLeft();
            DrawChildren(o, origin, QRect(QPoint(0, 0), client.size()),
                         QRect(origin, client.size()).intersected(visible), font, color);
        } else {
            // Left and Top of other children count from the outer corner of the container. The
            // client area only limits the aligned ones, so a child placed by hand may cover the
            // bevel.
            DrawChildren(o, rect.topLeft(), client, visible, font, color);
        }
    }

    QPainter& p_;
    const PreviewOptions& options_;
    int ppi_;
    FontResolver fonts_;
    std::vector<std::string> notes_;
};

} // namespace

PreviewPicture DrawForm(const FormObject& form, const PreviewOptions& options) {
    if (options.scale < 1 || options.scale > kMaxPreviewScale)
        throw PreviewError("The scale must be a whole number from 1 to " + std::to_string(kMaxPreviewScale));
    QSize size = WindowSize(form);
    // Checked before the image is made. A form 1100 wide gives 8800 pixels at scale 8 and is
    // refused, but 7700 at scale 7 and is drawn.
    if (std::max(size.width(), size.height()) * options.scale > kMaxPictureSide)
        throw PreviewError("The picture would be too large: " + std::to_string(size.width() * options.scale) +
                           " x " + std::to_string(size.height() * options.scale) + " pixels (at most " +
                           std::to_string(kMaxPictureSide) + " a side); choose a smaller scale");
    PreviewPicture picture;
    picture.image = QImage(size * options.scale, QImage::Format_RGB32);
    picture.image.fill(classic::Face);
    QPainter painter(&picture.image);
    // From here on all drawing is in form pixels; the painter enlarges it.
    painter.scale(options.scale, options.scale);
    int ppi = form.Integer("PixelsPerInch").value_or(96);
    // A resolution outside 1 to 999 is replaced by 96, like a missing one.
    Renderer renderer(painter, options, ppi > 0 && ppi < 1000 ? ppi : 96);
    renderer.DrawWindow(form, size);
    // The painter must let go of the image before the picture is handed out.
    painter.end();
    picture.notes = renderer.TakeNotes();
    return picture;
}

} // namespace velkar::preview
