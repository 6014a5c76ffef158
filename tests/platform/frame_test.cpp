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

TEST(FrameTest, StyleBitsChooseTheFrameThickness) {
    win16test::UseManualClock();
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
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
        if (c.exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        POINT origin = {0, 0};
        ClientToScreen(hwnd, &origin);
        RECT client;
        GetClientRect(hwnd, &client);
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

struct BarItem {
    const char* text;
    UINT flags;
};

HMENU MakeBar(const std::vector<BarItem>& items) {
    HMENU bar = CreateMenu();
    for (size_t i = 0; i < items.size(); ++i) AppendMenu(bar, MF_STRING | items[i].flags, static_cast<UINT>(i + 1), items[i].text);
    return bar;
}

TEST(MenuBarRows, ItemsThatDoNotFitTheWidthGoOnMoreRows) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    struct Case {
        const char* name;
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
        HWND hwnd = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW, 10, 10, c.width, 200, HWND(), MakeBar(c.items), HINSTANCE(),
                                 nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.bottom, ClientHeight(200, c.rows));
        POINT origin = {0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.y, 10 + BarTop() + c.rows * kRow);
        // The bar's last row ends in its bottom line; the rows above it are white.
        if (c.rows > 1) {
            EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(c.width - kFrame - 2), static_cast<short>(BarTop() + kRow - 1)),
                      RGB(255, 255, 255));
        }
        EXPECT_EQ(win16test::WindowPixel(hwnd, static_cast<short>(c.width - kFrame - 2),
                                         static_cast<short>(BarTop() + c.rows * kRow - 1)),
                  RGB(0, 0, 0));
        DestroyWindow(hwnd);
    }
}

TEST(MenuBarRows, TheClientAreaAndWMSizeFollowTheRows) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    HWND hwnd = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, HWND(), bar, HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    auto lastSize = [&] {
        LPARAM size = -1;
        for (const MSG& m : win16test::Messages(hwnd))
            if (m.message == WM_SIZE) size = m.lParam;
        return size;
    };

    // WM_NCCALCSIZE answers for the width proposed, not the window's own.
    win16::FarBlock<RECT> proposed;
    *proposed.get() = RECT{0, 0, 100, 100};
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, proposed.address());
    EXPECT_EQ(proposed->top, BarTop() + 2 * kRow);
    EXPECT_EQ(proposed->bottom, 100 - kFrame);
    *proposed.get() = RECT{0, 0, 300, 100};
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, proposed.address());
    EXPECT_EQ(proposed->top, BarTop() + kRow);

    struct Step {
        const char* name;
        void (*act)(HWND, HMENU);
        short width, rows;
    } const steps[] = {
        {"narrowed to the smallest width", [](HWND h, HMENU) { MoveWindow(h, 10, 10, 100, 200, TRUE); }, 100, 2},
        {"widened again", [](HWND h, HMENU) { MoveWindow(h, 10, 10, 300, 200, TRUE); }, 300, 1},
        {"an item added, then DrawMenuBar", [](HWND h, HMENU b) {
             AppendMenu(b, MF_STRING, 200, "A much longer item of the bar");
             DrawMenuBar(h);
         }, 300, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        win16test::ClearMessages();
        step.act(hwnd, bar);
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.bottom, ClientHeight(200, step.rows));
        EXPECT_EQ(lastSize(), MAKELONG(step.width - 2 * kFrame, ClientHeight(200, step.rows)));
    }
    // A DrawMenuBar that changes no row says nothing.
    win16test::ClearMessages();
    DrawMenuBar(hwnd);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SIZE), 0);
    DestroyWindow(hwnd);
}

}  // namespace
