#pragma once
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "FormPreview.h"
#include "TestSupport.h"

namespace velkar::test {

// A 300 x 200 form with a caption bar whose client area starts at (4, 23),
// holding the given lines (objects with their properties, two blanks in).
inline std::string SmallForm(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"object frmT: TfrmT", "  Width = 300", "  Height = 200",
                                      "  Caption = 'Test'"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("end");
    return CrlfLines(lines);
}

inline constexpr int kClientLeft = 4;
inline constexpr int kClientTop = 23;

inline QImage Draw(const std::string& formText, int scale = 1) {
    preview::PreviewOptions options;
    options.scale = scale;
    return preview::DrawForm(preview::ReadForm(formText), options).image;
}

// Pixels of two pictures of one size that differ, inside or outside r.
inline int DifferingPixels(const QImage& a, const QImage& b, const QRect& r, bool inside) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (r.contains(x, y) == inside && a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// Pixels of r darker than mid grey: text and black lines.
inline int DarkPixels(const QImage& image, const QRect& r) {
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

} // namespace velkar::test
