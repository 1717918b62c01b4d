/*
 * Turns the font and colour properties of a form into the QFont and QColor values that text and
 * backgrounds are drawn with. RootFont starts from fixed defaults and FontOf from a copy of the
 * parent's font; both then lay the object's own properties over that start through
 * ApplyFontProperties, so whatever a form leaves out is inherited. The one state carried between
 * calls is in FontResolver, so a single resolver has to serve the whole form for its notes to stay
 * free of repeats.
 */
#include "FormStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontDatabase>

#include "ClassicStyle.h"
#include "platform/Win1251.h"

namespace velkar::preview {

namespace {

// The rgb values are 0xRRGGBB, the reverse of the byte order of colour numbers in a form. The
// names must be upper case, because ColorOf compares them with an upper-cased identifier.
struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The named colours of the platform: the sixteen basic ones and the system
// colours in their classic values.
constexpr std::array<NamedColor, 36> kColors = {{
    {"CLBLACK", 0x000000},       {"CLMAROON", 0x800000},
    {"CLGREEN", 0x008000},       {"CLOLIVE", 0x808000},
    {"CLNAVY", 0x000080},        {"CLPURPLE", 0x800080},
    {"CLTEAL", 0x008080},        {"CLGRAY", 0x808080},
    {"CLSILVER", 0xC0C0C0},      {"CLRED", 0xFF0000},
    {"CLLIME", 0x00FF00},        {"CLYELLOW", 0xFFFF00},
    {"CLBLUE", 0x0000FF},        {"CLFUCHSIA", 0xFF00FF},
    {"CLAQUA", 0x00FFFF},        {"CLWHITE", 0xFFFFFF},
    {"CLBTNFACE", 0xC0C0C0},     {"CLWINDOW", 0xFFFFFF},
    {"CLWINDOWTEXT", 0x000000},  {"CLBTNTEXT", 0x000000},
    {"CLBTNSHADOW", 0x808080},   {"CLBTNHIGHLIGHT", 0xFFFFFF},
    {"CLHIGHLIGHT", 0x000080},   {"CLHIGHLIGHTTEXT", 0xFFFFFF},
    {"CLGRAYTEXT", 0x808080},    {"CLACTIVECAPTION", 0x000080},
    {"CLCAPTIONTEXT", 0xFFFFFF}, {"CLINACTIVECAPTION", 0x808080},
    {"CLINFOBK", 0xFFFFE1},      {"CLINFOTEXT", 0x000000},
    {"CLMENU", 0xC0C0C0},        {"CLMENUTEXT", 0x000000},
    {"CLSCROLLBAR", 0xC0C0C0},   {"CLAPPWORKSPACE", 0x808080},
    {"CL3DDKSHADOW", 0x000000},  {"CL3DLIGHT", 0xDFDFDF},
}};

// The result is at least 1, since QFont takes no pixel size of zero. So -11 gives 11, 13 gives (65
// + 3) / 6 = 11, and 0 gives 1.
int HeightToPixels(int height) {
    // A negative height is the character height; a positive one the cell
    // height, of which the character takes about five sixths.
    return std::max(1, height < 0 ? -height : (height * 5 + 3) / 6);
}

void ApplyFontProperties(ControlFont& font, const FormObject& object, const std::string& prefix,
                         FontResolver& fonts, int pixelsPerInch) {
    if (const FormValue* name = object.Find(prefix + ".Name"); name && name->kind == FormValue::Kind::Text)
        font.font.setFamily(fonts.Family(name->text));
    // Height wins, and Size is read only without it. Size is in points, 72 to the inch: 8 at 96
    // pixels per inch is 10.67, rounded to 11 pixels.
    if (auto height = object.Integer(prefix + ".Height"))
        font.font.setPixelSize(std::min(HeightToPixels(*height), 200));
    else if (auto size = object.Integer(prefix + ".Size"))
        font.font.setPixelSize(std::clamp(int(std::lround(*size * pixelsPerInch / 72.0)), 1, 200));
    // A Style that is present replaces all four flags, so an empty set switches off an inherited
    // bold; without one the parent's flags stay.
    if (const FormValue* style = object.Find(prefix + ".Style");
        style && style->kind == FormValue::Kind::Set) {
        auto has = [&](const char* member) {
            return std::find(style->names.begin(), style->names.end(), member) != style->names.end();
        };
        font.font.setBold(has("fsBold"));
        font.font.setItalic(has("fsItalic"));
        font.font.setUnderline(has("fsUnderline"));
        font.font.setStrikeOut(has("fsStrikeOut"));
    }
    font.color = ColorOf(object.Find(prefix + ".Color"), font.color);
}

} // namespace

QString FontResolver::Family(const std::string& name) {
    for (const auto& [asked, family] : known_)
        if (asked == name)
            return family;
    QString family = QString::fromStdString(name);
    if (!QFontDatabase::hasFamily(family)) {
        notes_.push_back("The font \"" + name + "\" is not installed: drawn with " + kFallbackFamily + ".");
        family = kFallbackFamily;
    }
    // Kept for missing fonts too, under the name asked for, which is what limits the note to one
    // per name.
    known_.emplace_back(name, family);
    return family;
}

ControlFont RootFont(const FormObject& form, FontResolver& fonts) {
    ControlFont font;
    font.font.setFamily(fonts.Family(kDefaultFontName));
    font.font.setPixelSize(-kDefaultFontHeight);
    font.font.setHintingPreference(QFont::PreferFullHinting);
    font.color = classic::WindowText;
    int ppi = form.Integer("PixelsPerInch").value_or(96);
    ApplyFontProperties(font, form, "Font", fonts, ppi > 0 && ppi < 1000 ? ppi : 96);
    return font;
}

ControlFont FontOf(const FormObject& object, const std::string& prefix, const ControlFont& parent,
                   FontResolver& fonts, int pixelsPerInch) {
    ControlFont font = parent;
    ApplyFontProperties(font, object, prefix, fonts, pixelsPerInch);
    return font;
}

QColor ColorOf(const FormValue* value, const QColor& fallback) {
    if (!value)
        return fallback;
    if (value->kind == FormValue::Kind::Integer) {
        // The lowest byte is red: $000080FF gives red 255, green 128, blue 0.
        auto bgr = std::uint32_t(value->integer);
        if (bgr >> 24)
            return fallback; // a system colour by number: not worth a table
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }
    if (value->kind != FormValue::Kind::Ident)
        return fallback;
    std::string upper = UpperCase1251(value->text);
    for (const NamedColor& c : kColors)
        if (upper == c.name)
            return QColor::fromRgb(c.rgb);
    return fallback;
}

} // namespace velkar::preview
