// The frame a top-level window's style bits give it.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"

#include <gtest/gtest.h>

namespace {

// Each case creates a window of fixed position and size and works out the border from where its
// client area ends up.
TEST(FrameTest, StyleBitsChooseTheFrameThickness) {
    win16test::UseManualClock();
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
    // Two thicknesses come from the system metrics, so the test holds whatever they are; the thin
    // border is one pixel.
    const short thick = GetSystemMetrics(SM_CXFRAME), dialog = GetSystemMetrics(SM_CXDLGFRAME);
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        short border;
    } cases[] = {
        {"caption alone: a thin border", WS_POPUP | WS_CAPTION, 0, 1},
        {"caption of a modal dialog", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, dialog},
        {"dialog frame without border", WS_POPUP | WS_DLGFRAME, 0, dialog},
        {"overlapped window: sizing frame", WS_OVERLAPPEDWINDOW, 0, thick},
        {"border", WS_POPUP | WS_BORDER, 0, 1},
        {"none", WS_POPUP, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = CreateWindow("Plain", "", c.style, 10, 10, 200, 150, HWND(), HMENU(), HINSTANCE(), nullptr);
        ASSERT_NE((WORD)hwnd, 0);
        // CreateWindow takes no extended style, so it is set afterwards, and the frame has to
        // follow that change.
        if (c.exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        POINT origin = {0, 0};
        ClientToScreen(hwnd, &origin);
        RECT client;
        GetClientRect(hwnd, &client);
        // With a border of 1 the client area starts at x = 11 and is 198 wide. Checking both the
        // origin and the width shows that the frame takes the same on the left as on the right.
        EXPECT_EQ(origin.x, 10 + c.border);
        EXPECT_EQ(client.right, 200 - 2 * c.border);
        DestroyWindow(hwnd);
    }
}

}  // namespace
