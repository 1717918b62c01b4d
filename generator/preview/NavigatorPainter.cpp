// The DB navigator: a row of equal buttons with their symbols.
#include <algorithm>
#include <array>

#include "ClassicStyle.h"
#include "ControlPainters.h"

namespace velkar::preview {

namespace {

// The symbols are drawn as text, one string per pixel row. All rows of a symbol must be equally
// long, and the width and height given in kButtons must be changed along with them.
constexpr const char* kFirst[] = {"x.....x", "x....xx", "x...xxx", "x..xxxx",
                                  "x...xxx", "x....xx", "x.....x"};
constexpr const char* kPrior[] = {"...x", "..xx", ".xxx", "xxxx", ".xxx", "..xx", "...x"};
constexpr const char* kNext[] = {"x...", "xx..", "xxx.", "xxxx", "xxx.", "xx..", "x..."};
constexpr const char* kLast[] = {"x.....x", "xx....x", "xxx...x", "xxxx..x", "xxx...x", "xx....x", "x.....x"};
constexpr const char* kInsert[] = {"...xx...", "...xx...", "...xx...", "xxxxxxxx",
                                   "xxxxxxxx", "...xx...", "...xx...", "...xx..."};
constexpr const char* kDelete[] = {"xxxxxxxx", "xxxxxxxx"};
constexpr const char* kEdit[] = {"...x...", "..xxx..", ".xxxxx.", "xxxxxxx"};
constexpr const char* kPost[] = {"......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...."};
constexpr const char* kCancel[] = {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...",
                                   "..xxxx..", ".xx..xx.", "xx....xx"};
constexpr const char* kRefresh[] = {"..xxxx..", ".x....xx", "x.....xx", "x....xxx",
                                    "x.......", "x......x", ".x....x.", "..xxxx.."};

struct NavigatorButton {
    const char* member; // its name in VisibleButtons
    PixelArt symbol;
};

// The order here is the order on screen from left to right, whatever order VisibleButtons lists
// its members in. The two numbers are the symbol's width and height: nbPrior is 4 wide and 7 high.
constexpr std::array<NavigatorButton, 10> kButtons = {{
    {"nbFirst", {7, 7, kFirst}},
    {"nbPrior", {4, 7, kPrior}},
    {"nbNext", {4, 7, kNext}},
    {"nbLast", {7, 7, kLast}},
    {"nbInsert", {8, 8, kInsert}},
    {"nbDelete", {8, 2, kDelete}},
    {"nbEdit", {7, 4, kEdit}},
    {"nbPost", {7, 7, kPost}},
    {"nbCancel", {8, 7, kCancel}},
    {"nbRefresh", {8, 8, kRefresh}},
}};

// A property that is absent or not a set shows every button, while an empty set shows none. Member
// names must match exactly, including case.
bool Visible(const FormValue* visibleButtons, const char* member) {
    if (!visibleButtons || visibleButtons->kind != FormValue::Kind::Set)
        return true;
    const auto& names = visibleButtons->names;
    return std::find(names.begin(), names.end(), member) != names.end();
}

} // namespace

void PaintNavigator(PaintContext& ctx) {
    const FormValue* visibleButtons = ctx.object.Find("VisibleButtons");
    std::vector<const NavigatorButton*> shown;
    for (const NavigatorButton& b : kButtons)
        if (Visible(visibleButtons, b.member))
            shown.push_back(&b);
    // Besides having nothing to draw, an empty list would make the division by count below a
    // division by zero.
    if (shown.empty())
        return;
    QPainter& p = ctx.painter;
    const QRect& r = ctx.rect;
    // The buttons share the width; what is left over goes to the first ones.
    int count = int(shown.size());
    // For 243 pixels and 10 buttons the width is 24 and 3 pixels are left over, so the first three
    // buttons are 25 wide and the other seven 24, which fills the 243 exactly.
    int width = r.width() / count;
    int extra = r.width() - width * count;
    int x = r.left();
    for (int i = 0; i < count; ++i) {
        int w = width + (i < extra ? 1 : 0);
        QRect button(x, r.top(), w, r.height());
        RaisedBox(p, button);
        DrawPixelArtCentred(p, button, shown[i]->symbol, classic::WindowText);
        // Advances by the button's own width, not the common one, so that the widened buttons
        // leave neither gap nor overlap.
        x += w;
    }
}

} // namespace velkar::preview
