#pragma once
#include <string>
#include <vector>

#include <QColor>
#include <QFont>

#include "FormObject.h"

namespace velkar::preview {

// The font a control draws its text with.
struct ControlFont {
    QFont font;
    QColor color;
};

// Finds an installed family for the font names of a form. A name that is
// not installed (the platform's "MS Sans Serif" on Linux) is drawn with
// DejaVu Sans, and a note says so once per name.
class FontResolver {
public:
    QString Family(const std::string& name);
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::vector<std::string> notes_;
    std::vector<std::pair<std::string, QString>> known_;
};

inline constexpr const char* kDefaultFontName = "MS Sans Serif";
inline constexpr int kDefaultFontHeight = -11;
inline constexpr const char* kFallbackFamily = "DejaVu Sans";

// The form's own font: its Font.* properties over the platform default.
ControlFont RootFont(const FormObject& form, FontResolver& fonts);
// A control's font: the parent's (ParentFont) with the control's own
// prefix.* properties (Font, TitleFont) over it.
ControlFont FontOf(const FormObject& object, const std::string& prefix, const ControlFont& parent,
                   FontResolver& fonts, int pixelsPerInch);

// A colour property (clBtnFace, clRed, or a number $00BBGGRR); fallback when
// it is not there or not known.
QColor ColorOf(const FormValue* value, const QColor& fallback);

} // namespace velkar::preview
