// Only what changed goes to X on a present; each change, wherever it lies,
// must reach the screen whole, and nothing beside it may change.
#include "testing.h"
#include "win16.h"
#include "support/red_window.h"

#include <gtest/gtest.h>

namespace {

// Draws straight into a red window's client area through GetDC, then compares what the X server
// shows with what was drawn. The first test changes small rectangles one after another, at
// corners, along a full column and inside; the second fills a large window with one-row stripes.
// Both pump until idle between drawing and reading, so that the change has been presented by then.
TEST(PresentTest, EachChangedRectangleReachesTheScreenToItsEdges) {
    win16test::UseManualClock();
    ASSERT_NE(RegisterRedClass(), 0);
    HWND hwnd = CreateWindow("Red", "Present", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    RECT client, outer;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    // ScreenPixel counts from the window's outer corner but drawing counts from the client area's,
    // so the lambda below adds the frame and caption.
    const short dx = static_cast<short>(origin.x - outer.left), dy = static_cast<short>(origin.y - outer.top);
    auto screen = [&](int x, int y) {
        return win16test::ScreenPixel(hwnd, static_cast<short>(dx + x), static_cast<short>(dy + y));
    };
    ASSERT_EQ(screen(5, 5), RGB(255, 0, 0));
    const short w = client.right, h = client.bottom;
    struct Case {
        const char* what;
        RECT rect;
        COLORREF color;
    } cases[] = {
        {"a pixel at the top-left corner", {0, 0, 1, 1}, RGB(0, 0, 255)},
        {"a pixel at the bottom-right corner", {static_cast<short>(w - 1), static_cast<short>(h - 1), w, h}, RGB(0, 128, 0)},
        {"a column from top to bottom", {50, 0, 51, h}, RGB(255, 255, 0)},
        {"a block inside", {10, 20, 30, 25}, RGB(0, 255, 255)},
    };
    // Nothing repaints the window between cases, so earlier rectangles stay. The checks for red
    // beside a rectangle rely on no earlier one covering those pixels.
    for (const Case& c : cases) {
        HDC hdc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(c.color);
        FillRect(hdc, &c.rect, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
        win16test::PumpUntilIdle();
        const RECT& r = c.rect;
        // A RECT's right and bottom lie just outside it, so {10, 20, 30, 25} has its corner pixels
        // at x 10 and 29, y 20 and 24.
        for (int x : {int(r.left), r.right - 1})
            for (int y : {int(r.top), r.bottom - 1}) EXPECT_EQ(screen(x, y), c.color) << c.what << " at " << x << "," << y;
        if (r.right < w) {
            EXPECT_EQ(screen(r.right, r.top), RGB(255, 0, 0)) << c.what << ": right of it";
        }
        if (r.bottom < h) {
            EXPECT_EQ(screen(r.left, r.bottom), RGB(255, 0, 0)) << c.what << ": below it";
        }
    }
    DestroyWindow(hwnd);
}

// A window of many rows goes to X in bands; each row must land where it
// belongs, at both ends of the row, the bands' seams included.
TEST(PresentTest, ALargeWindowReachesTheScreenRowForRow) {
    win16test::UseManualClock();
    ASSERT_NE(RegisterRedClass(), 0);
    // A plain WS_POPUP has no frame or caption, so here drawing and screen coordinates agree
    // without an offset.
    const short w = 1000, h = 700;
    HWND hwnd = CreateWindow("Red", "Large", WS_POPUP, 0, 0, w, h, HWND(), HMENU(), HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    const COLORREF stripes[3] = {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 128, 0)};
    HDC hdc = GetDC(hwnd);
    HBRUSH brushes[3];
    for (int i = 0; i < 3; ++i) brushes[i] = CreateSolidBrush(stripes[i]);
    for (short y = 0; y < h; ++y) {
        RECT row = {0, y, w, static_cast<short>(y + 1)};
        // With three colours in turn, a row that lands one or two rows off shows the wrong one.
        FillRect(hdc, &row, brushes[y % 3]);
    }
    for (HBRUSH brush : brushes) DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
    win16test::PumpUntilIdle();
    // Steps of 11 meet every stripe colour, as rows 0, 11 and 22 have remainders 0, 2 and 1. They
    // also alternate even and odd, which switches between the right and left end of the row.
    for (int y = 0; y < h; y += 11) {
        short x = y % 2 ? 0 : w - 1;
        EXPECT_EQ(win16test::ScreenPixel(hwnd, x, static_cast<short>(y)), stripes[y % 3]) << "at " << x << "," << y;
    }
    // The loop's last row is 693, so the bottom row, 699, is read on its own.
    EXPECT_EQ(win16test::ScreenPixel(hwnd, w - 1, h - 1), stripes[(h - 1) % 3]);
    DestroyWindow(hwnd);
}

}  // namespace
