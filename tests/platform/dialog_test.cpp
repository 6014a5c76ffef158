// The dialog machinery the message box stands on, worked from the keyboard
// over a dialog of its own.
#include "testing.h"
#include "win16.h"
#include "user/dialog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<WPARAM> commands;

BOOL CALLBACK RecordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    commands.push_back(wParam);
    if (wParam == IDCANCEL) EndDialog(dialog, 7);
    return TRUE;
}

TEST(DialogKeys, TabCyclesTheTabStopsEnterPushesTheFocusedButtonEscapeCancels) {
    win16test::UseManualClock();
    HWND dialog = win16::CreateDialogWindow(HWND(), "Keys", WS_POPUP | WS_CAPTION | DS_MODALFRAME, RecordingProc,
                                            CTLCOLOR_DLG);
    ASSERT_TRUE(dialog);
    auto button = [&](WORD id, DWORD style, short x) {
        return CreateWindow("Button", "B", WS_CHILD | WS_VISIBLE | style, x, 10, 40, 24, dialog, HMENU(id),
                            HINSTANCE(), nullptr);
    };
    HWND first = button(10, WS_TABSTOP | BS_DEFPUSHBUTTON, 10);
    button(11, 0, 60);
    HWND third = button(12, WS_TABSTOP, 110);
    button(13, WS_TABSTOP | WS_DISABLED, 160);
    HWND last = button(14, WS_TABSTOP, 210);
    RECT r = win16::CentredDialogRect(dialog, 260, 50, HWND());
    SetWindowPos(dialog, HWND(), r.left, r.top, static_cast<short>(r.right - r.left),
                 static_cast<short>(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);

    // Each step: the key, then where the focus must be.
    struct Step {
        bool shift;
        HWND focus;
        const char* why;
    };
    const Step steps[] = {
        {false, third, "Tab skips a control that is no tab stop"},
        {false, last, "and a disabled one"},
        {false, first, "and wraps around"},
        {true, last, "Shift+Tab goes back, wrapping"},
        {true, third, "Shift+Tab goes back"},
    };
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(GetFocus(), first) << "the first tab stop has the focus";
        win16test::Key(modal, VK_TAB, false, steps[0].shift);
    });
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        win16test::WhenModalIdle([&, i](HWND modal) {
            EXPECT_EQ(GetFocus(), steps[i].focus) << steps[i].why;
            if (i + 1 < sizeof steps / sizeof steps[0]) win16test::Key(modal, VK_TAB, false, steps[i + 1].shift);
            else win16test::Key(modal, VK_RETURN);
        });
    }
    win16test::WhenModalIdle([&](HWND modal) { win16test::Key(modal, VK_ESCAPE); });
    EXPECT_EQ(win16::RunModalDialog(dialog, 0), 7);
    EXPECT_EQ(commands, (std::vector<WPARAM>{12, IDCANCEL})) << "Enter pushes the focused button, Escape cancels";
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
