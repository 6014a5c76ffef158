// CreateWindowEx: the extended styles a window is made with.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

namespace {

// Makes top-level windows with different extended styles and checks that GetWindowLong returns
// exactly those bits and that only WS_EX_TOPMOST affects stacking. A child window then shows that
// a style is kept for children too. The window made first stays for the whole test and serves as
// that child's parent.
TEST(CreateWindowEx, AWindowHasTheExtendedStylesItWasMadeWithAndTopmostPutsItInTheBand) {
    win16test::UseManualClock();
    RegisterTestClass("Plain");
    HWND below = CreateWindow("Plain", "Below", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    struct Case {
        DWORD exStyle;
        bool topmost;
    };
    const Case cases[] = {
        {0, false},
        {WS_EX_DLGMODALFRAME, false},
        {WS_EX_TOPMOST, true},
        {WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exStyle);
        HWND hwnd = CreateWindowEx(c.exStyle, "Plain", "Made", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(),
                                   HINSTANCE(), nullptr);
        ASSERT_TRUE(hwnd);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)), c.exStyle);
        EXPECT_EQ(win16test::IsTopmost(hwnd), c.topmost);
        // A window made later, not topmost, stays under a topmost one.
        HWND later = CreateWindow("Plain", "Later", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(),
                                  nullptr);
        // The later window would normally come out in front, so hwnd is still first only if it is
        // topmost.
        EXPECT_EQ(win16test::ZOrder().front() == hwnd, c.topmost);
        // Both go before the next round, or a leftover topmost window would stay in front of it.
        DestroyWindow(later);
        DestroyWindow(hwnd);
    }
    HWND child = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "Plain", "", WS_CHILD, 0, 0, 10, 10, below, HMENU(3),
                                HINSTANCE(), nullptr);
    EXPECT_EQ(GetWindowLong(child, GWL_EXSTYLE), WS_EX_NOPARENTNOTIFY);
    // Destroying the parent takes the child with it.
    DestroyWindow(below);
}

}  // namespace
