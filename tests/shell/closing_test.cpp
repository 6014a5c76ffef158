// Closing and leaving the session: what reaches the settings file.
#include "program.h"

#include "core/monitor_state.h"
#include "platform/testing.h"
#include "res/resource.h"

#include <functional>

namespace {

// Checks when closing the window or ending the session writes the settings file, and what is left
// behind. Each table case keeps one order: start the program with a command line, act on the main
// window, send the ending message, then compare the file with the defaults or expect no file. The
// tests after the table look at the quit code and the timer, the menu detached along with the
// caption, and the query that precedes the end of a session.
struct CloseCase {
    const char* name;
    const char* commandLine;
    std::function<void(HWND)> act;
    UINT message;      // what ends it: WM_CLOSE, or WM_ENDSESSION with wParam
    WPARAM wParam;
    bool written;      // all seven keys, with the values below
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class Closing : public Program, public ::testing::WithParamInterface<CloseCase> {};

void Command(HWND hwnd, UINT id) { SendMessage(hwnd, WM_COMMAND, id, 0); }

TEST_P(Closing, WritesTheSettingsExactlyWhenTheyChanged)
{
    ASSERT_NE(HWND(), Start(GetParam().commandLine));
    GetParam().act(Main());
    SendMessage(Main(), GetParam().message, GetParam().wParam, 0);

    // The file is compared whole, so a case that writes must end on default values: choosing the
    // User heap marks a change yet yields the same text.
    if (GetParam().written)
        EXPECT_EQ(kDefaultSettings, ReadSettings());
    else
        EXPECT_FALSE(SettingsExist());
}

INSTANTIATE_TEST_SUITE_P(Cases, Closing, ::testing::Values(
    CloseCase{"NoChange", "", [](HWND) {}, WM_CLOSE, 0, false},
    CloseCase{"StartedWithGdi", "GDI", [](HWND) {}, WM_CLOSE, 0, false},
    CloseCase{"CaptionToggled", "", [](HWND h) { Command(h, IDM_NOTITLE); }, WM_CLOSE, 0, false},
    CloseCase{"HeapAlreadyWatched", "", [](HWND h) { Command(h, IDM_SYSTEMHEAP); }, WM_CLOSE, 0, true},
    CloseCase{"OtherHeap", "", [](HWND h) { Command(h, IDM_USERHEAP); }, WM_CLOSE, 0, true},
    CloseCase{"AlwaysOnTopTwice", "", [](HWND h) {
        SendMessage(h, WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0);
        SendMessage(h, WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0); }, WM_CLOSE, 0, true},
    CloseCase{"EndSessionAfterChange", "", [](HWND h) { Command(h, IDM_GDIHEAP); }, WM_ENDSESSION, TRUE, true},
    CloseCase{"EndSessionNoChange", "", [](HWND) {}, WM_ENDSESSION, TRUE, false},
    CloseCase{"EndSessionCancelled", "", [](HWND h) { Command(h, IDM_GDIHEAP); }, WM_ENDSESSION, FALSE, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(Program, CloseDestroysTheWindowAndQuitsWithZero)
{
    ASSERT_NE(HWND(), Start());
    SendMessage(Main(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Main()));
    short code = -1;
    EXPECT_TRUE(win16test::QuitPosted(&code));
    EXPECT_EQ(0, code);
    // The timer went with the window: nothing more is sampled.
    win16test::SetFreeResources(5, 5, 5);
    // 5 is below the default threshold of 10, so a timer still running would beep within this
    // second.
    win16test::AdvanceClock(1000);
    EXPECT_TRUE(win16test::Signals().empty());
}

TEST_F(Program, ClosingWithTheCaptionHiddenSavesAndFreesTheDetachedMenu)
{
    ASSERT_NE(HWND(), Start());
    // Hiding the caption alone marks no change, so the heap command is what makes the close write
    // a file.
    Command(Main(), IDM_GDIHEAP);
    HMENU menu = GetMenu(Main());
    // A positive count proves the handle live now, so the -1 after closing means the menu was
    // destroyed. Windows destroys only a menu still attached to its window.
    ASSERT_GT(GetMenuItemCount(menu), 0);
    win16test::Char(Main(), 0x1B);
    ASSERT_EQ(HMENU(), GetMenu(Main()));

    SendMessage(Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(kDefaultSettings, ReadSettings());
    EXPECT_EQ(-1, GetMenuItemCount(menu));
    EXPECT_EQ(HMENU(), MonitorState.hDetachedMenu);
}

TEST_F(Program, QueryEndSessionAgreesAndChangesNothing)
{
    ASSERT_NE(HWND(), Start());
    // With a change pending, a save made too early, on the query, would show as a file.
    Command(Main(), IDM_GDIHEAP);
    EXPECT_EQ(TRUE, SendMessage(Main(), WM_QUERYENDSESSION, 0, 0));
    EXPECT_FALSE(SettingsExist());
    EXPECT_TRUE(IsWindow(Main()));
}

}  // namespace
