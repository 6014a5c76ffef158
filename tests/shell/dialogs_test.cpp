// The program's dialogs opened as the menu opens them, worked from inside
// their modal loops.
#include "program.h"

#include "commdlg/color_dialog.h"
#include "core/monitor_state.h"
#include "platform/testing.h"
#include "res/resource.h"
#include "shell/about_dialog.h"
#include "shell/alarm_dialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void Command(HWND hwnd, UINT id) { SendMessage(hwnd, WM_COMMAND, id, 0); }

bool Signalled(win16test::Signal::Kind kind, HWND hwnd = HWND())
{
    for (const win16test::Signal& s : win16test::Signals())
        if (s.kind == kind && (!hwnd || s.hwnd == hwnd)) return true;
    return false;
}

struct CloseCase {
    const char* name;
    std::function<void(HWND)> close;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class AboutCloses : public Program, public ::testing::WithParamInterface<CloseCase> {};

// Centred over the main window, owned by it, on grey; every way out ends it with 1.
TEST_P(AboutCloses, EndsWithOne)
{
    ASSERT_NE(HWND(), Start());
    RECT owner;
    GetWindowRect(Main(), &owner);
    win16test::WhenModalIdle([&](HWND dialog) {
        EXPECT_EQ((WORD)Main(), GetWindowWord(dialog, GWW_HWNDPARENT));
        RECT rc;
        GetWindowRect(dialog, &rc);
        EXPECT_EQ(owner.left + (owner.right - owner.left - (rc.right - rc.left)) / 2, rc.left);
        EXPECT_EQ(owner.top + (owner.bottom - (rc.bottom - rc.top) - owner.top) / 2, rc.top);
        EXPECT_EQ(0xC0C0C0u, win16test::ClientPixel(dialog, 2, 2));
        GetParam().close(dialog);
    });
    EXPECT_EQ(1, DialogBox(MonitorState.hInstance, MAKEINTRESOURCE(IDD_ABOUT), Main(), AboutDlgProc));
    EXPECT_TRUE(IsWindowEnabled(Main()));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutCloses, ::testing::Values(
    CloseCase{"Enter", [](HWND d) { win16test::Key(d, VK_RETURN); }},
    CloseCase{"Escape", [](HWND d) { win16test::Key(d, VK_ESCAPE); }},
    CloseCase{"CloseItem", [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

class Dialogs : public Program {};

TEST_F(Dialogs, AboutFromTheMenuDisablesTheOwnerWhileOpen)
{
    ASSERT_NE(HWND(), Start());
    bool opened = false;
    win16test::WhenModalIdle([&](HWND dialog) {
        opened = true;
        EXPECT_FALSE(IsWindowEnabled(Main()));
        win16test::Key(dialog, VK_RETURN);
    });
    Command(Main(), IDM_ABOUT);
    EXPECT_TRUE(opened);
    EXPECT_EQ(0, MonitorState.settingsChanged);
}

// The threshold from the keyboard: the label's mnemonic reaches the scroll
// bar, End takes it to 99, Enter is OK.
TEST_F(Dialogs, AlarmThresholdTo99KeptWithOk)
{
    ASSERT_NE(HWND(), Start());
    win16test::WhenModalIdle([&](HWND dialog) {
        win16test::Key(dialog, 'T', true);
        win16test::Key(dialog, VK_END);
        win16test::WhenModalIdle([&](HWND d) {
            EXPECT_EQ(99, MonitorState.threshold);
            win16test::Key(d, VK_RETURN);
        });
    });
    EXPECT_EQ(1, DialogBox(MonitorState.hInstance, MAKEINTRESOURCE(IDD_ALARM), Main(), AlarmDlgProc));
    EXPECT_EQ(99, MonitorState.threshold);
    EXPECT_EQ(1, MonitorState.settingsChanged);
}

// Beep off and the threshold up: the ticks under the open dialog use both,
// and raise the dialog; Escape puts both back.
TEST_F(Dialogs, AlarmEscapeRestoresWhatTheTicksUsed)
{
    win16test::SetFreeResources(20, 70, 60);
    ASSERT_NE(HWND(), Start());
    HWND seen = NULL;
    win16test::WhenModalIdle([&](HWND dialog) {
        seen = dialog;
        win16test::Key(dialog, 'B', true);  // Beep off
        win16test::Key(dialog, 'T', true);
        win16test::Key(dialog, VK_END);     // 99: 20 is now low
        win16test::ClearSignals();
        win16test::AdvanceClock(500);
        win16test::WhenModalIdle([&](HWND d) {
            EXPECT_EQ(0, MonitorState.beepEnabled);
            EXPECT_EQ(99, MonitorState.threshold);
            EXPECT_TRUE(Signalled(win16test::Signal::Raise, d));
            EXPECT_FALSE(Signalled(win16test::Signal::Beep));
            win16test::Key(d, VK_ESCAPE);
        });
    });
    EXPECT_EQ(0, DialogBox(MonitorState.hInstance, MAKEINTRESOURCE(IDD_ALARM), Main(), AlarmDlgProc));
    EXPECT_NE(HWND(), seen);
    EXPECT_EQ(1, MonitorState.beepEnabled);
    EXPECT_EQ(10, MonitorState.threshold);
    EXPECT_EQ(0, MonitorState.settingsChanged);
}

TEST_F(Dialogs, AlarmOkWithoutChangeMarksTheSettings)
{
    ASSERT_NE(HWND(), Start());
    win16test::WhenModalIdle([](HWND dialog) { win16test::Key(dialog, VK_RETURN); });
    Command(Main(), IDM_ALARM);
    EXPECT_EQ(1, MonitorState.settingsChanged);
    EXPECT_EQ(10, MonitorState.threshold);
}

struct ColourCase {
    const char* name;
    UINT key;
    WORD settingsChanged;
    bool repainted;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourOnTheColourInUse : public Program, public ::testing::WithParamInterface<ColourCase> {};

// Cancel changes nothing; OK on the colour in use still counts as a choice.
TEST_P(ColourOnTheColourInUse, MarksAndRepaintsOnlyOnOk)
{
    const ColourCase& c = GetParam();
    ASSERT_NE(HWND(), Start());
    win16test::AdvanceClock(500);
    win16test::ClearMessages();
    win16test::WhenModalIdle([&](HWND dialog) { win16test::Key(dialog, c.key); });
    Command(Main(), IDM_COLOR);
    win16test::PumpUntilIdle();
    EXPECT_EQ(0x000000FFu, MonitorState.heapColors[HEAP_SYSTEM]);
    EXPECT_EQ(c.settingsChanged, MonitorState.settingsChanged);
    EXPECT_EQ(c.repainted, win16test::MessageCount(Main(), WM_PAINT) > 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ColourOnTheColourInUse, ::testing::Values(
    ColourCase{"Escape", VK_ESCAPE, 0, false},
    ColourCase{"Enter", VK_RETURN, 1, true}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// After switching heaps the dialog edits the watched heap's colour only. A
// move in the basic colours picks a colour other than the one in use.
TEST_F(Dialogs, ColourEditsTheWatchedHeap)
{
    ASSERT_NE(HWND(), Start());
    Command(Main(), IDM_GDIHEAP);
    win16test::WhenModalIdle([](HWND dialog) {
        win16test::Key(dialog, VK_RIGHT);
        win16test::Key(dialog, VK_RETURN);
    });
    Command(Main(), IDM_COLOR);
    EXPECT_NE(0x0000FF00u, MonitorState.heapColors[HEAP_GDI]);
    EXPECT_EQ(0x000000FFu, MonitorState.heapColors[HEAP_SYSTEM]);
    EXPECT_EQ(0x00FF0000u, MonitorState.heapColors[HEAP_USER]);
}

// Nothing of one colour dialog is kept for the next: its custom row opens
// white each time.
TEST_F(Dialogs, TheCustomRowIsWhiteEachTimeTheColourDialogOpens)
{
    ASSERT_NE(HWND(), Start());
    for (int opening = 0; opening < 2; ++opening) {
        int white = -1;
        win16test::WhenModalIdle([&](HWND dialog) {
            HWND grid = GetDlgItem(dialog, win16::kCustomColorsId);
            ASSERT_NE(HWND(), grid);
            RECT r;
            GetClientRect(grid, &r);
            white = 0;
            for (short row = 0; row < win16::kCustomRows; ++row)
                for (short col = 0; col < win16::kCustomColumns; ++col) {
                    short x = static_cast<short>(r.right * (2 * col + 1) / (2 * win16::kCustomColumns));
                    short y = static_cast<short>(r.bottom * (2 * row + 1) / (2 * win16::kCustomRows));
                    white += win16test::ClientPixel(grid, x, y) == 0x00FFFFFFu ? 1 : 0;
                }
            // A custom cell chosen and kept would be remembered by a careless caller.
            win16test::Key(dialog, VK_TAB);
            win16test::Key(dialog, VK_RETURN);
        });
        Command(Main(), IDM_COLOR);
        EXPECT_EQ(win16::kCustomRows * win16::kCustomColumns, white) << "opening " << opening;
    }
}

}  // namespace
