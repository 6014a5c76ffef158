// The dialog machinery the message box stands on, worked over dialogs of
// this test's own.
#include "testing.h"
#include "win16.h"
#include "user/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The tests compare this whole list, so a stray command fails them just as a missing one does.
std::vector<WPARAM> commands;
// The kind of window or control that asked, taken from the high word of WM_CTLCOLOR's lParam, in
// the order asked.
std::vector<UINT> colorTypes;
// Handed out by RecordingProc while the dialog runs, so a test that uses it creates it before
// RunModalDialog and deletes it only afterwards.
HBRUSH dialogBrush;

BOOL CALLBACK RecordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CTLCOLOR:
        colorTypes.push_back(HIWORD(lParam));
        // The brush handle travels back inside the BOOL result, by way of WORD because a handle is
        // 16 bits wide. FALSE for the other types leaves them their default colours.
        return HIWORD(lParam) == CTLCOLOR_DLG ? static_cast<BOOL>(static_cast<WORD>(dialogBrush)) : FALSE;
    case WM_COMMAND:
        commands.push_back(wParam);
        // The 7 comes back as RunModalDialog's result, so a test that gets 7 knows the dialog
        // ended by this cancel path.
        if (wParam == IDCANCEL) EndDialog(dialog, 7);
        return TRUE;
    default: return FALSE;
    }
}

// Gives each test an empty dialog. The test adds its controls, queues its idle callbacks and then
// runs the dialog; the modal run destroys the window when it ends, which is why there is no
// TearDown.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        dialog = win16::CreateDialogWindow(HWND(), "Dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, RecordingProc,
                                           CTLCOLOR_DLG);
        ASSERT_TRUE(dialog);
        // A RECT holds edges while SetWindowPos takes a size, hence the differences below.
        // Subtracting two shorts yields an int, so each is cast back.
        RECT r = win16::CentredDialogRect(dialog, 260, 50, HWND());
        SetWindowPos(dialog, HWND(), r.left, r.top, static_cast<short>(r.right - r.left),
                     static_cast<short>(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Controls differ in x only, and callers step it by 50 for a width of 40, so none overlap. For
    // a child window the menu argument carries the id. The order of the calls matters: Tab and the
    // arrows are expected to follow it.
    HWND Control(LPCSTR cls, WORD id, DWORD style, short x) {
        return CreateWindow(cls, "B", WS_CHILD | WS_VISIBLE | style, x, 10, 40, 24, dialog, HMENU(id), HINSTANCE(),
                            nullptr);
    }

    HWND dialog;
};

// RunModalDialog does not return until the dialog ends, so the script is queued first. Each
// callback checks what the key before it did and then sends the next key.
TEST_F(DialogTest, TabCyclesTheTabStopsEnterPushesTheFocusedButtonEscapeCancels) {
    HWND first = Control("Button", 10, WS_TABSTOP | BS_DEFPUSHBUTTON, 10);
    Control("Button", 11, 0, 60);
    HWND third = Control("Button", 12, WS_TABSTOP, 110);
    Control("Button", 13, WS_TABSTOP | WS_DISABLED, 160);
    HWND last = Control("Button", 14, WS_TABSTOP, 210);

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
    // Sends the key of step 0 only; the focus that step expects is checked by the first callback
    // of the loop below, once the key has been handled.
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(GetFocus(), first) << "the first tab stop has the focus";
        win16test::Key(modal, VK_TAB, false, steps[0].shift);
    });
    // Callback i checks the focus left by key i and sends key i + 1; the last one, i = 4, sends
    // Enter instead. The index is captured by value because the loop variable is gone when the
    // callback runs, while steps outlives the modal run.
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        win16test::WhenModalIdle([&, i](HWND modal) {
            EXPECT_EQ(GetFocus(), steps[i].focus) << steps[i].why;
            if (i + 1 < sizeof steps / sizeof steps[0]) win16test::Key(modal, VK_TAB, false, steps[i + 1].shift);
            else win16test::Key(modal, VK_RETURN);
        });
    }
    win16test::WhenModalIdle([&](HWND modal) { win16test::Key(modal, VK_ESCAPE); });
    EXPECT_EQ(win16::RunModalDialog(dialog, 0), 7);
    // The last step leaves the focus on button 12, so Enter yields 12 and not 10, although button
    // 10 has the default style.
    EXPECT_EQ(commands, (std::vector<WPARAM>{12, IDCANCEL})) << "Enter pushes the focused button, Escape cancels";
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DialogTest, EnterOffAButtonPushesTheDefaultOne) {
    Control("Button", 10, WS_TABSTOP, 10);
    HWND text = Control("Static", 11, SS_LEFT, 60);
    Control("Button", 12, WS_TABSTOP | BS_DEFPUSHBUTTON, 110);
    // The button is created by hand after the dialog, so the dialog is told its default id
    // explicitly. Enter must then give 12, not the 10 of the first tab stop.
    SendMessage(dialog, DM_SETDEFID, 12, 0);
    win16test::WhenModalIdle([&](HWND modal) {
        // The static control is no button, so Enter has nothing focused to push and falls back on
        // the default id.
        SetFocus(text);
        win16test::Key(modal, VK_RETURN);
    });
    win16test::WhenModalIdle([&](HWND modal) { win16test::Key(modal, VK_ESCAPE); });
    EXPECT_EQ(win16::RunModalDialog(dialog, 0), 7);
    EXPECT_EQ(commands, (std::vector<WPARAM>{12, IDCANCEL}));
}

// A control that claims the arrow keys when the dialog asks for its code; otherwise it behaves as
// a default window.
LRESULT CALLBACK ArrowsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETDLGCODE) return DLGC_WANTARROWS;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A group runs from one WS_GROUP control up to the next, so controls 10 and 11 form one and button
// 12 starts another. No arrow may reach button 12.
TEST_F(DialogTest, ArrowsMoveWithinAGroupUnlessTheControlWantsThem) {
    win16::RegisterPlatformClass("Arrows", ArrowsProc, 0);
    HWND first = Control("Button", 10, WS_GROUP | WS_TABSTOP, 10);
    HWND wants = Control("Arrows", 11, 0, 60);
    Control("Button", 12, WS_GROUP | WS_TABSTOP, 110);
    win16test::WhenModalIdle([&](HWND modal) { win16test::Key(modal, VK_DOWN); });
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(GetFocus(), wants) << "the next in the group";
        win16test::Key(modal, VK_DOWN);
    });
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(GetFocus(), wants) << "a control with DLGC_WANTARROWS keeps them";
        // The arrows cannot leave the control that wants them, so the focus is put back by hand
        // before the upward case.
        SetFocus(first);
        win16test::Key(modal, VK_UP);
    });
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(GetFocus(), wants) << "up from the first wraps to the last of the group";
        win16test::Key(modal, VK_ESCAPE);
    });
    EXPECT_EQ(win16::RunModalDialog(dialog, 0), 7);
}

TEST_F(DialogTest, TheProceduresBrushPaintsTheBackgroundAndEachControlAsksWithItsType) {
    // Must exist before the dialog runs, since RecordingProc answers with it during painting.
    dialogBrush = CreateSolidBrush(RGB(0, 128, 0));
    Control("Static", 11, SS_LEFT, 60);
    HWND button = Control("Button", 12, WS_TABSTOP, 110);
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(win16test::ClientPixel(modal, 2, 2), RGB(0, 128, 0));
        // RecordingProc answers FALSE for the button type, so this corner is white and not the
        // dialog's green.
        EXPECT_EQ(win16test::ClientPixel(button, 0, 0), RGB(255, 255, 255))
            << "the default answer shows at a button's cut corner";
        win16test::Key(modal, VK_ESCAPE);
    });
    EXPECT_EQ(win16::RunModalDialog(dialog, 0), 7);
    // Looks each type up instead of comparing the list, so the number and order of paint requests
    // stay free.
    for (UINT type : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN})
        EXPECT_NE(std::find(colorTypes.begin(), colorTypes.end(), type), colorTypes.end()) << "type " << type;
    DeleteObject(dialogBrush);
}

}  // namespace
