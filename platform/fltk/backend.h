// Text as the platform sees it: glyphs from FLTK, on the backend's X
// connection. The window system itself is x11/backend.h.
#ifndef HEAPDIAL_PLATFORM_FLTK_BACKEND_H
#define HEAPDIAL_PLATFORM_FLTK_BACKEND_H

#include "x11/backend.h"

#include <cstdint>
#include <vector>

namespace backend {

struct FontSpec {
    const char* face;    // "sans", "mono", or a family for fontconfig ("Arial")
    short pixelHeight;   // cell height in pixels; negative: character height, as in a LOGFONT
    bool bold;
};

struct FontMetrics {
    short ascent;
    short descent;
    short averageWidth;  // average width of the 52 Latin letters
    short maxWidth;
};

FontMetrics MeasureFont(const FontSpec& font);
short TextWidth(const FontSpec& font, const char* text, int length);

// Renders text into a coverage mask (0 = background, 255 = ink) of
// TextWidth x (ascent + descent) pixels, row by row, baseline at `ascent`.
void RenderText(const FontSpec& font, const char* text, int length, short* width, short* height,
                std::vector<uint8_t>* coverage);

}  // namespace backend

#endif
