// A dialog from the program's template where its procedure put it, as the
// X server has it under a window manager.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"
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

// Placed as the program's procedures do, before the dialog shows.
BOOL CALLBACK PlacingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowPos(dialog, HWND(), placeX, placeY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;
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

TEST(DialogScreen, TheAboutBoxStaysWhereItsProcedurePutIt) {
    win16test::UseManualClock();
    // At the corner it was made at nothing moved it, and still it stays.
    for (POINT place : {POINT{123, 77}, POINT{0, 0}}) {
        SCOPED_TRACE(place.x);
        placeX = place.x;
        placeY = place.y;
        win16test::WhenModalIdle([](HWND dialog) {
            // Once the window manager has taken the window it has placed it.
            ASSERT_TRUE(XpropSoon(dialog, "WM_STATE", "Normal", true));
            int x = -1, y = -1;
            for (int i = 0; i < 50 && (!XPlace(dialog, &x, &y) || x != placeX || y != placeY); ++i) {
                win16test::PumpUntilIdle();
                usleep(20000);
            }
            EXPECT_EQ(x, placeX);
            EXPECT_EQ(y, placeY);
            EXPECT_NE(Xprop(dialog, "WM_NORMAL_HINTS").find("program specified location"), std::string::npos);
            win16test::Key(dialog, VK_RETURN);
        });
        EXPECT_EQ(DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), HWND(), PlacingProc), 1);
    }
}

}  // namespace
