// GDI on pixel surfaces: objects, device contexts, shapes, Pie and MulDiv.
#include "gdi/surface.h"
#include "user/icon.h"
#include "testing.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using win16::Surface;

namespace {

const uint32_t kGrey = 0xC0C0C0;  // what the surfaces start as
// Black and the grey have equal red and blue, so they read the same as surface pixels and as
// COLORREFs. Other colours have those two bytes swapped between the forms.
const uint32_t kBlack = 0x000000;

// A surface with a DC over all of it.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { Open(64, 48, 0, 0, RECT{0, 0, 64, 48}); }
    // The DC goes while the surface it draws on, a member of the fixture, still exists.
    void TearDown() override { win16::DeleteSurfaceDC(hdc); }

    // Starts afresh with a grey surface and a new DC, which also drops whatever was selected into
    // the old one. The origin is where the DC's (0, 0) falls on the surface; the clip is given in
    // surface coordinates and is not shifted by the origin.
    void Open(short width, short height, short originX, short originY, RECT clip) {
        if (hdc) win16::DeleteSurfaceDC(hdc);
        // Resize fills every pixel, even when the size stays the same. Tests use it that way to
        // wipe the surface while the DC goes on drawing to it.
        surface.Resize(width, height, kGrey);
        hdc = win16::CreateSurfaceDC(&surface, originX, originY, clip);
    }

    // Where pixels of one colour are on the surface, and how many.
    struct Ink {
        RECT box;
        int count;
    };
    // Compares every pixel with the exact colour and grows a box around the matches. The box
    // excludes its right and bottom, like the rectangles it is compared with: a single pixel at
    // (5, 6) gives {5, 6, 6, 7}.
    Ink InkOf(uint32_t pixel) const {
        // The box starts inside out, so the first match sets all four sides. With no match it
        // stays that way, and only the count of 0 is meaningful.
        Ink ink = {{32767, 32767, -32768, -32768}, 0};
        for (short y = 0; y < surface.height; ++y) {
            for (short x = 0; x < surface.width; ++x) {
                if (surface.At(x, y) != pixel) continue;
                ++ink.count;
                ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y),
                           std::max(ink.box.right, short(x + 1)), std::max(ink.box.bottom, short(y + 1))};
            }
        }
        return ink;
    }

    Surface surface;
    HDC hdc;
};

// Compares side by side, so that a failure names the edge that is off.
void ExpectBox(const RECT& expected, const RECT& actual) {
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

// ---- Objects -------------------------------------------------------------------

TEST_F(GdiTest, StockObjectsAreFixedAndNeverDeleted) {
    // The count is taken before any stock object is asked for, so it shows both that fetching them
    // adds none and that deleting them removes none.
    int alive = win16test::GdiObjectsAlive();
    for (short index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                        WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT,
                        ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        EXPECT_NE(0, stock) << index;
        EXPECT_EQ(stock, GetStockObject(index)) << index;
        // Deleting a stock object reports success but has no effect: the same handle comes back on
        // the next line.
        EXPECT_TRUE(DeleteObject(stock)) << index;
        EXPECT_EQ(stock, GetStockObject(index)) << index;
    }
    EXPECT_EQ(alive, win16test::GdiObjectsAlive());
    // Still there after the deletes: the white brush paints white.
    RECT rc = {0, 0, 4, 4};
    FillRect(hdc, &rc, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(16, InkOf(0xFFFFFF).count);
}

// Each brush fills the whole surface and one pixel is read back. The order of the table matters
// for the last check: black comes last, and the null brush must leave that black in place.
TEST_F(GdiTest, StockBrushesPaintTheirGreys) {
    struct Case {
        short index;
        uint32_t pixel;
    } cases[] = {{WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0}, {GRAY_BRUSH, 0x808080},
                 {DKGRAY_BRUSH, 0x404040}, {BLACK_BRUSH, 0x000000}};
    for (const Case& c : cases) {
        RECT rc = {0, 0, 64, 48};
        // The surface is first filled with a colour none of the brushes has. Light grey equals the
        // fixture's starting grey, so without this a fill that did nothing would pass for it.
        surface.Resize(64, 48, 0x123456);
        FillRect(hdc, &rc, HBRUSH(GetStockObject(c.index)));
        EXPECT_EQ(c.pixel, surface.At(10, 10)) << c.index;
    }
    RECT rc = {0, 0, 64, 48};
    FillRect(hdc, &rc, HBRUSH(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(0x000000u, surface.At(10, 10)) << "the null brush paints nothing";
}

TEST_F(GdiTest, CreatedObjectsLiveUntilDeleted) {
    int alive = win16test::GdiObjectsAlive();
    // A COLORREF holds red in its lowest byte, so this is red 0x10, green 0x20 and blue 0x30. The
    // surface keeps red highest and shows 0x102030, while BrushColor gives back 0x302010 without
    // the high byte.
    HBRUSH brush = CreateSolidBrush(0xFF302010);  // the high byte is not colour
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    EXPECT_EQ(alive + 2, win16test::GdiObjectsAlive());

    RECT rc = {0, 0, 2, 2};
    FillRect(hdc, &rc, brush);
    EXPECT_EQ(0x102030u, surface.At(0, 0));
    COLORREF color = 0;
    EXPECT_TRUE(win16::BrushColor(brush, &color));
    EXPECT_EQ(0x302010u, color);

    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(alive, win16test::GdiObjectsAlive());
    // The handle's value is still held here but no longer names an object. Deleting it again
    // fails, and filling with it returns 0.
    EXPECT_FALSE(DeleteObject(brush)) << "already gone";
    EXPECT_EQ(0, FillRect(hdc, &rc, brush));
}

// A DC holds one brush, one pen and one font at a time, and the kind of the object passed in
// decides which is replaced. The first three selects show the defaults coming out, the next three
// the test's own objects.
TEST_F(GdiTest, SelectObjectReturnsThePreviousOfItsKind) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    HGDIOBJ font = GetStockObject(ANSI_VAR_FONT);

    // A new DC holds the white brush, the black pen and the system font.
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), SelectObject(hdc, brush));
    EXPECT_EQ(GetStockObject(BLACK_PEN), SelectObject(hdc, pen));
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), SelectObject(hdc, font));
    EXPECT_EQ(brush, SelectObject(hdc, GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(pen, SelectObject(hdc, GetStockObject(NULL_PEN)));
    EXPECT_EQ(font, SelectObject(hdc, GetStockObject(SYSTEM_FONT)));

    EXPECT_EQ(0, SelectObject(hdc, HGDIOBJ(0x7777))) << "no such object";
    EXPECT_EQ(0, SelectObject(HDC(0x7777), brush)) << "no such DC";
    // The grey brush selected earlier comes out, so neither failed call disturbed the DC. This
    // select also puts the test's brush back in, which the refused delete below depends on.
    EXPECT_EQ(GetStockObject(GRAY_BRUSH), SelectObject(hdc, brush)) << "a bad select changes nothing";

    // What a DC holds cannot be deleted; once put back, it can.
    int alive = win16test::GdiObjectsAlive();
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(alive, win16test::GdiObjectsAlive());
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    // The pen can go straight away, because the null pen took its place in the DC earlier.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(alive - 2, win16test::GdiObjectsAlive());
}

// ---- Device contexts ---------------------------------------------------------------

TEST_F(GdiTest, NewDcHasTheWindowsDefaults) {
    EXPECT_EQ(OPAQUE, GetBkMode(hdc));
    EXPECT_EQ(0x000000u, GetTextColor(hdc));
    EXPECT_EQ(0xFFFFFFu, GetBkColor(hdc));
    // Each setter returns the value it replaces, so the pairs below check the default, the change
    // and the way back.
    EXPECT_EQ(OPAQUE, SetBkMode(hdc, TRANSPARENT));
    EXPECT_EQ(TRANSPARENT, SetBkMode(hdc, OPAQUE));
    EXPECT_EQ(0x000000u, SetTextColor(hdc, RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), GetTextColor(hdc));
    EXPECT_EQ(0xFFFFFFu, SetBkColor(hdc, RGB(4, 5, 6)));
    EXPECT_EQ(RGB(4, 5, 6), GetBkColor(hdc));

    // The default brush fills white inside the default one-pixel black pen.
    Rectangle(hdc, 2, 2, 8, 7);
    // The rectangle is 6 wide and 5 high. Its outline takes two rows of 6 and two sides of 3,
    // which makes 18 pixels, and leaves 4 x 3 = 12 inside. The text and background colours set
    // above must not show in either.
    ExpectBox({2, 2, 8, 7}, InkOf(kBlack).box);
    EXPECT_EQ(2 * 6 + 2 * 3, InkOf(kBlack).count);
    ExpectBox({3, 3, 7, 6}, InkOf(0xFFFFFF).box);
    EXPECT_EQ(4 * 3, InkOf(0xFFFFFF).count);
}

// The DC's point (0, 0) is surface pixel (10, 5). Drawing adds that shift, and GetPixel must add
// it too: its (3, 0) is surface pixel (13, 5), just right of the filled rectangle.
TEST_F(GdiTest, OriginShiftsDevicePoints) {
    Open(64, 48, 10, 5, RECT{0, 0, 64, 48});
    RECT rc = {0, 0, 3, 2};
    FillRect(hdc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ExpectBox({10, 5, 13, 7}, InkOf(kBlack).box);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(hdc, 0, 0));
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), GetPixel(hdc, 3, 0));
}

// Each operation tries to cover the whole device area; only the clip,
// within the surface, may change.
TEST_F(GdiTest, NothingLandsOutsideTheClip) {
    // Each entry draws with its own call and reaches past the clip. The FrameRect one is placed so
    // that its left side, at surface column 2, is cut off, while its top line lands on row 5, the
    // first row of the clip.
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"FillRect", [](HDC dc) { RECT rc = {-100, -100, 200, 200}; FillRect(dc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH))); }},
        {"FrameRect", [](HDC dc) { RECT rc = {-2, 3, 200, 200}; FrameRect(dc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH))); }},
        {"InvertRect", [](HDC dc) { RECT rc = {-100, -100, 200, 200}; InvertRect(dc, &rc); }},
        {"Rectangle", [](HDC dc) { SelectObject(dc, GetStockObject(BLACK_BRUSH)); Rectangle(dc, -100, -100, 200, 200); }},
        {"Pie", [](HDC dc) { SelectObject(dc, GetStockObject(BLACK_BRUSH)); Pie(dc, -60, -60, 100, 100, 100, 19, 100, 21); }},
        {"LineTo", [](HDC dc) { MoveTo(dc, -50, 6); LineTo(dc, 200, 6); }},
        {"SetPixel", [](HDC dc) { for (short x = -5; x < 70; ++x) SetPixel(dc, x, 6, RGB(0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        // Device (0, 0) at surface (4, 2); the clip runs off the surface's right edge.
        Open(40, 30, 4, 2, RECT{6, 5, 50, 12});
        c.draw(hdc);
        int changed = 0;
        for (short y = 0; y < 30; ++y) {
            for (short x = 0; x < 40; ++x) {
                // There is no upper limit for x: the clip ends at 50, but the surface itself ends
                // at 40 and the loop with it.
                bool inClip = x >= 6 && y >= 5 && y < 12;
                // Every pixel that is no longer grey counts as changed, whatever its colour, so
                // the inverted pixels are covered as well as the black ones.
                if (surface.At(x, y) == kGrey) continue;
                ++changed;
                EXPECT_TRUE(inClip) << c.name << " at " << x << "," << y;
            }
        }
        // An operation that drew nothing would pass the loop above, so at least one pixel has to
        // change.
        EXPECT_GT(changed, 0) << c.name;
    }
}

// Detaching cuts the DC from the surface without deleting it. Drawing then has no effect and
// reading gives 0xFFFFFFFF, the same answer as for a point outside. The handle still has to be
// deleted, which TearDown does.
TEST_F(GdiTest, DetachedDcDrawsNowhere) {
    win16::DetachSurfaceDCs(&surface);
    RECT rc = {0, 0, 64, 48};
    FillRect(hdc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(0xFFFFFFFFu, GetPixel(hdc, 1, 1));
    EXPECT_EQ(0, InkOf(kBlack).count);
}

// ---- Rectangles, lines, pixels ------------------------------------------------------

TEST_F(GdiTest, RectanglesExcludeRightAndBottom) {
    HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
    RECT rc = {2, 3, 9, 8};
    FillRect(hdc, &rc, black);
    ExpectBox(rc, InkOf(kBlack).box);
    EXPECT_EQ(7 * 5, InkOf(kBlack).count);

    surface.Resize(64, 48, kGrey);
    FrameRect(hdc, &rc, black);
    ExpectBox(rc, InkOf(kBlack).box);
    // The frame is drawn inside the rectangle's 7 x 5 area: two rows of 7 and two sides of 3 make
    // 20 pixels, and (3, 4) is the first one left grey.
    EXPECT_EQ(2 * 7 + 2 * 3, InkOf(kBlack).count) << "one pixel inside the rectangle";
    EXPECT_EQ(kGrey, surface.At(3, 4));

    surface.Resize(64, 48, kGrey);
    // Inverting flips every bit of the colour, so the grey 0xC0C0C0 turns into 0x3F3F3F.
    InvertRect(hdc, &rc);
    ExpectBox(rc, InkOf(0x3F3F3F).box);
    EXPECT_EQ(7 * 5, InkOf(0x3F3F3F).count);

    // Empty and upside-down rectangles draw nothing.
    surface.Resize(64, 48, kGrey);
    // No width, no height, and right and bottom before left and top. The sides are not swapped to
    // make the last one valid.
    for (RECT empty : {RECT{5, 5, 5, 9}, RECT{5, 5, 9, 5}, RECT{9, 9, 5, 5}}) {
        FillRect(hdc, &empty, black);
        FrameRect(hdc, &empty, black);
    }
    EXPECT_EQ(0, InkOf(kBlack).count);
}

// The DC remembers a current point, (0, 0) at first. MoveTo returns the old one with x in the low
// word and y in the high word; LineTo draws from it and moves it to the line's end.
TEST_F(GdiTest, LineToStopsShortOfItsEndAndMoveToReturnsTheOldPoint) {
    EXPECT_EQ(0u, MoveTo(hdc, 3, 4));
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(3, 4)), MoveTo(hdc, 2, 5));
    // From (2, 5) to (9, 5) the columns 2 to 8 are drawn, 7 pixels; the end itself stays grey.
    LineTo(hdc, 9, 5);
    ExpectBox({2, 5, 9, 6}, InkOf(kBlack).box);
    EXPECT_EQ(7, InkOf(kBlack).count);
    // The line goes on from where the last one ended.
    LineTo(hdc, 9, 1);
    // The first line left (9, 5) unpainted, and the second paints it as its starting point. That
    // is how joined lines cover each corner once.
    EXPECT_EQ(kBlack, surface.At(9, 5));
    EXPECT_EQ(kGrey, surface.At(9, 1));
    // The current point is the end that was asked for, although that pixel was not drawn.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(9, 1)), MoveTo(hdc, 0, 0));
    // A diagonal covers one pixel per step.
    surface.Resize(64, 48, kGrey);
    MoveTo(hdc, 10, 10);
    LineTo(hdc, 20, 20);
    EXPECT_EQ(10, InkOf(kBlack).count);
    ExpectBox({10, 10, 20, 20}, InkOf(kBlack).box);
}

// A COLORREF goes in and comes out, while the surface holds the bytes the other way round: RGB(10,
// 20, 30) is 0x1E140A as a COLORREF and 0x0A141E as a pixel. Outside the surface both calls return
// 0xFFFFFFFF, which is no valid colour.
TEST_F(GdiTest, SetPixelAndGetPixelSpeakColorref) {
    EXPECT_EQ(RGB(10, 20, 30), SetPixel(hdc, 5, 6, RGB(10, 20, 30)));
    EXPECT_EQ(0x0A141Eu, surface.At(5, 6)) << "surfaces hold 0x00RRGGBB";
    EXPECT_EQ(RGB(10, 20, 30), GetPixel(hdc, 5, 6));
    EXPECT_EQ(0xFFFFFFFFu, GetPixel(hdc, 64, 0)) << "outside the surface";
    EXPECT_EQ(0xFFFFFFFFu, SetPixel(hdc, -1, 0, RGB(0, 0, 0)));
}

// Compares all 64 x 64 pixels with the icon's own image: its colour where the mask is 0, and the
// untouched grey where the mask is set or the icon does not reach. Pixels beside the icon are
// included, so drawing too far fails as well.
TEST_F(GdiTest, DrawIconPaintsThroughItsMask) {
    HICON icon = LoadIcon(NULL, IDI_HAND);
    const win16::IconImage* image = win16::FindIcon(icon);
    ASSERT_NE(nullptr, image);
    Open(64, 64, 0, 0, RECT{0, 0, 64, 64});
    EXPECT_TRUE(DrawIcon(hdc, 20, 10, icon));
    int shown = 0, through = 0;
    for (short y = 0; y < 64; ++y) {
        for (short x = 0; x < 64; ++x) {
            short ix = short(x - 20), iy = short(y - 10);
            bool onIcon = ix >= 0 && iy >= 0 && ix < image->width && iy < image->height;
            // Image and mask are stored row by row. Off the icon the index is only a placeholder,
            // and the mask is not read there because onIcon is tested first.
            size_t i = onIcon ? size_t(iy) * image->width + ix : 0;
            bool opaque = onIcon && !image->mask[i];
            EXPECT_EQ(opaque ? image->pixels[i] : kGrey, surface.At(x, y)) << x << "," << y;
            shown += opaque;
            through += onIcon && !opaque;
        }
    }
    // Both kinds of pixel must occur. An icon that was all solid or all transparent would pass the
    // loop without testing the mask.
    EXPECT_GT(shown, 0);
    EXPECT_GT(through, 0) << "the stop sign's corners let the grey through";
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, HICON(0x7777)));
}

// ---- Pie ----------------------------------------------------------------------------

TEST_F(GdiTest, PieAlmostWholeCircle) {
    // From just above the right end round to just below it.
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    // Without an outline, the black that is found comes from the fill alone.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    // The wedge runs counter-clockwise from the first radial to the second. They point just above
    // and just below the right end, so it goes the long way round and leaves only a thin gap.
    Pie(hdc, 0, 0, 41, 41, 40, 19, 40, 21);
    ExpectBox({0, 0, 41, 41}, InkOf(kBlack).box);
    for (POINT inside : {POINT{5, 20}, POINT{20, 5}, POINT{20, 35}, POINT{30, 10}, POINT{30, 30}}) {
        EXPECT_EQ(kBlack, surface.At(inside.x, inside.y)) << inside.x << "," << inside.y;
    }
    // At column 36 the two radials are at about 19.2 and 20.8, so row 20 is in the gap between
    // them.
    EXPECT_EQ(kGrey, surface.At(36, 20)) << "the gap at the right";
    EXPECT_EQ(kGrey, surface.At(3, 3)) << "the box's corner is outside the ellipse";
}

// Boxes without width or height hold no ellipse. The brush and the default pen are both black, so
// one count covers fill and outline.
TEST_F(GdiTest, PieInADegenerateBoxDrawsNothing) {
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    for (RECT box : {RECT{10, 10, 10, 30}, RECT{10, 10, 30, 10}}) {
        Pie(hdc, box.left, box.top, box.right, box.bottom, box.left, box.top, box.right, box.bottom);
    }
    EXPECT_EQ(0, InkOf(kBlack).count);
    EXPECT_EQ(0, InkOf(0xFFFFFF).count);
}

// The gauge of a 250x250 client area with the 13-pixel label font: the
// ellipse box (1, 56)-(249, 304), centre (124.5, 179.5) in pixel centres,
// radius 124, the end radial towards (1, 179).
struct GaugeCase {
    int percent;
    // A point that only gives the radial's direction from the centre; it need not lie on the
    // ellipse. For 0 percent, (1, 118) is 123.5 left of the centre and 61.5 above it, which is
    // about 153.5 degrees.
    short startX, startY;
    // One angle on each side of the start radial. For 0 percent, 165 degrees lies between the
    // radial and the left end, and 145 lies before it.
    double insideDegrees, outsideDegrees;  // counter-clockwise from the right
    // Halfway from the centre to the start point, rounded: for 50 percent, (124.5 + 125) / 2 and
    // (179.5 + 56) / 2 give (125, 118).
    POINT radialMiddle;                    // nearest pixel to the middle of the start radial
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter in its
// messages, in place of a dump of the struct's bytes.
void PrintTo(const GaugeCase& c, std::ostream* os) { *os << c.percent << "% free"; }

class GdiGaugePie : public GdiTest, public ::testing::WithParamInterface<GaugeCase> {
protected:
    void SetUp() override {
        // Takes the place of the base class's smaller surface. The ellipse's box goes down to 304,
        // past the bottom at 250, but the wedge lies in the upper half and is shown whole.
        Open(250, 250, 0, 0, RECT{0, 0, 250, 250});
        brush = CreateSolidBrush(RGB(0, 128, 0));
        SelectObject(hdc, brush);
    }
    void TearDown() override {
        // The brush has to leave the DC first, because DeleteObject refuses one that is still
        // selected. The DC itself is deleted last, by the base class.
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
        GdiTest::TearDown();
    }
    void Draw() {
        const GaugeCase& c = GetParam();
        Pie(hdc, 1, 56, 249, 304, c.startX, c.startY, 1, 179);
    }
    // Reads the pixel at an angle and a distance from the ellipse's centre. Rows count downwards,
    // so the sine is subtracted. For 165 degrees at radius 80 this is 124.5 - 77.3 and 179.5 -
    // 20.7, which rounds to (47, 159).
    uint32_t AtAngle(double degrees, double radius = 80) const {
        double a = degrees * std::acos(-1.0) / 180;
        return surface.At(short(std::lround(124.5 + radius * std::cos(a))),
                          short(std::lround(179.5 - radius * std::sin(a))));
    }
    HBRUSH brush;
    const uint32_t kGreen = 0x008000;
};

TEST_P(GdiGaugePie, WedgeRunsFromTheStartRadialToTheLeftEnd) {
    const GaugeCase& c = GetParam();
    Draw();
    EXPECT_EQ(kGreen, surface.At(4, 177)) << "just above the left end of the diameter";
    // This point is only about 1 degree above the diameter. Even the 100 percent wedge starts near
    // 26 degrees, so it stays grey in every case.
    EXPECT_EQ(kGrey, surface.At(245, 177)) << "just above the right end";
    EXPECT_EQ(kGreen, AtAngle(c.insideDegrees));
    EXPECT_EQ(kGrey, AtAngle(c.outsideDegrees));
    EXPECT_EQ(kGrey, surface.At(60, 190)) << "nothing below the diameter";
    EXPECT_EQ(kGrey, surface.At(4, 181));
}

// No pen is selected anywhere in this fixture, so the arc and both radials must come out in the
// black pen a new DC holds.
TEST_P(GdiGaugePie, OutlineIsTheDefaultBlackPen) {
    const GaugeCase& c = GetParam();
    Draw();
    EXPECT_EQ(kBlack, surface.At(1, 179)) << "the arc meets the end radial";
    EXPECT_EQ(kBlack, surface.At(c.radialMiddle.x, c.radialMiddle.y)) << "on the start radial";
    EXPECT_EQ(kBlack, surface.At(64, 179)) << "on the end radial";
}

INSTANTIATE_TEST_SUITE_P(
    GaugeBox, GdiGaugePie,
    ::testing::Values(GaugeCase{0, 1, 118, 165, 145, {63, 149}},
                      GaugeCase{50, 125, 56, 120, 75, {125, 118}},
                      GaugeCase{100, 249, 118, 40, 20, {187, 149}}),
    [](const ::testing::TestParamInfo<GaugeCase>& info) {
        // Test names may hold only letters, digits and underscores, so the text PrintTo gives,
        // with its percent sign and space, would not do.
        return "Free" + std::to_string(info.param.percent);
    });

// Draws the same pie with a red pen and with the null pen and looks at the left end of the arc.
// Without an outline the fill must reach that pixel itself, so blue is expected there and not the
// background.
TEST_F(GdiTest, PieOutlineUsesTheSelectedPen) {
    struct Case {
        HPEN pen;
        uint32_t outline;
    } cases[] = {{CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), 0xFF0000},
                 {HPEN(GetStockObject(NULL_PEN)), 0x0000FF}};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    for (const Case& c : cases) {
        Open(64, 48, 0, 0, RECT{0, 0, 64, 48});
        SelectObject(hdc, blue);
        SelectObject(hdc, c.pen);
        Pie(hdc, 0, 0, 41, 41, 40, 19, 40, 21);
        EXPECT_EQ(c.outline, surface.At(0, 20)) << "left end of the arc";
        EXPECT_EQ(0x0000FFu, surface.At(10, 20)) << "inside";
        // Pen and brush are put back on every turn, so that neither is held by a DC when both are
        // deleted after the loop.
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    }
    // Only the first pen was created here; the other is a stock object.
    DeleteObject(cases[0].pen);
    DeleteObject(blue);
}

// ---- MulDiv ---------------------------------------------------------------------------

TEST(GdiMulDiv, RoundsHalfAwayFromZeroOverA32BitProduct) {
    struct Case {
        // The product must be kept in 32 bits: 32767 * 32767 does not fit in 16, though the final
        // result does. Halves go away from zero: 5 / -2 is -2.5 and gives -3. A zero divisor or a
        // result out of range, such as 65534, gives -1. That is also a proper answer for -1 * 1 /
        // 2, so the value alone does not tell an error.
        short a, b, c, result;
    } cases[] = {
        {248, 0, 200, 0},      {248, 100, 200, 124},  {124, 100, 200, 62},
        {1, 1, 2, 1},          {-1, 1, 2, -1},        {3, 1, 2, 2},
        {5, 1, -2, -3},        {-5, -1, 2, 3},        {7, 1, 3, 2},
        {8, 1, 3, 3},          {-8, 1, 3, -3},        {32767, 32767, 32767, 32767},
        {300, 200, 400, 150},  {-32768, 1, 1, -32768}, {29, 249, 200, 36},
        {5, 5, 0, -1},         {32767, 2, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, MulDiv(c.a, c.b, c.c)) << c.a << " * " << c.b << " / " << c.c;
    }
}

// ---- The record of calls --------------------------------------------------------------

TEST_F(GdiTest, RecordListsCallsWithTheirArguments) {
    // The record is shared between tests, so it is emptied before recording starts and again at
    // the end.
    win16test::ClearGdiCalls();
    win16test::RecordGdiCalls(true);
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    RECT rc = {1, 2, 30, 40};
    FrameRect(hdc, &rc, HBRUSH(black));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The old brush is kept because the second SelectObject is expected in the record with this
    // very handle.
    HGDIOBJ old = SelectObject(hdc, brush);
    Pie(hdc, 1, 56, 249, 304, 125, 56, 1, 179);
    SelectObject(hdc, old);
    DeleteObject(brush);
    SetBkMode(hdc, TRANSPARENT);
    MoveTo(hdc, 3, 4);
    LineTo(hdc, 9, 4);
    win16test::RecordGdiCalls(false);
    MulDiv(1, 2, 3);  // not recorded any more

    // Handles appear as their 16-bit value widened to LONG, and a rectangle as its four sides. The
    // Pie entry holds only the coordinates, without the DC. Calls made inside a recorded function
    // must not add entries of their own, since the sizes have to agree.
    std::vector<win16test::GdiCall> expected = {
        {"GetStockObject", {BLACK_BRUSH}, ""},
        {"FrameRect", {LONG(WORD(hdc)), 1, 2, 30, 40, LONG(WORD(black))}, ""},
        {"CreateSolidBrush", {LONG(RGB(1, 2, 3))}, ""},
        {"SelectObject", {LONG(WORD(hdc)), LONG(WORD(brush))}, ""},
        {"Pie", {1, 56, 249, 304, 125, 56, 1, 179}, ""},
        {"SelectObject", {LONG(WORD(hdc)), LONG(WORD(old))}, ""},
        {"DeleteObject", {LONG(WORD(brush))}, ""},
        {"SetBkMode", {LONG(WORD(hdc)), TRANSPARENT}, ""},
        {"MoveTo", {LONG(WORD(hdc)), 3, 4}, ""},
        {"LineTo", {LONG(WORD(hdc)), 9, 4}, ""},
    };
    std::vector<win16test::GdiCall> calls = win16test::GdiCalls();
    // Stops the test if the counts differ, because the loop below uses one index for both lists.
    ASSERT_EQ(expected.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(expected[i].name, calls[i].name) << i;
        EXPECT_EQ(expected[i].args, calls[i].args) << expected[i].name;
        EXPECT_EQ(expected[i].text, calls[i].text) << expected[i].name;
    }
    win16test::ClearGdiCalls();
    EXPECT_TRUE(win16test::GdiCalls().empty());
}

}  // namespace
