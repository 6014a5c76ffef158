// The Alarm Settings procedure, called as the dialog machinery calls it:
// what it does to the record, to the running alarm and to the saved file.
#include "program.h"
#include "alarm_scroll_cases.h"

#include "core/monitor_state.h"
#include "platform/testing.h"
#include "res/resource.h"
#include "shell/alarm_dialog.h"
#include "stand_in_dialog.h"

#include <gtest/gtest.h>

namespace {

class AlarmScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(AlarmScroll, MovesTheThresholdWithinOneTo99)
{
    const ScrollCase& c = GetParam();
    HWND dialog = StandInDialog(NULL);
    MonitorState.threshold = c.start;
    // The thumb in the low word, the scroll bar in the high word.
    EXPECT_EQ(1, AlarmDlgProc(dialog, WM_HSCROLL, c.code, MAKELPARAM(c.thumb, 0x1234)));
    EXPECT_EQ(c.threshold, MonitorState.threshold);
}

INSTANTIATE_TEST_SUITE_P(Codes, AlarmScroll, ::testing::ValuesIn(kScrollCases),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

const WORD kGrey = (WORD)GetStockObject(LTGRAY_BRUSH);

TEST(AlarmDialog, CtlColorGreyForTextAndButtonsOnly)
{
    struct Case {
        UINT type;
        bool grey;
    };
    const Case cases[] = {
        {CTLCOLOR_STATIC, true}, {CTLCOLOR_BTN, true}, {CTLCOLOR_SCROLLBAR, false},
        {CTLCOLOR_MSGBOX, false}, {CTLCOLOR_EDIT, false}, {CTLCOLOR_LISTBOX, false}, {CTLCOLOR_DLG, false},
    };
    HWND dialog = StandInDialog(NULL);
    HWND control = StandInControl(dialog, IDC_THRESHOLDVALUE);
    for (const Case& c : cases) {
        CtlColorAnswer answer = AskCtlColor(AlarmDlgProc, dialog, control, c.type);
        EXPECT_EQ(c.grey ? kGrey : 0, answer.brush) << "type " << c.type;
        EXPECT_EQ(c.grey ? TRANSPARENT : OPAQUE, answer.bkMode) << "type " << c.type;
    }
}

TEST(AlarmDialog, CommandResults)
{
    HWND dialog = StandInDialog(NULL);
    const WPARAM handled[] = {IDC_BEEP, IDC_FLASH, IDOK, IDCANCEL};
    const WPARAM ignored[] = {IDC_THRESHOLDVALUE, IDC_THRESHOLDLABEL, IDC_THRESHOLDBAR, 3};
    AlarmDlgProc(dialog, WM_INITDIALOG, 0, 0);
    for (WPARAM id : handled)
        EXPECT_EQ(1, AlarmDlgProc(dialog, WM_COMMAND, id, 0)) << "id " << id;
    for (WPARAM id : ignored)
        EXPECT_EQ(0, AlarmDlgProc(dialog, WM_COMMAND, id, 0)) << "id " << id;
    EXPECT_EQ(0, AlarmDlgProc(dialog, WM_VSCROLL, SB_LINEUP, 0));
}

class AlarmDialogProgram : public Program {
protected:
    // The dialog as command 104 opens it, over the main window.
    HWND Open()
    {
        HWND dialog = StandInDialog(Main());
        EXPECT_EQ(1, AlarmDlgProc(dialog, WM_INITDIALOG, 0, 0));
        return dialog;
    }
    static void Scroll(HWND dialog, UINT code, WORD thumb = 0)
    {
        AlarmDlgProc(dialog, WM_HSCROLL, code, MAKELPARAM(thumb, 0));
    }
    static bool Signalled(win16test::Signal::Kind kind)
    {
        for (const win16test::Signal& s : win16test::Signals())
            if (s.kind == kind) return true;
        return false;
    }
};

// OK keeps the edits and marks the settings changed, even without any edit;
// Cancel restores what the dialog found and leaves the mark alone.
TEST_F(AlarmDialogProgram, OkMarksTheSettingsCancelRestoresTheSnapshot)
{
    WriteSettings("[Heapdial]\nThreshold=30\nBeep Enabled=0\nFlash Enabled=1\n");
    ASSERT_NE(HWND(), Start());

    AlarmDlgProc(Open(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(1, MonitorState.settingsChanged);

    MonitorState.settingsChanged = 0;
    HWND dialog = Open();
    Scroll(dialog, SB_THUMBTRACK, 70);
    MonitorState.beepEnabled = 1;
    MonitorState.flashEnabled = 0;
    AlarmDlgProc(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(30, MonitorState.threshold);
    EXPECT_EQ(0, MonitorState.beepEnabled);
    EXPECT_EQ(1, MonitorState.flashEnabled);
    EXPECT_EQ(0, MonitorState.settingsChanged);
}

// The ticks while the dialog is open use the edited threshold and flags.
TEST_F(AlarmDialogProgram, TicksUseTheEditsUntilCancel)
{
    win16test::SetFreeResources(20, 70, 60);
    ASSERT_NE(HWND(), Start());
    HWND dialog = Open();
    win16test::AdvanceClock(500);
    ASSERT_TRUE(win16test::Signals().empty());  // 20 is above the threshold of 10

    Scroll(dialog, SB_THUMBTRACK, 25);
    AlarmDlgProc(dialog, WM_COMMAND, IDC_FLASH, 0);
    win16test::ClearSignals();
    win16test::AdvanceClock(500);
    EXPECT_TRUE(Signalled(win16test::Signal::Beep));
    EXPECT_TRUE(Signalled(win16test::Signal::Flash));

    AlarmDlgProc(dialog, WM_COMMAND, IDCANCEL, 0);
    win16test::ClearSignals();
    win16test::AdvanceClock(500);
    // No alarm at the threshold restored: only the caption's look given back.
    ASSERT_EQ(1u, win16test::Signals().size());
    EXPECT_EQ(win16test::Signal::Flash, win16test::Signals()[0].kind);
    EXPECT_EQ(FALSE, win16test::Signals()[0].value);
    win16test::ClearSignals();
    win16test::SetFreeResources(10, 70, 60);
    win16test::AdvanceClock(500);
    EXPECT_TRUE(Signalled(win16test::Signal::Beep));
    EXPECT_FALSE(Signalled(win16test::Signal::Flash));
}

// Logging out saves what the user confirmed: with the dialog still open,
// what Cancel would restore; after OK, the edits.
TEST_F(AlarmDialogProgram, LogoutSavesOnlyConfirmedValues)
{
    struct Case {
        const char* name;
        WPARAM closeWith;  // 0: still open
        const char* threshold;
        const char* flash;
    };
    const Case cases[] = {
        {"open", 0, "Threshold=10\n", "Flash Enabled=0\n"},
        {"after OK", IDOK, "Threshold=99\n", "Flash Enabled=1\n"},
        {"after Cancel", IDCANCEL, "Threshold=10\n", "Flash Enabled=0\n"},
    };
    ASSERT_NE(HWND(), Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorState.threshold = 10;
        MonitorState.flashEnabled = 0;
        SendMessage(Main(), WM_COMMAND, IDM_GDIHEAP, 0);  // something to save
        HWND dialog = Open();
        Scroll(dialog, SB_BOTTOM);
        AlarmDlgProc(dialog, WM_COMMAND, IDC_FLASH, 0);
        if (c.closeWith)
            AlarmDlgProc(dialog, WM_COMMAND, c.closeWith, 0);
        SendMessage(Main(), WM_ENDSESSION, TRUE, 0);
        std::string file = ReadSettings();
        EXPECT_NE(std::string::npos, file.find(c.threshold)) << file;
        EXPECT_NE(std::string::npos, file.find(c.flash)) << file;
        if (!c.closeWith)
            AlarmDlgProc(dialog, WM_COMMAND, IDCANCEL, 0);
        DestroyWindow(dialog);
    }
}

}  // namespace
