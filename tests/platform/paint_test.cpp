// Invalid areas: the rectangle InvalidateRect names, and the erase that only
// an invalidation asking for it brings, for a window and for its children.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each colour tells who touched a pixel last: red is what a test put there, blue is BlueProc's
// painting, white is the child class's background and grey is the erased background of a "Quiet"
// window.
const COLORREF kGrey = RGB(192, 192, 192), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0),
               kBlue = RGB(0, 0, 255);

// Both window procedures add their PAINTSTRUCT here at each WM_PAINT, so the size counts paints
// and rcPaint tells the area. Tests clear it after showing a window, to drop the first paint.
std::vector<PAINTSTRUCT> paints;

// Paints its whole client blue; what reaches the surface is the update area.
LRESULT CALLBACK BlueProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        paints.push_back(ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH blue = CreateSolidBrush(kBlue);
        // Fills the whole client on purpose: the DC from BeginPaint is clipped, so blue pixels
        // show exactly the area that was invalid.
        FillRect(hdc, &r, blue);
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Paints nothing: whatever the erase left shows.
LRESULT CALLBACK QuietProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint sends the erase if one is due and validates the area. Without the pair of
        // calls the area would stay invalid and WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        paints.push_back(ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        paints.clear();
        ASSERT_TRUE(RegisterTestClass("Blue", BlueProc));
        ASSERT_TRUE(RegisterTestClass("Quiet", QuietProc));
        // The child class gets a white background, so that its erase can be told from its parent's
        // grey one.
        ASSERT_TRUE(RegisterTestClass("QuietChild", QuietProc, 0, WHITE_BRUSH));
    }

    static HWND Shown(const char* cls) {
        HWND hwnd = CreateWindow(cls, "Paint", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                                 nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // Lets the first paint happen now, so that later counts and pixels come from what the test
        // itself does.
        win16test::PumpUntilIdle();
        return hwnd;
    }

    // Fills the client red behind the painting's back.
    static void FillRed(HWND hwnd) {
        // A DC from GetDC leaves the update area as it is, so this drawing causes no WM_PAINT and
        // the red stays until something paints or erases over it.
        HDC hdc = GetDC(hwnd);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(hdc, &r, red);
        DeleteObject(red);
        ReleaseDC(hwnd, hdc);
    }
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const RECT& got, short l, short t, short r, short b) {
    // On a mismatch the result carries both rectangles, which a plain comparison would not show.
    if (SameRect(got, RECT{l, t, r, b})) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << got.left << "," << got.top << "," << got.right << ","
                                         << got.bottom << "}, expected {" << l << "," << t << "," << r << "," << b
                                         << "}";
}

TEST_F(PaintTest, OnlyTheInvalidatedRectangleIsPainted) {
    HWND hwnd = Shown("Blue");
    FillRed(hwnd);
    paints.clear();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_TRUE(RectIs(r, 0, 0, 0, 0));

    // Two rectangles that do not overlap. The area that holds both is the smaller left and top
    // with the larger right and bottom: 10,5,60,40.
    RECT first = {10, 20, 30, 40}, second = {50, 5, 60, 25};
    InvalidateRect(hwnd, &first, FALSE);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_TRUE(RectIs(r, 10, 20, 30, 40));
    InvalidateRect(hwnd, &second, FALSE);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_TRUE(RectIs(r, 10, 5, 60, 40)) << "the update area grows to hold both";

    win16test::PumpUntilIdle();
    // Two invalidations before the queue is pumped end in a single paint.
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(RectIs(paints[0].rcPaint, 10, 5, 60, 40));
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_EQ(win16test::ClientPixel(hwnd, 20, 30), kBlue);
    EXPECT_EQ(win16test::ClientPixel(hwnd, 59, 5), kBlue);
    // The right edge is outside the rectangle: column 59 is painted, column 60 is not.
    EXPECT_EQ(win16test::ClientPixel(hwnd, 60, 5), kRed) << "the painting is clipped to the update area";
    EXPECT_EQ(win16test::ClientPixel(hwnd, 9, 39), kRed);
    EXPECT_EQ(win16test::ClientPixel(hwnd, 100, 100), kRed);

    // A rectangle reaching outside the client area is cut to it.
    RECT beyond = {-10, -10, 5, 5};
    InvalidateRect(hwnd, &beyond, FALSE);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_TRUE(RectIs(r, 0, 0, 5, 5));
}

// Where a child was, hidden or destroyed, its parent paints again.
TEST_F(PaintTest, TheParentPaintsWhereAChildWasHiddenOrDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        HWND parent = Shown("Blue");
        // The child covers columns 20 to 79 and rows 20 to 59 of its parent, so 79,59 below is its
        // last corner pixel.
        HWND child = CreateWindow("QuietChild", "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 40, parent, HMENU(1),
                                  HINSTANCE(), nullptr);
        win16test::PumpUntilIdle();
        // Makes sure the child really showed first; otherwise blue at the end would prove nothing.
        ASSERT_EQ(win16test::ClientPixel(parent, 30, 30), kWhite);
        paints.clear();
        if (destroy) DestroyWindow(child);
        else ShowWindow(child, SW_HIDE);
        win16test::PumpUntilIdle();
        EXPECT_EQ(win16test::ClientPixel(parent, 30, 30), kBlue);
        EXPECT_EQ(win16test::ClientPixel(parent, 79, 59), kBlue);
        DestroyWindow(parent);
    }
}

// The erase flags of successive InvalidateRect calls before one paint.
struct EraseCase {
    // Also used as the test's name, which is why the words are joined by underscores.
    const char* name;
    std::vector<BOOL> erases;
    bool erased;
};

void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class PaintEraseTest : public PaintTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(PaintEraseTest, ThePaintErasesOnlyWhenAnInvalidationAsked) {
    const EraseCase& c = GetParam();
    HWND hwnd = Shown("Quiet");
    FillRed(hwnd);
    win16test::ClearMessages();
    paints.clear();
    // Requests add up until the paint. With TRUE then FALSE the second call does not take back the
    // erase, and with two calls there is still at most one WM_ERASEBKGND.
    for (BOOL erase : c.erases) InvalidateRect(hwnd, nullptr, erase);
    win16test::PumpUntilIdle();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_ERASEBKGND), c.erased ? 1 : 0);
    // This window's paint draws nothing, so the pixel is grey if the erase ran and still red if it
    // did not.
    EXPECT_EQ(win16test::ClientPixel(hwnd, 5, 5), c.erased ? kGrey : kRed);
}

INSTANTIATE_TEST_SUITE_P(Erase, PaintEraseTest,
                         ::testing::Values(EraseCase{"keep", {FALSE}, false}, EraseCase{"erase", {TRUE}, true},
                                           EraseCase{"keep_then_erase", {FALSE, TRUE}, true},
                                           EraseCase{"erase_then_keep", {TRUE, FALSE}, true}),
                         [](const ::testing::TestParamInfo<EraseCase>& info) { return info.param.name; });

// Which window is invalidated with erase while a child sits in its parent
// (which paints over it, having no WS_CLIPCHILDREN).
enum class Target { Child, Parent, Everything };

class ChildEraseTest : public PaintTest, public ::testing::WithParamInterface<Target> {};

TEST_P(ChildEraseTest, TheChildIsErasedToo) {
    HWND parent = Shown("Quiet");
    HWND child = CreateWindow("QuietChild", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 30, parent, (HMENU)(WORD)1,
                              HINSTANCE(), nullptr);
    ASSERT_NE((WORD)child, 0);
    win16test::PumpUntilIdle();
    ASSERT_EQ(win16test::ClientPixel(child, 5, 5), kWhite);
    // The parent is filled first because its drawing also covers the child; the child's own fill
    // then leaves both red.
    FillRed(parent);
    FillRed(child);
    win16test::ClearMessages();

    switch (GetParam()) {
    case Target::Child: InvalidateRect(child, nullptr, TRUE); break;
    case Target::Parent: InvalidateRect(parent, nullptr, TRUE); break;
    // A null window invalidates all windows, so parent and child are both due.
    case Target::Everything: InvalidateRect(HWND(), nullptr, TRUE); break;
    }
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(child, WM_PAINT), 1);
    EXPECT_EQ(win16test::MessageCount(child, WM_ERASEBKGND), 1);
    EXPECT_EQ(win16test::ClientPixel(child, 5, 5), kWhite);
    // Invalidating the child must not reach the parent, whose pixel at 2,2 lies outside the child
    // and stays red.
    bool parentToo = GetParam() != Target::Child;
    EXPECT_EQ(win16test::ClientPixel(parent, 2, 2), parentToo ? kGrey : kRed);
}

std::string TargetName(const ::testing::TestParamInfo<Target>& info) {
    // Indexed by the enumerator's value, so the names must keep the order of Target, and a new
    // target needs a name here.
    const char* names[] = {"child", "parent", "everything"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Targets, ChildEraseTest, ::testing::Values(Target::Child, Target::Parent, Target::Everything),
                         TargetName);

}  // namespace
