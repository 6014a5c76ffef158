// Icons: the program's icon decoded from its resource, the stock icons and
// the stock arrow cursor.
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"
#include "user/icon.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The 16 colours of a 16-colour display, 0x00RRGGBB.
const std::set<uint32_t> kVgaColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Loads the icon, reads its decoded image through the handle, then checks that destroying it ends
// the handle.
TEST(ProgramIcon, DecodesToThirtyTwoSquareInSixteenColours) {
    HICON icon = LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP));
    ASSERT_NE(icon, NULL);
    const win16::IconImage* image = win16::FindIcon(icon);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 32);
    ASSERT_EQ(image->pixels.size(), 32u * 32u);
    ASSERT_EQ(image->mask.size(), 32u * 32u);

    std::set<uint32_t> used;
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        // A non-zero mask entry marks a transparent pixel; this icon must have none.
        EXPECT_EQ(image->mask[i], 0) << "pixel " << i << " is transparent";
        used.insert(image->pixels[i]);
    }
    EXPECT_GE(used.size(), 4u);
    for (uint32_t colour : used) EXPECT_TRUE(kVgaColours.count(colour)) << std::hex << colour;

    // Rows run from the top: the red wedge sits in the half-disc above the
    // label, starting at the left.
    short lowestRed = -1, leftmostRed = 32;
    for (short y = 0; y < 32; ++y)
        for (short x = 0; x < 32; ++x)
            if (image->pixels[y * 32 + x] == 0xFF0000) {
                // Rows are visited from the top down, so the last one written is the lowest on
                // screen. With no red at all the starting values -1 and 32 remain, and both fail
                // the checks below.
                lowestRed = y;
                if (x < leftmostRed) leftmostRed = x;
            }
    EXPECT_GE(lowestRed, 8);
    EXPECT_LT(lowestRed, 22);
    EXPECT_LT(leftmostRed, 8);

    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(win16::FindIcon(icon), nullptr);
    // A handle can be destroyed once; the second attempt reports failure.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(ProgramIcon, EachLoadOfOneResourceIsTheSameIconUntilDestroyed) {
    HICON first = LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP));
    ASSERT_NE(first, NULL);
    EXPECT_EQ(LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP)), first);
    EXPECT_EQ(LoadIcon(win16::ModuleInstance(), "#100"), first) << "the number written as text names it too";
    EXPECT_EQ(win16::LoadModuleIcon(), first) << "the module's first icon is that one";
    // One call ends the icon although it was loaded four times, so loads are not counted.
    EXPECT_TRUE(DestroyIcon(first));
    HICON again = LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP));
    ASSERT_NE(win16::FindIcon(again), nullptr) << "a destroyed icon is loaded afresh";
    // Destroys the reloaded icon too, so it is not left for other tests.
    EXPECT_TRUE(DestroyIcon(again));
}

TEST(ProgramIcon, UnknownIconsAreNotFound) {
    EXPECT_EQ(LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(101)), NULL);
    EXPECT_EQ(LoadIcon(win16::ModuleInstance(), "HEAPDIAL"), NULL);
    // Without an instance only the stock icons answer.
    EXPECT_EQ(LoadIcon(NULL, MAKEINTRESOURCE(IDI_APP)), NULL);
}

TEST(StockIcons, DrawnOnceAndKept) {
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        // These ids are small numbers carried in a pointer, not strings, so the trace prints them
        // as integers.
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(id));
        HICON icon = LoadIcon(NULL, id);
        ASSERT_NE(icon, NULL);
        EXPECT_EQ(LoadIcon(NULL, id), icon);
        const win16::IconImage* image = win16::FindIcon(icon);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        std::set<uint32_t> opaque;
        for (size_t i = 0; i < image->pixels.size(); ++i)
            if (!image->mask[i]) opaque.insert(image->pixels[i]);
        // Two opaque colours at least, so a blank or single-coloured image fails.
        EXPECT_GE(opaque.size(), 2u);
        // Unlike the program's icon, a stock icon refuses to be destroyed and its image can still
        // be found afterwards.
        EXPECT_FALSE(DestroyIcon(icon));
        EXPECT_NE(win16::FindIcon(icon), nullptr);
    }
    // Guards against one shared handle being returned for every stock id.
    EXPECT_NE(LoadIcon(NULL, IDI_HAND), LoadIcon(NULL, IDI_APPLICATION));
}

TEST(StockCursor, ArrowIsAStockHandleApartFromTheIcons) {
    HCURSOR arrow = LoadCursor(NULL, IDC_ARROW);
    ASSERT_NE(arrow, NULL);
    EXPECT_EQ(LoadCursor(NULL, IDC_ARROW), arrow);
    // The arrow and the application icon share a number, not a handle.
    EXPECT_NE(arrow, LoadIcon(NULL, IDI_APPLICATION));
    // An icon's number does not name a cursor, and in the next check the arrow is not found
    // through the module's instance, only through NULL.
    EXPECT_EQ(LoadCursor(NULL, MAKEINTRESOURCE(IDI_HAND_ID)), NULL);
    EXPECT_EQ(LoadCursor(win16::ModuleInstance(), IDC_ARROW), NULL);
}

}  // namespace
