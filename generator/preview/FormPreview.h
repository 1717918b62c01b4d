#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

#include "FormObject.h"

namespace velkar::preview {

// A column a DB grid shows when the form names none itself (the grid then
// shows the fields of its dataset, which only the description knows).
struct GridColumnHint {
    std::string title;     // UTF-8
    int displayWidth = 10; // in characters
};

struct PreviewOptions {
    // Each form pixel becomes scale x scale pixels of the picture (1 to 8).
    int scale = 1;
    // Columns of the DB grids that have no Columns of their own, by grid name.
    std::map<std::string, std::vector<GridColumnHint>> gridColumns;
};

inline constexpr int kMaxPreviewScale = 8;
// Larger forms and pictures are refused rather than drawn into a huge picture.
inline constexpr int kMaxFormSide = 4096;
inline constexpr int kMaxPictureSide = 8192;

struct PreviewPicture {
    QImage image;
    // What the picture could not show as the form asks (a font that is not
    // installed, a glyph that cannot be read), UTF-8, one sentence each.
    std::vector<std::string> notes;
};

// Draws a form: the window with its caption bar and every visual component
// at its place, in the classic look. Needs a QGuiApplication (for fonts).
// Throws PreviewError for a form too large to draw (more than kMaxFormSide
// pixels a side, or kMaxPictureSide once scaled) or a scale out of range.
PreviewPicture DrawForm(const FormObject& form, const PreviewOptions& options = {});

// Reads a form for drawing: a binary form file (it starts with its resource
// header or the stream signature) or else form text, Windows-1251. Throws
// FormBinaryError or FormTextError.
FormObject ReadForm(std::string_view bytes);
// The same from a file; errors name the file (FormFileError when it cannot be read).
FormObject LoadForm(const std::filesystem::path& file);

} // namespace velkar::preview
