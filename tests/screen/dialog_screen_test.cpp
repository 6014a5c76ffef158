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
#include <vector>

namespace {

// Where the procedure puts the dialog.
short placeX, placeY;
// The buttons it was told were pushed.
std::vector<WPARAM> pushed;

// Placed as the program's procedures do, before the dialog shows.
BOOL CALLBACK PlacingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowPos(dialog, HWND(), placeX, placeY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;
    case WM_COMMAND:
        pushed.push_back(wParam);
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

// Whether the X server shows the button with the default's thick border:
// its second line in black, where a plain button has its white highlight.
bool ShowsDefaultBorder(HWND dialog, WORD id) {
    RECT outer, button;
    GetWindowRect(dialog, &outer);
    GetWindowRect(GetDlgItem(dialog, static_cast<short>(id)), &button);
    short x = static_cast<short>(button.left - outer.left), y = static_cast<short>(button.top - outer.top);
    short h = static_cast<short>(button.bottom - button.top);
    COLORREF inner = win16test::ScreenPixel(dialog, static_cast<short>(x + 1), static_cast<short>(y + h / 2));
    EXPECT_TRUE(inner == RGB(0, 0, 0) || inner == RGB(255, 255, 255)) << std::hex << inner;
    return inner == RGB(0, 0, 0);
}

// Tab through Alarm Settings: the focused push button wears the default
// border, off the buttons OK has it back, and Enter pushes the one wearing it.
TEST(DialogScreen, TheDefaultBorderFollowsTheFocusOverAlarmSettingsButtons) {
    win16test::UseManualClock();
    placeX = 60;
    placeY = 60;
    struct Step {
        WORD focus;               // where the focus is after one more Tab
        bool okThick, cancelThick;
    };
    const Step steps[] = {
        {IDC_BEEP, true, false},  // as it opens
        {IDC_FLASH, true, false},
        {IDC_THRESHOLDBAR, true, false},
        {IDOK, true, false},
        {IDCANCEL, false, true},
        {IDC_BEEP, true, false},  // round again
    };
    for (const Step& step : steps) {
        win16test::WhenModalIdle([&step](HWND dialog) {
            SCOPED_TRACE(step.focus);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, static_cast<short>(step.focus)));
            EXPECT_EQ(ShowsDefaultBorder(dialog, IDOK), step.okThick);
            EXPECT_EQ(ShowsDefaultBorder(dialog, IDCANCEL), step.cancelThick);
            LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
            EXPECT_EQ(LOWORD(def), IDOK) << "the dialog's default id stays";
            EXPECT_EQ(HIWORD(def), DC_HASDEFID);
            EXPECT_EQ((SendMessage(GetDlgItem(dialog, IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0,
                      step.cancelThick);
            win16test::Key(dialog, VK_TAB);
        });
    }
    // From Flash to Cancel again, where Enter pushes it.
    for (int i = 0; i < 3; ++i) win16test::WhenModalIdle([](HWND dialog) { win16test::Key(dialog, VK_TAB); });
    win16test::WhenModalIdle([](HWND dialog) {
        EXPECT_TRUE(ShowsDefaultBorder(dialog, IDCANCEL));
        win16test::Key(dialog, VK_RETURN);
    });
    pushed.clear();
    EXPECT_EQ(DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ALARM), HWND(), PlacingProc), 1);
    EXPECT_EQ(pushed, (std::vector<WPARAM>{IDCANCEL}));
}

}  // namespace
