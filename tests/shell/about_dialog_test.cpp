// The About dialog's procedure, called as the dialog machinery calls it.
#include "platform/testing.h"
#include "res/resource.h"
#include "shell/about_dialog.h"
#include "stand_in_dialog.h"

#include <gtest/gtest.h>

namespace {

const WORD kGrey = (WORD)GetStockObject(LTGRAY_BRUSH);

// The lines on the grey background draw transparently on grey; the name
// panel's lines and the button keep the default colours.
TEST(AboutDialog, CtlColorByControlId)
{
    struct Case {
        WORD id;
        UINT type;
        bool grey;
    };
    const Case cases[] = {
        {0xFFFF, CTLCOLOR_STATIC, false},  // the title on the panel
        {IDC_ABOUT_DATE, CTLCOLOR_STATIC, false},
        {IDC_ABOUT_BLURB1, CTLCOLOR_STATIC, true},
        {IDC_ABOUT_NOTICE, CTLCOLOR_STATIC, true},
        {IDC_ABOUT_CONTACT5, CTLCOLOR_STATIC, true},
        {110, CTLCOLOR_STATIC, false},
        {IDOK, CTLCOLOR_BTN, false},
        {IDC_ABOUT_BLURB1, CTLCOLOR_BTN, false},
        {IDC_ABOUT_BLURB1, CTLCOLOR_DLG, false},
    };
    HWND dialog = StandInDialog(NULL);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " type " << c.type);
        CtlColorAnswer answer = AskCtlColor(AboutDlgProc, dialog, StandInControl(dialog, c.id), c.type);
        EXPECT_EQ(c.grey ? kGrey : 0, answer.brush);
        EXPECT_EQ(c.grey ? TRANSPARENT : OPAQUE, answer.bkMode);
    }
}

TEST(AboutDialog, OpensCentredOnGrey)
{
    win16test::SetScreenSize(640, 480);
    RegisterTestClass("AboutOwner");
    HWND owner = CreateWindow("AboutOwner", "", WS_OVERLAPPED, 100, 50, 300, 200, NULL, NULL, NULL, NULL);
    HWND dialog = StandInDialog(owner, 160, 100);
    EXPECT_EQ(1, AboutDlgProc(dialog, WM_INITDIALOG, 0, 0));
    RECT rc;
    GetWindowRect(dialog, &rc);
    EXPECT_EQ(170, rc.left);
    EXPECT_EQ(100, rc.top);

    ShowWindow(dialog, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    HDC hdc = GetDC(dialog);
    EXPECT_EQ(1, AboutDlgProc(dialog, WM_ERASEBKGND, (WPARAM)hdc, 0));
    ReleaseDC(dialog, hdc);
    EXPECT_EQ(0xC0C0C0u, win16test::ClientPixel(dialog, 3, 3));
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// OK, and Cancel (Escape and Close), whatever the notification; nothing else.
TEST(AboutDialog, OkAndCancelAreTheOnlyCommands)
{
    struct Case {
        WPARAM id;
        LPARAM lParam;
        BOOL result;
    };
    const Case cases[] = {
        {IDOK, 0, 1},
        {IDCANCEL, 0, 1},
        {IDOK, MAKELPARAM(0, 5), 1},  // a notification other than a click
        {3, 0, 0},
        {IDC_ABOUT_DATE, 0, 0},
    };
    HWND dialog = StandInDialog(NULL);
    for (const Case& c : cases)
        EXPECT_EQ(c.result, AboutDlgProc(dialog, WM_COMMAND, c.id, c.lParam)) << "id " << c.id;
    EXPECT_EQ(0, AboutDlgProc(dialog, WM_HSCROLL, SB_LINEUP, 0));
}

}  // namespace
