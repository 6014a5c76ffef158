// Text runs from the glyph tables compiled into the program.
#include "fonts/fonts.h"
#include "fonts/tables.h"

#include <cstdlib>
#include <cstring>

namespace backend {

namespace {

const fonts::MadeFont& Choose(const FontSpec& font) {
    bool mono = font.face && std::strcmp(font.face, "mono") == 0;
    const fonts::MadeFont* best = nullptr;
    long bestScore = 0;
    for (int i = 0; i < fonts::kMadeFontCount; ++i) {
        const fonts::MadeFont& made = fonts::kMadeFonts[i];
        if ((std::strcmp(made.family, "mono") == 0) != mono) continue;
        int distance = font.pixelHeight < 0 ? std::abs(made.ppem + font.pixelHeight)
                                            : std::abs(made.ascent + made.descent - font.pixelHeight);
        // The weight first, then the distance, then the smaller.
        long score = (made.bold != font.bold ? 1L << 20 : 0) + distance * 1024L + made.ppem;
        if (!best || score < bestScore) {
            best = &made;
            bestScore = score;
        }
    }
    return *best;
}

// Control characters draw as 0x81, which no font has: the missing glyph
// (as do DEL and the other holes of the code page).
const fonts::Glyph& GlyphOf(const fonts::MadeFont& font, char c) {
    int code = static_cast<unsigned char>(c);
    if (code < fonts::kFirstChar) code = 0x81;
    return fonts::kGlyphs[font.firstGlyph + code - fonts::kFirstChar];
}

int RunWidth(const fonts::MadeFont& font, const char* text, int length) {
    int width = 0;
    for (int i = 0; i < length; ++i) width += GlyphOf(font, text[i]).advance;
    return width;
}

}  // namespace

FontMetrics MeasureFont(const FontSpec& font) {
    const fonts::MadeFont& made = Choose(font);
    return {made.ascent, made.descent, made.averageWidth, made.maxWidth};
}

short TextWidth(const FontSpec& font, const char* text, int length) {
    return static_cast<short>(RunWidth(Choose(font), text, length));
}

void RenderText(const FontSpec& font, const char* text, int length, short* width, short* height,
                std::vector<uint8_t>* coverage) {
    const fonts::MadeFont& made = Choose(font);
    if (length < 0) length = 0;
    int w = RunWidth(made, text, length), h = made.ascent + made.descent;
    coverage->assign(static_cast<size_t>(w) * h, 0);
    int pen = 0;
    for (int i = 0; i < length; ++i) {
        const fonts::Glyph& glyph = GlyphOf(made, text[i]);
        // Glyphs that reach past the cell (a bearing, a capital's accent) are cut at it.
        for (int row = 0; row < glyph.height; ++row) {
            int y = made.ascent - glyph.top + row;
            if (y < 0 || y >= h) continue;
            const uint8_t* from = &fonts::kCoverage[glyph.offset + static_cast<size_t>(row) * glyph.width];
            uint8_t* to = &(*coverage)[static_cast<size_t>(y) * w];
            for (int column = 0; column < glyph.width; ++column) {
                int x = pen + glyph.left + column;
                if (x < 0 || x >= w || !from[column]) continue;
                // Neighbours overlap where one's bearing reaches into the other:
                // one over the other.
                unsigned a = to[x], b = from[column];
                to[x] = static_cast<uint8_t>(a + b - (a * b + 127) / 255);
            }
        }
        pen += glyph.advance;
    }
    *width = static_cast<short>(w);
    *height = static_cast<short>(h);
}

}  // namespace backend
