// Build step: draws the platform's fonts with FreeType into the tables of
// fonts/tables.h and writes them as a C++ source, so the program itself needs
// no font library and no font file, and draws the same pixels everywhere.
//
//   make_font_tables OUT.cpp SANS.ttf SANS-BOLD.ttf MONO.ttf
#include "fonts/tables.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fonts the platform asks for: the stock fonts by cell height, the
// dialogs' 8 points (11 pixels of character height) plain and bold.
struct Wanted {
    const char* family;
    short pixelHeight;
    bool bold;
};
const Wanted kWanted[] = {
    {"sans", 13, false},  // ANSI_VAR_FONT
    {"sans", 16, true},   // SYSTEM_FONT: captions, menus, message boxes
    {"sans", -11, false}, // dialogs
    {"sans", -11, true},  // the colour dialog's bold labels
    {"mono", 12, false},  // OEM_FIXED_FONT
    {"mono", 13, false},  // ANSI_FIXED_FONT
    {"mono", 16, false},  // SYSTEM_FIXED_FONT
};

// Windows-1252: Latin-1, except the printable extras in 0x80..0x9F. The five
// holes stay C1 controls, which no font has, so they draw the missing glyph.
const unsigned short kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned UnicodeOf(int ansi) { return ansi >= 0x80 && ansi < 0xA0 ? kHigh[ansi - 0x80] : ansi; }

int CeilDiv(long a, long b) { return static_cast<int>((a + b - 1) / b); }

// The cell of a size: ascent and descent, each rounded up to whole pixels.
std::pair<int, int> CellOf(FT_Face face, int ppem) {
    return {CeilDiv(long(face->ascender) * ppem, face->units_per_EM),
            CeilDiv(-long(face->descender) * ppem, face->units_per_EM)};
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "make_font_tables: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) Fail("usage: make_font_tables OUT.cpp SANS.ttf SANS-BOLD.ttf MONO.ttf");
    FT_Library library;
    if (FT_Init_FreeType(&library)) Fail("FreeType did not start");
    // The fonts' own hinting, as the TrueType rasterizer of the day ran it:
    // stems on whole pixels, so one-bit glyphs come out even.
    FT_UInt classic = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &classic);
    std::map<std::string, FT_Face> faces;
    const std::pair<const char*, const char*> files[] = {
        {"sans", argv[2]}, {"sans bold", argv[3]}, {"mono", argv[4]}};
    for (const auto& file : files) {
        FT_Face face;
        if (FT_New_Face(library, file.second, 0, &face)) Fail(std::string("cannot read ") + file.second);
        faces[file.first] = face;
    }

    std::vector<uint8_t> coverage;
    std::vector<fonts::Glyph> glyphs;
    std::vector<fonts::MadeFont> made;
    std::map<std::pair<std::string, int>, uint32_t> drawn;  // (file, ppem) -> first glyph
    for (const Wanted& wanted : kWanted) {
        std::string key = std::string(wanted.family) + (wanted.bold && wanted.family[0] == 's' ? " bold" : "");
        FT_Face face = faces[key];
        // A negative height is the character height itself; a positive one
        // is the cell: the largest size that fits it, the spare rows above
        // the glyphs as internal leading.
        int ppem = -wanted.pixelHeight, cell = 0;
        if (ppem > 0) {
            std::pair<int, int> own = CellOf(face, ppem);
            cell = own.first + own.second;
        } else {
            cell = wanted.pixelHeight;
            for (ppem = cell; ppem > 1; --ppem) {
                std::pair<int, int> own = CellOf(face, ppem);
                if (own.first + own.second <= cell) break;
            }
        }
        int descent = CellOf(face, ppem).second;
        if (FT_Set_Pixel_Sizes(face, 0, ppem)) Fail("cannot set size");

        auto found = drawn.find({key, ppem});
        uint32_t first = static_cast<uint32_t>(glyphs.size());
        if (found != drawn.end()) {
            first = found->second;
        } else {
            drawn[{key, ppem}] = first;
            for (int ansi = fonts::kFirstChar; ansi <= 0xFF; ++ansi) {
                FT_UInt index = FT_Get_Char_Index(face, UnicodeOf(ansi));
                // One bit a pixel, as the screen fonts of Windows 3.1, with
                // whole-pixel advances as a bitmap font has.
                if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) ||
                    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO)) {
                    Fail("cannot draw character " + std::to_string(ansi));
                }
                const FT_GlyphSlot slot = face->glyph;
                const FT_Bitmap& bitmap = slot->bitmap;
                fonts::Glyph glyph;
                glyph.offset = static_cast<uint32_t>(coverage.size());
                glyph.width = static_cast<uint8_t>(bitmap.width);
                glyph.height = static_cast<uint8_t>(bitmap.rows);
                glyph.left = static_cast<int8_t>(slot->bitmap_left);
                glyph.top = static_cast<int8_t>(slot->bitmap_top);
                glyph.advance = static_cast<uint8_t>((slot->advance.x + 32) >> 6);
                for (unsigned row = 0; row < bitmap.rows; ++row) {
                    const unsigned char* line = bitmap.buffer + long(row) * bitmap.pitch;
                    for (unsigned col = 0; col < bitmap.width; ++col)
                        coverage.push_back((line[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0);
                }
                glyphs.push_back(glyph);
            }
            // Hinting can widen an odd glyph of a fixed-pitch face by a
            // pixel; a fixed font keeps one pitch, the one most glyphs have.
            if (FT_IS_FIXED_WIDTH(face)) {
                std::map<int, int> counts;
                for (size_t i = first; i < glyphs.size(); ++i) ++counts[glyphs[i].advance];
                auto pitch = std::max_element(counts.begin(), counts.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
                for (size_t i = first; i < glyphs.size(); ++i) glyphs[i].advance = static_cast<uint8_t>(pitch->first);
            }
        }

        fonts::MadeFont font = {};
        font.family = wanted.family;
        font.pixelHeight = wanted.pixelHeight;
        font.bold = wanted.bold;
        font.ppem = static_cast<short>(ppem);
        font.descent = static_cast<short>(descent);
        font.ascent = static_cast<short>(cell - descent);
        int letters = 0, widest = 0;
        for (int i = 0; i < fonts::kGlyphsPerFont; ++i) {
            int c = fonts::kFirstChar + i, advance = glyphs[first + i].advance;
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += advance;
            widest = std::max(widest, advance);
        }
        font.averageWidth = static_cast<short>((letters + 26) / 52);
        font.maxWidth = static_cast<short>(widest);
        font.firstGlyph = first;
        made.push_back(font);
    }
    for (auto& face : faces) FT_Done_Face(face.second);
    FT_Done_FreeType(library);

    FILE* out = std::fopen(argv[1], "w");
    if (!out) Fail(std::string("cannot write ") + argv[1]);
    std::fprintf(out, "// Made by make_font_tables at build time; not edited by hand.\n");
    std::fprintf(out, "#include \"fonts/tables.h\"\n\nnamespace fonts {\n\n");
    std::fprintf(out, "const uint8_t kCoverage[] = {");
    for (size_t i = 0; i < coverage.size(); ++i) {
        std::fprintf(out, "%s%u,", i % 24 ? "" : "\n", coverage[i]);
    }
    std::fprintf(out, "\n};\n\nconst Glyph kGlyphs[] = {\n");
    for (const fonts::Glyph& g : glyphs) {
        std::fprintf(out, "{%u,%u,%u,%d,%d,%u},\n", g.offset, g.width, g.height, g.left, g.top, g.advance);
    }
    std::fprintf(out, "};\n\nconst MadeFont kMadeFonts[] = {\n");
    for (const fonts::MadeFont& f : made) {
        std::fprintf(out, "{\"%s\",%d,%s,%d,%d,%d,%d,%d,%u},\n", f.family, f.pixelHeight,
                     f.bold ? "true" : "false", f.ppem, f.ascent, f.descent, f.averageWidth,
                     f.maxWidth, f.firstGlyph);
    }
    std::fprintf(out, "};\n\nconst int kMadeFontCount = %zu;\n\n}  // namespace fonts\n", made.size());
    if (std::fclose(out)) Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
