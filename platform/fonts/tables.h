// The glyph tables the build makes (see maker/make_font_tables.cpp): one
// entry per font the platform asks for, each with its 224 glyphs for the
// ANSI characters 0x20..0xFF.
#ifndef HEAPDIAL_PLATFORM_FONTS_TABLES_H
#define HEAPDIAL_PLATFORM_FONTS_TABLES_H

#include <cstdint>

namespace fonts {

constexpr int kFirstChar = 0x20;
constexpr int kGlyphsPerFont = 0x100 - kFirstChar;

// One glyph's coverage (0 = none, 255 = ink), width x height bytes row by
// row from kCoverage[offset], placed `left` pixels right of the pen and
// `top` rows above the baseline; the pen then moves `advance` pixels.
struct Glyph {
    uint32_t offset;
    uint8_t width, height;
    int8_t left, top;
    uint8_t advance;
};

struct MadeFont {
    const char* family;  // "sans" or "mono"
    short pixelHeight;   // as asked: the cell, or negative the character height
    bool bold;
    short ppem;          // the size the glyphs were drawn at
    short ascent, descent, averageWidth, maxWidth;
    uint32_t firstGlyph;  // index into kGlyphs of character 0x20
};

extern const uint8_t kCoverage[];
extern const Glyph kGlyphs[];
extern const MadeFont kMadeFonts[];
extern const int kMadeFontCount;

}  // namespace fonts

#endif
