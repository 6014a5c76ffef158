// GDI text on pixel surfaces: metrics, TextOut and DrawText.
#include "fonts/fonts.h"
#include "x11/backend.h"
#include "gdi/font.h"
#include "gdi/surface.h"
#include "testing.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using win16::Surface;

namespace {

// Each test draws text on an in-memory surface filled with one grey, then looks at which pixels
// changed. The fixture makes a DC over that surface, selects a stock font and reads its metrics
// into tm, which the tests use as the expected size of a text cell. Resizing the surface to the
// same size with grey is how a test erases it between drawings. The DC keeps its font, colours and
// background mode across such an erase, so later steps of a test build on earlier ones.
const uint32_t kGrey = 0xC0C0C0;

class GdiText : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(backend::Open(&error)) << error;
        surface.Resize(240, 80, kGrey);
        hdc = win16::CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, 240, 80});
        // tm describes this font only; a test that selects another one has to read metrics of its
        // own.
        SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
        GetTextMetrics(hdc, &tm);
    }
    void TearDown() override { win16::DeleteSurfaceDC(hdc); }

    // The bounding box of the pixels no longer grey, and whether any is.
    struct Ink {
        RECT box;
        int count;
        short CentreX() const { return short((box.left + box.right) / 2); }
        short CentreY() const { return short((box.top + box.bottom) / 2); }
    };
    // Scans the whole surface. Right and bottom are one past the last changed pixel, so right -
    // left is the ink's width: a lone pixel at (5, 7) gives {5, 7, 6, 8}.
    Ink Changed() const {
        // The box starts inside out so that the first changed pixel sets all four edges. With
        // nothing changed it stays that way, so check count before trusting the box.
        Ink ink = {{32767, 32767, -32768, -32768}, 0};
        for (short y = 0; y < surface.height; ++y) {
            for (short x = 0; x < surface.width; ++x) {
                // A pixel drawn in exactly this grey would go unnoticed, so no test may use it as
                // a text or background colour.
                if (surface.At(x, y) == kGrey) continue;
                ++ink.count;
                ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y),
                           std::max(ink.box.right, short(x + 1)), std::max(ink.box.bottom, short(y + 1))};
            }
        }
        return ink;
    }
    int CountOf(uint32_t pixel) const {
        return int(std::count(surface.pixels.begin(), surface.pixels.end(), pixel));
    }

    Surface surface;
    HDC hdc;
    TEXTMETRIC tm;
};

TEST_F(GdiText, StockFontMetricsArePlausible) {
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(0, tm.tmExternalLeading);
    EXPECT_GE(tm.tmAveCharWidth, 4);
    EXPECT_LE(tm.tmAveCharWidth, 9);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(FW_NORMAL, tm.tmWeight);

    TEXTMETRIC system;
    // The system font stays selected, so the extents below are measured in it and compared with
    // system, not tm.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(hdc, &system);
    EXPECT_EQ(FW_BOLD, system.tmWeight);
    EXPECT_GT(system.tmHeight, tm.tmHeight);

    // The extent packs the width in the low word and the height in the high word.
    DWORD extent = GetTextExtent(hdc, "57%", 3);
    EXPECT_EQ(system.tmHeight, HIWORD(extent));
    EXPECT_NEAR(2 * LOWORD(extent), LOWORD(GetTextExtent(hdc, "57%57%", 6)), 1);
}

TEST_F(GdiText, DialogFontIsMadeAndDeleted) {
    // Counted relative to what is alive already, as the fixture's own objects may be among them.
    int alive = win16test::GdiObjectsAlive();
    HFONT regular = win16::CreateFontForDialog("MS Sans Serif", 8, false);
    HFONT bold = win16::CreateFontForDialog("Arial", 8, true);
    EXPECT_EQ(alive + 2, win16test::GdiObjectsAlive());
    TEXTMETRIC a, b;
    SelectObject(hdc, regular);
    GetTextMetrics(hdc, &a);
    SelectObject(hdc, bold);
    GetTextMetrics(hdc, &b);
    // A font must not be deleted while it is selected in a DC, so a stock font takes its place
    // first.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // 8 points are 11 pixels of character height at 96 dpi; the cell is a
    // little taller.
    EXPECT_GE(a.tmHeight, 11);
    EXPECT_LE(a.tmHeight, 15);
    EXPECT_GE(a.tmAveCharWidth, 4);
    EXPECT_LE(a.tmAveCharWidth, 7);
    EXPECT_EQ(FW_NORMAL, a.tmWeight);
    EXPECT_EQ(FW_BOLD, b.tmWeight);
    DeleteObject(regular);
    DeleteObject(bold);
    EXPECT_EQ(alive, win16test::GdiObjectsAlive());
}

// A damaged dialog template can ask for a font of 32776 points; a line in
// it is wider than a coordinate can say. Drawing it returns, rather than
// sizing its glyph run from a negative width.
TEST_F(GdiText, LineWiderThanAnyCoordinateIsDrawnWithoutFailing) {
    // 0x8008 is 32776 unsigned, but as a 16-bit short it is -32760, which is the value passed on.
    HFONT huge = win16::CreateFontForDialog("Arial", static_cast<short>(0x8008), false);
    SelectObject(hdc, huge);
    RECT box = {0, 0, 240, 80};
    EXPECT_GT(DrawText(hdc, "monitoring the system resources of Heapdial.", -1, &box, DT_LEFT | DT_SINGLELINE), 0);
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    DeleteObject(huge);
}

TEST_F(GdiText, SingleCentredLineLandsCentred) {
    SetBkMode(hdc, TRANSPARENT);
    // The centre is (20 + 180) / 2 = 100 across and 60 / 2 = 30 down. Ink rarely fills its cell
    // evenly, hence the tolerances, wider vertically.
    RECT rc = {20, 0, 180, 60};
    EXPECT_EQ(tm.tmHeight, DrawText(hdc, "57%", -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER));
    Ink ink = Changed();
    ASSERT_GT(ink.count, 0);
    EXPECT_NEAR(100, ink.CentreX(), 2);
    EXPECT_NEAR(30, ink.CentreY(), 4);
    EXPECT_NEAR(LOWORD(GetTextExtent(hdc, "57%", 3)), ink.box.right - ink.box.left, 3);
    // Within the centred text cell.
    EXPECT_GE(ink.box.top, (60 - tm.tmHeight) / 2);
    EXPECT_LE(ink.box.bottom, (60 - tm.tmHeight) / 2 + tm.tmHeight);
}

TEST_F(GdiText, AlignmentFlagsPlaceTheLine) {
    struct Case {
        UINT format;
        // -1 marks an edge that the case leaves unchecked.
        int left, right, top, bottom;  // where the ink must start and end, roughly
    } cases[] = {
        {DT_SINGLELINE | DT_LEFT, 10, -1, 5, -1},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, -1, 200, -1, 70},
        {DT_LEFT | DT_BOTTOM, 10, -1, 5, -1},  // without DT_SINGLELINE, DT_BOTTOM does nothing
    };
    SetBkMode(hdc, TRANSPARENT);
    for (const Case& c : cases) {
        surface.Resize(240, 80, kGrey);
        RECT rc = {10, 5, 200, 70};
        DrawText(hdc, "Heap", -1, &rc, c.format);
        Ink ink = Changed();
        ASSERT_GT(ink.count, 0) << c.format;
        if (c.left >= 0) {
            EXPECT_NEAR(c.left, ink.box.left, 2) << c.format;
        }
        if (c.right >= 0) {
            EXPECT_NEAR(c.right, ink.box.right, 2) << c.format;
        }
        if (c.top >= 0) {
            EXPECT_GE(ink.box.top, c.top) << c.format;
            EXPECT_LE(ink.box.bottom, c.top + tm.tmHeight) << c.format;
        }
        // Bottom aligned, the line's cell ends at c.bottom, so the ink lies in the tmHeight rows
        // above it.
        if (c.bottom >= 0) {
            EXPECT_LE(ink.box.bottom, c.bottom) << c.format;
            EXPECT_GE(ink.box.top, c.bottom - tm.tmHeight) << c.format;
        }
    }
}

TEST_F(GdiText, OpaqueFillsTheCellAndTransparentDoesNot) {
    // Nothing has set the background mode or colour yet: this relies on a new DC being opaque with
    // a white background.
    EXPECT_TRUE(TextOut(hdc, 30, 20, "Heap", 4));
    Ink ink = Changed();
    short width = LOWORD(GetTextExtent(hdc, "Heap", 4));
    // The filled cell counts as changed too, so the box is exactly the cell, without the tolerance
    // that bare glyphs need.
    EXPECT_EQ(30, ink.box.left);
    EXPECT_EQ(20, ink.box.top);
    EXPECT_EQ(30 + width, ink.box.right);
    EXPECT_EQ(20 + tm.tmHeight, ink.box.bottom);
    EXPECT_GT(CountOf(0xFFFFFF), width * tm.tmHeight / 2) << "the white background colour";

    surface.Resize(240, 80, kGrey);
    // A COLORREF holds red in its low byte, while surface pixels hold blue there, so this blue is
    // looked for as 0x0000FF.
    SetBkColor(hdc, RGB(0, 0, 255));
    RECT rc = {30, 20, 200, 60};
    DrawText(hdc, "Heap", -1, &rc, DT_SINGLELINE);
    EXPECT_GT(CountOf(0x0000FF), width * tm.tmHeight / 2) << "the DC's background colour";
    EXPECT_EQ(width, Changed().box.right - Changed().box.left) << "only the text's cell";

    surface.Resize(240, 80, kGrey);
    // The background colour is still blue, so finding no blue below is due to the mode alone.
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, "Heap", -1, &rc, DT_SINGLELINE);
    EXPECT_GT(Changed().count, 0);
    EXPECT_EQ(0, CountOf(0x0000FF));
    EXPECT_LT(Changed().count, width * tm.tmHeight / 2) << "glyphs only";
}

// Screen fonts of one bit a pixel: every pixel of a glyph is the text
// colour itself, never a blend with what is underneath, in every font.
TEST_F(GdiText, GlyphPixelsAreTheTextColourAlone) {
    for (int stock : {ANSI_VAR_FONT, SYSTEM_FONT, OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT}) {
        surface.Resize(240, 80, kGrey);
        SelectObject(hdc, GetStockObject(stock));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 0, 0));
        // All 17 characters are drawn, '&' included, since TextOut gives prefixes no meaning.
        TextOut(hdc, 10, 10, "Heapdial 96% Oo&@", 17);
        int red = 0, other = 0;
        for (uint32_t pixel : surface.pixels) {
            if (pixel == kGrey) continue;
            (pixel == 0xFF0000 ? red : other) += 1;
        }
        EXPECT_GT(red, 0) << stock;
        EXPECT_EQ(other, 0) << stock;
    }
}

TEST_F(GdiText, CalcRectMeasuresWithoutDrawing) {
    RECT rc = {10, 10, 300, 100};
    // The return value is the text's height, and the rectangle shrinks to the text while its
    // top-left corner stays put.
    EXPECT_EQ(tm.tmHeight, DrawText(hdc, "File", -1, &rc, DT_SINGLELINE | DT_CALCRECT));
    EXPECT_EQ(10, rc.left);
    EXPECT_EQ(10, rc.top);
    EXPECT_EQ(10 + LOWORD(GetTextExtent(hdc, "File", 4)), rc.right);
    EXPECT_EQ(10 + tm.tmHeight, rc.bottom);
    EXPECT_EQ(0, Changed().count);

    // Word breaks at the rectangle's width, and line feeds always.
    short twoWords = LOWORD(GetTextExtent(hdc, "one two", 7));
    // Two pixels of slack let "one two" fit but not "three", so the text takes two lines and the
    // right edge shrinks to the wider one.
    rc = {0, 0, short(twoWords + 2), 100};
    EXPECT_EQ(2 * tm.tmHeight, DrawText(hdc, "one two three", -1, &rc, DT_WORDBREAK | DT_CALCRECT));
    EXPECT_EQ(twoWords, rc.right);
    rc = {0, 0, 300, 100};
    // The "\r\n" pair counts as one break, which makes three lines and not four.
    EXPECT_EQ(3 * tm.tmHeight, DrawText(hdc, "one\r\ntwo\nthree", -1, &rc, DT_CALCRECT));
    rc = {0, 0, 300, 100};
    EXPECT_EQ(tm.tmHeight, DrawText(hdc, "one two three", 3, &rc, DT_WORDBREAK | DT_CALCRECT));
    EXPECT_EQ(LOWORD(GetTextExtent(hdc, "one", 3)), rc.right) << "the count limits the text";
    EXPECT_EQ(0, Changed().count);
}

TEST_F(GdiText, WordBreakDrawsLineUnderLine) {
    SetBkMode(hdc, TRANSPARENT);
    short twoWords = LOWORD(GetTextExtent(hdc, "one two", 7));
    RECT rc = {0, 0, short(twoWords + 2), 80};
    DrawText(hdc, "one two three", -1, &rc, DT_WORDBREAK);
    Ink ink = Changed();
    EXPECT_LE(ink.box.right, rc.right);
    // Ink below the first cell can only come from a wrapped line.
    EXPECT_GT(ink.box.bottom, tm.tmHeight) << "a second line";
    EXPECT_LE(ink.box.bottom, 2 * tm.tmHeight);
}

TEST_F(GdiText, PrefixesAreHiddenAndUnderlineTheirLetter) {
    // A count that ends between the two of "&&" leaves a lone '&', which
    // marks nothing: the text past the count is never read.
    struct Case {
        const char* text;
        short count;
        UINT flags;
        // What should remain visible; its plain extent is the expected width, as GetTextExtent
        // counts every character, '&' too.
        const char* shown;
    } cases[] = {{"&File", -1, 0, "File"},
                 {"A&&B", -1, 0, "A&B"},
                 {"&File", -1, DT_NOPREFIX, "&File"},
                 {"A&&B", 2, 0, "A"},  // the count ends the text between the two
                 {"A&&B", 3, 0, "A&"}};
    for (const Case& c : cases) {
        RECT rc = {0, 0, 300, 100};
        DrawText(hdc, c.text, c.count, &rc, DT_SINGLELINE | DT_CALCRECT | c.flags);
        EXPECT_EQ(LOWORD(GetTextExtent(hdc, c.shown, short(std::string(c.shown).size()))), rc.right)
            << c.text << " of " << c.count;
    }

    // The same word with and without its prefix differs only in one row under the F.
    SetBkMode(hdc, TRANSPARENT);
    RECT rc = {10, 10, 200, 60};
    DrawText(hdc, "File", -1, &rc, DT_SINGLELINE);
    // Kept before the erase, to be compared pixel by pixel with the prefixed drawing.
    Surface plain = surface;
    surface.Resize(240, 80, kGrey);
    DrawText(hdc, "&File", -1, &rc, DT_SINGLELINE);
    // Row 10 + tmAscent is the first below the baseline, and the underline is one further down:
    // with an ascent of 11, row 22.
    short underlineRow = short(10 + tm.tmAscent + 1);
    int differing = 0;
    for (short y = 0; y < surface.height; ++y) {
        for (short x = 0; x < surface.width; ++x) {
            if (surface.At(x, y) == plain.At(x, y)) continue;
            ++differing;
            EXPECT_EQ(underlineRow, y);
            EXPECT_GE(x, 10);
            EXPECT_LT(x, 10 + LOWORD(GetTextExtent(hdc, "F", 1)));
        }
    }
    // Without this, a missing underline would pass, as the loop would find nothing to check.
    EXPECT_GE(differing, 3);
}

TEST_F(GdiText, DrawTextClipsToItsRectangleUnlessAsked) {
    SetBkMode(hdc, TRANSPARENT);
    RECT rc = {10, 10, 30, 40};
    DrawText(hdc, "Monitoring the heaps", -1, &rc, DT_SINGLELINE);
    EXPECT_LE(Changed().box.right, 30);
    EXPECT_GT(Changed().count, 0);
    // Drawn over the clipped text without an erase, which does no harm: only ink past the
    // rectangle's right edge of 30 can reach beyond 60.
    DrawText(hdc, "Monitoring the heaps", -1, &rc, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Changed().box.right, 60);
}

}  // namespace
