// A dialog from the program's template as the X server shows it, where its
// procedure put it.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"
#include "support/test_class.h"
#include "support/xprop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Where the procedure puts the dialog.
short placeX, placeY;

// Placed and painted as the program's procedures do: moved over the owner
// before it shows, grey behind the lines off the name panel.
BOOL CALLBACK GreyProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowPos(dialog, HWND(), placeX, placeY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(dialog, &rc);
        FillRect(HDC(wParam), &rc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
        return TRUE;
    }
    case WM_CTLCOLOR: {
        WORD id = GetWindowWord(HWND(LOWORD(lParam)), GWW_ID);
        if (HIWORD(lParam) != CTLCOLOR_STATIC || id <= IDC_ABOUT_DATE || id > IDC_ABOUT_CONTACT5) return FALSE;
        SetBkMode(HDC(wParam), TRANSPARENT);
        return static_cast<BOOL>(static_cast<WORD>(GetStockObject(LTGRAY_BRUSH)));
    }
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, 1);
        return TRUE;
    default: return FALSE;
    }
}

// Where X has the window's top-left corner.
bool XPlace(HWND hwnd, int* x, int* y) {
    char command[96];
    std::snprintf(command, sizeof command, "xwininfo -id %lu", win16test::NativeWindowId(hwnd));
    std::string out;
    if (FILE* p = popen(command, "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    size_t ax = out.find("Absolute upper-left X:"), ay = out.find("Absolute upper-left Y:");
    if (ax == std::string::npos || ay == std::string::npos) return false;
    *x = std::atoi(out.c_str() + ax + 22);
    *y = std::atoi(out.c_str() + ay + 22);
    return true;
}

TEST(DialogScreen, TheAboutBoxStaysWhereItsProcedurePutItGreyWithItsWhitePanel) {
    win16test::UseManualClock();
    RegisterTestClass("Owner");
    HWND owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW, 300, 200, 300, 200, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(owner, SW_SHOW);
    win16test::PumpUntilIdle();
    struct Case {
        short x, y;
        bool owned;
    };
    // Unowned at the corner it was made at: nothing moved it, only the hint keeps it.
    for (const Case& c : {Case{123, 77, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.x);
    placeX = c.x;
    placeY = c.y;
    win16test::WhenModalIdle([](HWND dialog) {
        POINT client = {0, 0};
        ClientToScreen(dialog, &client);
        short left = static_cast<short>(client.x - placeX), top = static_cast<short>(client.y - placeY);
        ASSERT_NE(win16test::ScreenPixel(dialog, 0, 0), 0xFFFFFFFFu) << "the dialog is on the screen";
        int x = -1, y = -1;
        // The window manager has had its say once the dialog shows.
        for (int i = 0; i < 20 && XPlace(dialog, &x, &y) && (x != placeX || y != placeY); ++i) usleep(20000);
        EXPECT_NE(Xprop(dialog, "WM_NORMAL_HINTS").find("program specified location"), std::string::npos)
            << "even where nothing moved it";
        EXPECT_EQ(x, placeX);
        EXPECT_EQ(y, placeY);
        RECT line, panel;
        GetWindowRect(GetDlgItem(dialog, IDC_ABOUT_BLURB1), &line);
        GetWindowRect(GetDlgItem(dialog, IDC_ABOUT_DATE), &panel);
        EXPECT_EQ(win16test::ScreenPixel(dialog, static_cast<short>(left + 2), static_cast<short>(top + 2)),
                  RGB(192, 192, 192))
            << "grey background";
        EXPECT_EQ(win16test::ScreenPixel(dialog, static_cast<short>(line.left - placeX + 1),
                                         static_cast<short>(line.top - placeY + 1)),
                  RGB(192, 192, 192))
            << "grey behind a line off the panel";
        EXPECT_EQ(win16test::ScreenPixel(dialog, static_cast<short>(panel.left - placeX + 1),
                                         static_cast<short>(panel.top - placeY + 1)),
                  RGB(255, 255, 255))
            << "white on the panel";
        win16test::Key(dialog, VK_RETURN);
    });
    EXPECT_EQ(DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), c.owned ? owner : HWND(), GreyProc), 1);
    }
}

}  // namespace
