// Where a dialog opens over its owner, and its grey background.
#include "platform/testing.h"
#include "shell/dialog_placement.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    bool owned;
    RECT owner;     // window rectangle of the owner, on a 640 x 480 screen
    short w, h;     // the dialog's size
    short x, y;     // where it must go
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {
protected:
    static void SetUpTestSuite() { RegisterTestClass("Placement"); }
    void SetUp() override { win16test::SetScreenSize(640, 480); }
    HWND Make(DWORD style, HWND owner, short x, short y, short w, short h)
    {
        return CreateWindow("Placement", "", style, x, y, w, h, owner, NULL, NULL, NULL);
    }
};

TEST_P(Placement, CentresOverTheVisibleOwner)
{
    const PlacementCase& c = GetParam();
    HWND owner = NULL;
    if (c.owned) {
        owner = Make(WS_OVERLAPPED, NULL, c.owner.left, c.owner.top, (short)(c.owner.right - c.owner.left),
                     (short)(c.owner.bottom - c.owner.top));
        ASSERT_NE(HWND(), owner);
    }
    HWND dialog = Make(WS_POPUP, owner, 7, 9, c.w, c.h);
    ASSERT_NE(HWND(), dialog);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    // Something else on top and active, so the move must raise the dialog
    // and must not activate it.
    HWND other = Make(WS_POPUP, NULL, 0, 0, 50, 50);
    ShowWindow(other, SW_SHOWNORMAL);
    ASSERT_EQ(other, win16test::ActiveWindow());

    CenterOverOwner(dialog);

    RECT rc;
    GetWindowRect(dialog, &rc);
    EXPECT_EQ(c.x, rc.left);
    EXPECT_EQ(c.y, rc.top);
    EXPECT_EQ(c.w, rc.right - rc.left);
    EXPECT_EQ(c.h, rc.bottom - rc.top);
    EXPECT_EQ(dialog, win16test::ZOrder().front());
    EXPECT_EQ(other, win16test::ActiveWindow());
    DestroyWindow(other);
    DestroyWindow(dialog);
    if (owner)
        DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::Values(
    // Centred at 400, which crosses the right edge: it ends at the owner's.
    PlacementCase{"WorkedExample", true, {500, 100, 600, 300}, 300, 100, 300, 150},
    PlacementCase{"Centred", true, {100, 100, 401, 301}, 101, 51, 200, 175},
    // Only the visible part counts: 0..200 across, 0..100 down.
    PlacementCase{"OwnerOffLeftAndTop", true, {-200, -100, 200, 100}, 100, 60, 50, 20},
    // Clipped to 560..640 and 420..480; the centred place crosses both edges.
    PlacementCase{"OwnerNearRightAndBottom", true, {560, 420, 700, 520}, 100, 80, 540, 400},
    // Half of -51 is -25, not -26; half of -41 is -20, and -10 is clamped to 0.
    PlacementCase{"LargerThanOwner", true, {100, 10, 250, 40}, 201, 71, 75, 0},
    // Larger than the screen, within the screen and a frame round it, the
    // most a top-level window may be.
    PlacementCase{"WiderThanScreen", true, {0, 0, 640, 480}, 646, 486, 0, 0},
    PlacementCase{"NoOwner", false, {}, 301, 101, 169, 189},
    // Without an owner nothing is clamped: half of -7 is -3.
    PlacementCase{"NoOwnerLargerThanScreen", false, {}, 647, 487, -3, -3}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(DialogBackground, FillsTheWholeClientAreaLightGrey)
{
    ASSERT_TRUE(RegisterTestClass("WhiteBackground", PlainProc, 0, WHITE_BRUSH));
    HWND hwnd = CreateWindow("WhiteBackground", "", WS_OVERLAPPED | WS_CAPTION, 10, 10, 120, 90, NULL, NULL, NULL, NULL);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    RECT client;
    GetClientRect(hwnd, &client);
    short right = (short)(client.right - 1), bottom = (short)(client.bottom - 1);
    ASSERT_EQ(0xFFFFFFu, win16test::ClientPixel(hwnd, right, bottom));

    HDC hdc = GetDC(hwnd);
    EXPECT_EQ(1, PaintDialogBackground(hwnd, hdc));
    ReleaseDC(hwnd, hdc);

    for (POINT pt : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}})
        EXPECT_EQ(0xC0C0C0u, win16test::ClientPixel(hwnd, pt.x, pt.y)) << pt.x << "," << pt.y;
    DestroyWindow(hwnd);
}

}  // namespace
