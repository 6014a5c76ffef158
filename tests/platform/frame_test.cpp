// The frame a top-level window's style bits give it.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "kernel/far.h"
#include "kernel/module.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creates one window per style combination and works out the frame's width from outside: how far
// the client area starts from the window's left edge, and how much narrower than the window it is.
// Only the horizontal direction is checked, because a caption also takes height from the top and
// would blur the frame's own share.
TEST(FrameTest, StyleBitsChooseTheFrameThickness) {
    win16test::UseManualClock();
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
    // The two thicker frames are read from the system metrics, so the expectations follow them;
    // the thin border and the missing one are the literal 1 and 0 in the table.
    const short thick = GetSystemMetrics(SM_CXFRAME), dialog = GetSystemMetrics(SM_CXDLGFRAME);
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        // The width of the frame on one side. The client area loses it twice, once on the left and
        // once on the right.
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
        // CreateWindow has no parameter for extended styles, so the bit is set on the finished
        // window. Nothing moves or resizes the window afterwards, so the two questions below must
        // already be answered from the new style.
        if (c.exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        POINT origin = {0, 0};
        ClientToScreen(hwnd, &origin);
        RECT client;
        GetClientRect(hwnd, &client);
        // With a border of 1 the client area starts at screen column 11 and is 198 wide; with no
        // border it starts at 10 and is the full 200.
        EXPECT_EQ(origin.x, 10 + c.border);
        EXPECT_EQ(client.right, 200 - 2 * c.border);
        DestroyWindow(hwnd);
    }
}

// ---- The menu bar's rows ------------------------------------------------------

const short kFrame = 4, kRow = 18;
// Where the bar starts in an overlapped window: under the caption.
short BarTop() { return static_cast<short>(kFrame + GetSystemMetrics(SM_CYCAPTION) - 1); }
// The client height of an overlapped window this high with this many bar rows.
short ClientHeight(short height, short rows) { return static_cast<short>(height - BarTop() - kFrame - rows * kRow); }

// An overlapped window at (10, 10), shown and drawn.
HWND Shown(short width, short height, HMENU menu = HMENU()) {
    // The style lacks WS_VISIBLE, so the window needs the ShowWindow below. UpdateWindow then has
    // the client area painted at once instead of leaving it to a later message loop, since callers
    // go on to read pixels.
    HWND hwnd = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW, 10, 10, width, height, HWND(), menu, HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
}

// One entry for MakeBar. The flags are added to MF_STRING, so 0 means a plain text item and a
// break flag makes the item start a row.
struct BarItem {
    const char* text;
    UINT flags;
};

// Builds a bar whose items get the ids 1, 2, 3 and so on in list order. The tests do not destroy
// it themselves: a menu attached to a window is destroyed along with that window.
HMENU MakeBar(const std::vector<BarItem>& items) {
    HMENU bar = CreateMenu();
    for (size_t i = 0; i < items.size(); ++i) AppendMenu(bar, MF_STRING | items[i].flags, static_cast<UINT>(i + 1), items[i].text);
    return bar;
}

// Each case gives a bar and the number of rows it must wrap to, then checks that number three
// ways: by the client height, by the client's place on the screen and by the colours at the bar's
// right end.
TEST(MenuBarRows, ItemsThatDoNotFitTheWidthGoOnMoreRows) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    struct Case {
        const char* name;
        // The window's whole width. Both side frames come off it, so a window of 100 leaves 92
        // pixels for each row of items.
        short width;
        std::vector<BarItem> items;
        short rows;
    } const cases[] = {
        {"room for both", 300, {{"&Settings", 0}, {"&Help", 0}}, 1},
        {"the program's smallest width", 100, {{"&Settings", 0}, {"&Help", 0}}, 2},
        {"an item wider than a row keeps one row, not two", 100, {{"A very long item text", 0}, {"&B", 0}}, 2},
        {"three rows", 100, {{"&Settings", 0}, {"&Help", 0}, {"&Settings", 0}}, 3},
        {"two short ones share the second row", 100, {{"&Settings", 0}, {"&A", 0}, {"&B", 0}}, 2},
        {"MF_MENUBREAK starts a row", 300, {{"&A", 0}, {"&B", MF_MENUBREAK}, {"&C", 0}}, 2},
        {"so does MF_MENUBARBREAK", 300, {{"&A", 0}, {"&B", MF_MENUBARBREAK}}, 2},
        {"a break on the first item adds no row", 300, {{"&A", MF_MENUBREAK}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Shown(c.width, 200, MakeBar(c.items));
        RECT client;
        GetClientRect(hwnd, &client);
        // With the bar starting at 23, a window 200 high keeps a client height of 155 under one
        // row, 137 under two and 119 under three.
        EXPECT_EQ(client.bottom, ClientHeight(200, c.rows));
        POINT origin = {0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.y, 10 + BarTop() + c.rows * kRow);
        // The bar's last row ends in its bottom line; the rows above it are white.
        if (c.rows > 1) {
            // The sample is close to the right frame, at column 94 of a window 100 wide, on the
            // first row's last line, 40. With a single row that same line is the bar's black
            // bottom line, hence the condition.
            EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(c.width - kFrame - 2), static_cast<short>(BarTop() + kRow - 1)),
                      RGB(255, 255, 255));
        }
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(c.width - kFrame - 2),
                                         static_cast<short>(BarTop() + c.rows * kRow - 1)),
                  RGB(0, 0, 0));
        DestroyWindow(hwnd);
    }
}

// Follows one window through a chain of changes. Each step starts from what the one before left,
// so their order matters: the item is added while the window is 300 wide with its bar on one row,
// which makes the second row the work of DrawMenuBar alone.
TEST(MenuBarRows, TheClientAreaAndWMSizeFollowTheRows) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    HWND hwnd = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, HWND(), bar, HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // The pixel's value is not used. The call is there for the wait, so that messages caused by
    // showing the window are pumped now and do not turn up among those of the first step.
    win16test::ScreenPixel(hwnd, 0, 0);
    win16test::PumpUntilIdle();
    // Gives the size carried by the latest WM_SIZE since the messages were last cleared. If there
    // was none it gives -1, which matches no expected size, so a step that sends no WM_SIZE fails.
    auto lastSize = [&] {
        LPARAM size = -1;
        for (const MSG& m : win16test::Messages(hwnd))
            if (m.message == WM_SIZE) size = m.lParam;
        return size;
    };

    // WM_NCCALCSIZE answers for the width proposed, not the window's own.
    win16::FarBlock<RECT> proposed;
    *proposed.get() = RECT{0, 0, 100, 100};
    // With wParam FALSE, lParam is the address of a single RECT, which goes in as the proposed
    // window and comes back as the client area. The window is 300 wide here, yet the proposed
    // width of 100 must give two rows: a top of 23 + 36 = 59 and a bottom of 96.
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, proposed.address());
    EXPECT_EQ(proposed->top, BarTop() + 2 * kRow);
    EXPECT_EQ(proposed->bottom, 100 - kFrame);
    *proposed.get() = RECT{0, 0, 300, 100};
    // The first answer overwrote the rectangle, so it was filled again before this call. At the
    // proposed width of 300 one row is enough and the top is 41.
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, proposed.address());
    EXPECT_EQ(proposed->top, BarTop() + kRow);

    struct Step {
        const char* name;
        // A plain function pointer, which only lambdas without captures convert to. That is why
        // the window and the menu are handed in as arguments.
        void (*act)(HWND, HMENU);
        // The window's width after the step and the number of bar rows expected then.
        short width, rows;
    } const steps[] = {
        {"narrowed to the smallest width", [](HWND h, HMENU) { MoveWindow(h, 10, 10, 100, 200, TRUE); }, 100, 2},
        {"widened again", [](HWND h, HMENU) { MoveWindow(h, 10, 10, 300, 200, TRUE); }, 300, 1},
        {"an item added, then DrawMenuBar", [](HWND h, HMENU b) {
             // The longer item changes only the menu. The rows are laid out again by the
             // DrawMenuBar that follows, without any change to the window's own size.
             AppendMenu(b, MF_STRING, 200, "A much longer item of the bar");
             DrawMenuBar(h);
         }, 300, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step, so that lastSize cannot pick up the WM_SIZE of an earlier one.
        win16test::ClearMessages();
        step.act(hwnd, bar);
        RECT client;
        GetClientRect(hwnd, &client);
        // No messages are pumped between the step and these checks: the new client area and its
        // WM_SIZE must be there when the call returns.
        EXPECT_EQ(client.bottom, ClientHeight(200, step.rows));
        // The three steps expect 92 x 137, 292 x 155 and 292 x 137. In the last one only the
        // height changes.
        EXPECT_EQ(lastSize(), MAKELONG(step.width - 2 * kFrame, ClientHeight(200, step.rows)));
    }
    // A DrawMenuBar that changes no row says nothing, and leaves the client
    // area as it was drawn. (Reading the screen waits until the window
    // manager has answered the moves above.)
    win16test::ScreenPixel(hwnd, 0, 0);
    win16test::PumpUntilIdle();
    // Clearing comes after pumping; otherwise a WM_PAINT still waiting from the steps above would
    // be counted against the DrawMenuBar below.
    win16test::ClearMessages();
    DrawMenuBar(hwnd);
    // A repaint would only be queued by DrawMenuBar. Without pumping here, the count of zero
    // WM_PAINT would prove nothing.
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SIZE), 0);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 0);
    DestroyWindow(hwnd);
}

// The minimise and maximise boxes: raised faces, white above and left, grey
// below and right, each with a black line on its left; the system-menu box
// has its black line on its right.
TEST(FrameTest, TheCaptionBoxesAreRaisedAndSetOffByBlackLines) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HWND hwnd = Shown(300, 200);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
    const struct {
        const char* name;
        // The right column is exclusive: the minimise box ends at 276, and column 277 is the black
        // line left of the maximise box.
        short left, right;  // the box's columns; its rows are 4 to 21
    } boxes[] = {{"minimise", 259, 277}, {"maximise", 278, 296}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        // Row 10 lies well between the top and bottom edges, so the samples along it show the
        // vertical lines alone. For the minimise box they are black at 258, white at 259 and grey
        // at 276.
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(b.left - 1), 10), black);
        EXPECT_EQ(win16test::WindowPixel(hwnd, b.left, 10), white);
        // The horizontal edges are read three columns in, clear of the box's left edge: white on
        // row 4, the first, and grey on row 21, the last.
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(b.left + 3), 4), white);
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(b.right - 1), 10), grey);
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(b.left + 3), 21), grey);
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(b.left + 3), 10), RGB(192, 192, 192));
    }
    // The box covers columns 4 to 21. The line in column 22 lies outside it, and the hit-test
    // table further down counts that column as caption.
    EXPECT_EQ(win16test::WindowPixel(hwnd, 22, 10), black) << "right of the system-menu box";
    // The system-menu box: a grey face, and a white bar outlined in black
    // with its shadow below.
    EXPECT_EQ(win16test::WindowPixel(hwnd, 5, 5), RGB(192, 192, 192));
    // Three samples down column 12 cross the bar from above: its outline on row 11, its white
    // inside on row 12 and its shadow on row 14.
    EXPECT_EQ(win16test::WindowPixel(hwnd, 12, 11), black);
    EXPECT_EQ(win16test::WindowPixel(hwnd, 12, 12), white);
    EXPECT_EQ(win16test::WindowPixel(hwnd, 12, 14), grey);
    DestroyWindow(hwnd);
}

// The sizing frame's notches: a black line across the frame, one caption's
// height in from each corner, on each of the eight arms.
TEST(FrameTest, TheSizingFrameIsNotchedNearEachCorner) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HWND hwnd = Shown(300, 200);
    const short c = static_cast<short>(GetSystemMetrics(SM_CYCAPTION) + kFrame - 1);
    // The far corners mirror the near ones about the last pixel, 299 across and 199 down: 299 - 23
    // = 276 and 199 - 23 = 176.
    const struct {
        const char* arm;
        short x, y, dx, dy;  // the notch's pixel in the frame's middle, and the step along the arm
    } notches[] = {
        {"top, left", c, 2, 1, 0},           {"top, right", static_cast<short>(299 - c), 2, 1, 0},
        {"bottom, left", c, 198, 1, 0},      {"bottom, right", static_cast<short>(299 - c), 198, 1, 0},
        {"left, top", 2, c, 0, 1},           {"left, bottom", 2, static_cast<short>(199 - c), 0, 1},
        {"right, top", 298, c, 0, 1},        {"right, bottom", 298, static_cast<short>(199 - c), 0, 1},
    };
    for (const auto& n : notches) {
        SCOPED_TRACE(n.arm);
        EXPECT_EQ(win16test::WindowPixel(hwnd, n.x, n.y), RGB(0, 0, 0));
        // Looking one pixel to either side along the arm proves the notch is a single pixel wide.
        // A wider line, or a frame drawn black throughout, would fail here.
        EXPECT_NE(win16test::WindowPixel(hwnd, static_cast<short>(n.x - n.dx), static_cast<short>(n.y - n.dy)), RGB(0, 0, 0));
        EXPECT_NE(win16test::WindowPixel(hwnd, static_cast<short>(n.x + n.dx), static_cast<short>(n.y + n.dy)), RGB(0, 0, 0));
    }
    DestroyWindow(hwnd);
}

// The client area moves when the menu bar comes or goes: its children are
// drawn again from their background up.
TEST(FrameTest, AMenuBarComingOrGoingRedrawsTheChildren) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    // Clipping its children, the parent's own painting leaves them alone.
    HWND hwnd = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 300, 200, HWND(), bar, HINSTANCE(),
                             nullptr);
    // For a child window the menu argument is its id, here 1. The child keeps its place at (5, 5)
    // in the client area throughout, so it moves on the screen only because the client area does.
    HWND child = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 30, hwnd, HMENU(1), HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Lets the first painting finish, so that the loop counts only what SetMenu causes.
    win16test::PumpUntilIdle();
    // The window starts with the bar, so it is taken off first and put back second; in the other
    // order the first turn would change nothing. SetMenu does not destroy the menu it replaces, so
    // the same handle can be attached again.
    for (HMENU menu : {HMENU(), bar}) {
        SCOPED_TRACE(menu ? "attached" : "detached");
        win16test::ClearMessages();
        SetMenu(hwnd, menu);
        win16test::PumpUntilIdle();
        // Exactly one of each: none would leave the child's old picture behind, and two would mean
        // it was drawn twice for one change.
        EXPECT_EQ(win16test::MessageCount(child, WM_ERASEBKGND), 1);
        EXPECT_EQ(win16test::MessageCount(child, WM_PAINT), 1);
    }
    DestroyWindow(hwnd);
}

// ---- Hit testing -----------------------------------------------------------------

struct Part {
    const char* name;
    short window;  // 0: 300 x 200, one bar row; 1: 100 x 100, two bar rows
    // Right and bottom are exclusive, so a part's last pixel is at right - 1 and the first one
    // beside it at right.
    RECT rect;     // in the window
    short code;
    short beside[4];  // the answer just left of, above, right of and below it
};

// Each part answers at the pixels on its four edges, and its neighbour just
// beside each: an edge one pixel off fails a row.
TEST(FrameHitTest, EachPartAnswersOnItsEdgesAndItsNeighbourBesideThem) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    const short N = HTNOWHERE;
    const Part parts[] = {
        {"system-menu box", 0, {4, 4, 22, 22}, HTSYSMENU, {HTTOPLEFT, HTTOPLEFT, HTCAPTION, HTCAPTION}},
        {"minimise box", 0, {259, 4, 277, 22}, HTMINBUTTON, {HTCAPTION, HTTOP, HTCAPTION, HTCAPTION}},
        {"maximise box", 0, {278, 4, 296, 22}, HTMAXBUTTON, {HTCAPTION, HTTOPRIGHT, HTTOPRIGHT, HTCAPTION}},
        {"caption", 0, {22, 4, 259, 23}, HTCAPTION, {HTSYSMENU, HTTOP, HTMINBUTTON, HTMENU}},
        {"menu bar", 0, {4, 23, 296, 41}, HTMENU, {HTLEFT, HTCAPTION, HTRIGHT, HTCLIENT}},
        {"client", 0, {4, 41, 296, 196}, HTCLIENT, {HTLEFT, HTMENU, HTRIGHT, HTBOTTOM}},
        {"top border", 0, {24, 0, 276, 4}, HTTOP, {HTTOPLEFT, N, HTTOPRIGHT, HTCAPTION}},
        {"left border", 0, {0, 24, 4, 176}, HTLEFT, {N, HTTOPLEFT, HTCLIENT, HTBOTTOMLEFT}},
        {"right border", 0, {296, 24, 300, 176}, HTRIGHT, {HTCLIENT, HTTOPRIGHT, N, HTBOTTOMRIGHT}},
        {"bottom border", 0, {24, 196, 276, 200}, HTBOTTOM, {HTBOTTOMLEFT, HTCLIENT, HTBOTTOMRIGHT, N}},
        {"top-left corner, along the top", 0, {0, 0, 24, 4}, HTTOPLEFT, {N, N, HTTOP, HTSYSMENU}},
        {"top-left corner, down the side", 0, {0, 4, 4, 24}, HTTOPLEFT, {N, HTTOPLEFT, HTSYSMENU, HTLEFT}},
        {"top-right corner", 0, {276, 0, 300, 4}, HTTOPRIGHT, {HTTOP, N, N, HTMAXBUTTON}},
        {"bottom-left corner", 0, {0, 196, 24, 200}, HTBOTTOMLEFT, {N, HTCLIENT, HTBOTTOM, N}},
        {"bottom-right corner", 0, {276, 196, 300, 200}, HTBOTTOMRIGHT, {HTBOTTOM, HTCLIENT, N, N}},
        {"the bar's first row", 1, {4, 23, 96, 41}, HTMENU, {HTLEFT, HTCAPTION, HTRIGHT, HTMENU}},
        {"the bar's second row", 1, {4, 41, 96, 59}, HTMENU, {HTLEFT, HTMENU, HTRIGHT, HTCLIENT}},
        {"client under two rows", 1, {4, 59, 96, 96}, HTCLIENT, {HTBOTTOMLEFT, HTMENU, HTBOTTOMRIGHT, HTBOTTOM}},
    };
    const short x0 = 10, y0 = 10;
    HWND windows[2];
    const short widths[] = {300, 100}, heights[] = {200, 100};
    for (int i = 0; i < 2; ++i) {
        // Each window gets a bar of its own from the same resource. It fits one row at 300 and
        // wraps to two at 100, as the table assumes. The windows are not shown; the hit test has
        // to work without that.
        HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
        windows[i] = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW, x0, y0, widths[i], heights[i], HWND(), bar, HINSTANCE(),
                                  nullptr);
        ASSERT_NE((WORD)windows[i], 0);
    }
    // Takes a point in the window and asks in screen coordinates, as WM_NCHITTEST expects. With
    // the window at 10, a probe one pixel outside, at -1, becomes a valid screen 9.
    auto at = [&](HWND hwnd, short x, short y) {
        return static_cast<short>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(x0 + x, y0 + y)));
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        HWND hwnd = windows[p.window];
        const RECT& r = p.rect;
        // Probes sit at the middle of each edge, so each side has one definite neighbour. The
        // system-menu box, from 4 to 22, is probed at 13.
        short mx = static_cast<short>((r.left + r.right) / 2), my = static_cast<short>((r.top + r.bottom) / 2);
        // A pair of points on both sides of one edge, with the answer expected outside. On the
        // right edge of the system-menu box they are columns 21 and 22.
        struct Probe {
            const char* edge;
            short inX, inY, outX, outY, beside;
        } const probes[] = {
            {"left", r.left, my, static_cast<short>(r.left - 1), my, p.beside[0]},
            {"top", mx, r.top, mx, static_cast<short>(r.top - 1), p.beside[1]},
            {"right", static_cast<short>(r.right - 1), my, r.right, my, p.beside[2]},
            {"bottom", mx, static_cast<short>(r.bottom - 1), mx, r.bottom, p.beside[3]},
        };
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.edge);
            EXPECT_EQ(at(hwnd, probe.inX, probe.inY), p.code) << "on the edge, at " << probe.inX << "," << probe.inY;
            EXPECT_EQ(at(hwnd, probe.outX, probe.outY), probe.beside) << "beside it, at " << probe.outX << "," << probe.outY;
        }
    }
    for (HWND hwnd : windows) DestroyWindow(hwnd);
}

}  // namespace
