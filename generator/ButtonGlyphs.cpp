#include "ButtonGlyphs.h"

#include <string_view>

namespace velkar {

namespace {

constexpr int GlyphSize = 18;             // one glyph is 18 x 18 pixels
constexpr int ImageWidth = 2 * GlyphSize; // normal and disabled side by side
constexpr int RowBytes = 20;              // 36 pixels of 4 bits, padded to 4 bytes
constexpr int PixelOffset = 14 + 40 + 64;
constexpr int FileSize = PixelOffset + RowBytes * GlyphSize;

// Palette indices of the standard 16 colours used here.
enum Colour : std::uint8_t {
    maroon = 1,
    green = 2,
    olive = 3,
    navy = 4,
    grey = 8,
    red = 9,
    lime = 10,
    white = 15
};
constexpr Colour Background = olive;

// The standard 16-colour palette as (blue, green, red, 0).
constexpr std::array<std::array<std::uint8_t, 4>, 16> Palette = {{
    {0x00, 0x00, 0x00, 0},
    {0x00, 0x00, 0x80, 0},
    {0x00, 0x80, 0x00, 0},
    {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0},
    {0x80, 0x00, 0x80, 0},
    {0x80, 0x80, 0x00, 0},
    {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0},
    {0x00, 0x00, 0xFF, 0},
    {0x00, 0xFF, 0x00, 0},
    {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0},
    {0xFF, 0x00, 0xFF, 0},
    {0xFF, 0xFF, 0x00, 0},
    {0xFF, 0xFF, 0xFF, 0},
}};

using Picture = std::array<std::string_view, GlyphSize>;

// The glyphs, top row first: "." background, "n" navy, "l" lime, "g" green,
// "r" red, "m" maroon. The bottom rows stay empty, so the bottom-left
// pixels of both images are background.
constexpr Picture CheckMark = {
    "..................", "..................", "..................", "..............nn..",
    ".............nlgn.", "............nlgn..", "...........nlgn...", "..nn......nlgn....",
    ".nlgn....nlgn.....", "..nlgn..nlgn......", "...nlgnnlgn.......", "....nlglgn........",
    ".....nlgn.........", "......nn..........", "..................", "..................",
    "..................", "..................",
};
constexpr Picture Cross = {
    "..................", "..................", "..................", "...mm.......mm....",
    "...mrm.....mrm....", "....mrm...mrm.....", ".....mrm.mrm......", "......mrmrm.......",
    ".......mrm........", "......mrmrm.......", ".....mrm.mrm......", "....mrm...mrm.....",
    "...mrm.....mrm....", "...mm.......mm....", "..................", "..................",
    "..................", "..................",
};

Colour ColourOf(char c) {
    switch (c) {
    case 'n':
        return navy;
    case 'l':
        return lime;
    case 'g':
        return green;
    case 'r':
        return red;
    case 'm':
        return maroon;
    default:
        return Background;
    }
}

bool Drawn(const Picture& p, int x, int y) {
    return x < GlyphSize && y < GlyphSize && p[std::size_t(y)][std::size_t(x)] != '.';
}

// Pixel (x, y) of the 36 x 18 image, y counted from the top: the glyph on
// the left; on the right the disabled form, grey where the glyph is drawn and
// white one pixel down and right of it where the glyph is not.
Colour PixelAt(const Picture& p, int x, int y) {
    if (x < GlyphSize)
        return ColourOf(p[std::size_t(y)][std::size_t(x)]);
    x -= GlyphSize;
    if (Drawn(p, x, y))
        return grey;
    if (x > 0 && y > 0 && Drawn(p, x - 1, y - 1))
        return white;
    return Background;
}

class ByteWriter {
public:
    explicit ByteWriter(std::array<std::uint8_t, GlyphDataSize>& bytes) : bytes_(bytes) {}
    void U8(std::uint8_t v) { bytes_[pos_++] = v; }
    void U16(std::uint16_t v) {
        U8(std::uint8_t(v & 0xFF));
        U8(std::uint8_t(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(std::uint16_t(v & 0xFFFF));
        U16(std::uint16_t(v >> 16));
    }

private:
    std::array<std::uint8_t, GlyphDataSize>& bytes_;
    std::size_t pos_ = 0;
};

void WriteHeaders(ByteWriter& w) {
    w.U32(FileSize); // the length that precedes the bitmap file
    w.U8('B');
    w.U8('M');
    w.U32(FileSize);
    w.U16(0);
    w.U16(0);
    w.U32(PixelOffset);
    w.U32(40); // info header size
    w.U32(ImageWidth);
    w.U32(GlyphSize); // height; positive: bottom row first
    w.U16(1);         // planes
    w.U16(4);         // bits per pixel
    w.U32(0);         // no compression
    w.U32(RowBytes * GlyphSize);
    w.U32(0);
    w.U32(0);
    w.U32(16); // colours used
    w.U32(0);  // important colours
    for (const auto& entry : Palette)
        for (std::uint8_t b : entry)
            w.U8(b);
}

void WritePixels(ByteWriter& w, const Picture& p) {
    for (int y = GlyphSize - 1; y >= 0; --y) {
        for (int x = 0; x < ImageWidth; x += 2)
            w.U8(std::uint8_t(PixelAt(p, x, y) << 4 | PixelAt(p, x + 1, y)));
        for (int pad = ImageWidth / 2; pad < RowBytes; ++pad)
            w.U8(0);
    }
}

} // namespace

std::array<std::uint8_t, GlyphDataSize> GlyphData(ButtonGlyph glyph) {
    std::array<std::uint8_t, GlyphDataSize> bytes{};
    ByteWriter w(bytes);
    WriteHeaders(w);
    WritePixels(w, glyph == ButtonGlyph::Save ? CheckMark : Cross);
    return bytes;
}

std::vector<std::string> GlyphHexLines(ButtonGlyph glyph) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    constexpr std::size_t BytesPerLine = 32;
    auto bytes = GlyphData(glyph);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % BytesPerLine == 0)
            lines.emplace_back();
        lines.back() += Digits[bytes[i] >> 4];
        lines.back() += Digits[bytes[i] & 0xF];
    }
    lines.back() += '}';
    return lines;
}

} // namespace velkar
