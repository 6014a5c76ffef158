// The Alarm Settings procedure on real controls: what the user sees in the
// check boxes, the number and the scroll bar.
#include "alarm_scroll_cases.h"
#include "stand_in_dialog.h"

#include "core/monitor_state.h"
#include "res/resource.h"
#include "shell/alarm_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The alarm template's controls that the procedure speaks to, on a window
// that plays the dialog.
class AlarmControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = StandInDialog(NULL);
        Control("BUTTON", BS_CHECKBOX, IDC_BEEP);
        Control("BUTTON", BS_CHECKBOX, IDC_FLASH);
        Control("STATIC", SS_RIGHT, IDC_THRESHOLDVALUE);
        bar = Control("SCROLLBAR", SBS_HORZ, IDC_THRESHOLDBAR);
    }
    HWND Control(const char* cls, DWORD style, WORD id)
    {
        return CreateWindow(cls, "%", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 12, dialog, (HMENU)id, NULL, NULL);
    }
    std::string Number()
    {
        char text[16];
        GetDlgItemText(dialog, IDC_THRESHOLDVALUE, text, sizeof text);
        return text;
    }
    HWND dialog = NULL, bar = NULL;
};

TEST_F(AlarmControls, OpeningShowsTheRecord)
{
    MonitorState.beepEnabled = 0;
    MonitorState.flashEnabled = 1;
    MonitorState.threshold = 37;
    ASSERT_EQ(1, AlarmDlgProc(dialog, WM_INITDIALOG, 0, 0));
    EXPECT_EQ(0u, IsDlgButtonChecked(dialog, IDC_BEEP));
    EXPECT_EQ(1u, IsDlgButtonChecked(dialog, IDC_FLASH));
    EXPECT_EQ("37", Number());  // the number only: the "%" is gone
    short lo = 0, hi = 0;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(1, lo);
    EXPECT_EQ(99, hi);
    EXPECT_EQ(37, GetScrollPos(bar, SB_CTL));
}

// The box, not the record, says what a click turns it into.
TEST_F(AlarmControls, ClickingABoxTogglesItAndTheRecord)
{
    MonitorState.beepEnabled = 1;
    MonitorState.flashEnabled = 0;
    AlarmDlgProc(dialog, WM_INITDIALOG, 0, 0);
    const struct {
        WPARAM id;
        WORD beep, flash;
    } steps[] = {{IDC_BEEP, 0, 0}, {IDC_FLASH, 0, 1}, {IDC_BEEP, 1, 1}, {IDC_FLASH, 1, 0}};
    for (const auto& s : steps) {
        AlarmDlgProc(dialog, WM_COMMAND, s.id, 0);
        EXPECT_EQ(s.beep, MonitorState.beepEnabled);
        EXPECT_EQ(s.flash, MonitorState.flashEnabled);
        EXPECT_EQ(s.beep, IsDlgButtonChecked(dialog, IDC_BEEP));
        EXPECT_EQ(s.flash, IsDlgButtonChecked(dialog, IDC_FLASH));
    }
}

class AlarmControlsScroll : public AlarmControls, public ::testing::WithParamInterface<ScrollCase> {};

// A new value moves the thumb and the number; the same value touches
// neither (the thumb and number are set out of step first, to see it).
TEST_P(AlarmControlsScroll, ThumbAndNumberFollowOnlyANewValue)
{
    const ScrollCase& c = GetParam();
    MonitorState.threshold = c.start;
    AlarmDlgProc(dialog, WM_INITDIALOG, 0, 0);
    SetScrollPos(bar, SB_CTL, 50 == c.start ? 51 : 50, FALSE);
    short untouchedPos = GetScrollPos(bar, SB_CTL);
    SetDlgItemText(dialog, IDC_THRESHOLDVALUE, "x");

    AlarmDlgProc(dialog, WM_HSCROLL, c.code, MAKELPARAM(c.thumb, (WORD)bar));
    if (c.threshold != c.start) {
        EXPECT_EQ(c.threshold, GetScrollPos(bar, SB_CTL));
        EXPECT_EQ(std::to_string(c.threshold), Number());
    } else {
        EXPECT_EQ(untouchedPos, GetScrollPos(bar, SB_CTL));
        EXPECT_EQ("x", Number());
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, AlarmControlsScroll, ::testing::ValuesIn(kScrollCases),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

}  // namespace
