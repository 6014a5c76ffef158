// Text from the bitmap fonts made at build time: metrics, widths and
// coverage masks of text runs. No font library, no font file: the same
// pixels on every machine.
#ifndef HEAPDIAL_PLATFORM_FONTS_FONTS_H
#define HEAPDIAL_PLATFORM_FONTS_FONTS_H

#include <cstdint>
#include <vector>

namespace backend {

struct FontSpec {
    const char* face;    // "mono" for the fixed fonts; any other face is the sans
    short pixelHeight;   // cell height in pixels; negative: character height, as in a LOGFONT
    bool bold;
};

struct FontMetrics {
    short ascent;
    short descent;
    short averageWidth;  // average width of the 52 Latin letters
    short maxWidth;
};

// A font not made is drawn with the nearest one made: same family, same
// weight where there is one, then the nearest cell height (or character
// height, for a negative pixelHeight), the smaller on a tie.
FontMetrics MeasureFont(const FontSpec& font);
short TextWidth(const FontSpec& font, const char* text, int length);

// Renders text into a coverage mask (0 = background, 255 = ink) of
// TextWidth x (ascent + descent) pixels, row by row, baseline at `ascent`.
void RenderText(const FontSpec& font, const char* text, int length, short* width, short* height,
                std::vector<uint8_t>* coverage);

}  // namespace backend

#endif
