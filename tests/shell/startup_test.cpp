// Start-up: its failures, the command line, the window it makes, the loop.
#include "program.h"

#include "core/monitor_state.h"
#include "platform/kernel/far.h"
#include "platform/kernel/module.h"
#include "platform/testing.h"
#include "res/resource.h"
#include "shell/winmain.h"

#include <algorithm>
#include <functional>

namespace {

// The tests compare these texts with the recorded boxes for equality, so they must match character
// for character, down to the two spaces after "available." in kNoTimer.
const char kNeedWin31[] = "Sorry, Heapdial requires Windows 3.1 or greater in order to run.";
const char kNoTimer[] = "No timers are available.  Close other applications and try again.";
const char kBadCommandLine[] = "Invalid command line, using defaults.";

// One way for start-up to fail. The table holds arrange as a function because the failure has to
// be armed inside the running test, after SetUp, and not when the table is built.
struct FailureCase {
    const char* name;
    std::function<void()> arrange;
    const char* message;  // NULL: the failure says nothing
};

// googletest finds this by argument-dependent lookup, so it stays in the namespace of FailureCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StartupFailure : public Program, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailure, ExitsWithOneAfterItsMessageAndLeavesNoWindow)
{
    GetParam().arrange();
    char line[] = "";
    // WinMain is called directly, not through Start, because its return value is under test. It
    // takes a writable LPSTR, hence the local array in place of a literal.
    EXPECT_EQ(1, WinMain(win16::ModuleInstance(), NULL, line, SW_SHOWNORMAL));

    std::vector<win16test::MessageBoxRecord> boxes = win16test::MessageBoxes();
    if (GetParam().message == NULL) {
        EXPECT_TRUE(boxes.empty());
    } else {
        // An ASSERT, so that boxes[0] is not read when no box was shown.
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(GetParam().message, boxes[0].text);
        EXPECT_EQ("Heapdial", boxes[0].caption);
        EXPECT_EQ((UINT)MB_ICONSTOP, boxes[0].style);
        EXPECT_EQ(HWND(), boxes[0].owner);
    }
    EXPECT_TRUE(win16test::ZOrder().empty());
    EXPECT_EQ(0, win16test::GlobalBlocksAlive()) << "every text loaded is freed";
}

// The minor version is in the high byte: 0x0903 is 3.09 and 0x5F02 is 2.95. As a plain number
// 0x5F02 is greater than 0x0A03 (3.10), so the case fails a gate that compares the word without
// swapping its bytes.
INSTANTIATE_TEST_SUITE_P(EachStep, StartupFailure, ::testing::Values(
    FailureCase{"Windows30", [] { win16test::SetVersion(0x0003); }, kNeedWin31},
    FailureCase{"Windows309", [] { win16test::SetVersion(0x0903); }, kNeedWin31},
    FailureCase{"Windows295", [] { win16test::SetVersion(0x5F02); }, kNeedWin31},
    FailureCase{"RegisterClass", [] { win16test::FailNextRegisterClass(); }, NULL},
    FailureCase{"CreateWindow", [] { win16test::FailNextCreateWindow(); }, NULL},
    FailureCase{"SetTimer", [] { win16test::FailNextSetTimer(); }, kNoTimer}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The version word holds the major version in its low byte.
class VersionGate : public Program, public ::testing::WithParamInterface<DWORD> {};

TEST_P(VersionGate, ThreeTenAndLaterStart)
{
    win16test::SetVersion(GetParam());
    EXPECT_NE(HWND(), Start());
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

// These are 3.10, 3.95 and 4.0, then 3.10 again with the high word filled, which must not affect
// the result. 0x0004 is numerically below 0x0A03 and still has to pass.
INSTANTIATE_TEST_SUITE_P(Versions, VersionGate, ::testing::Values(0x0A03, 0x5F03, 0x0004, 0xFFFF0A03));

struct CommandLineCase {
    const char* name;
    std::string line;
    HeapKind heap;
    bool rejected;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public Program, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, ChoosesTheHeapOrSaysItIsInvalidAndChangesNothingElse)
{
    // 33 differs from the default threshold of 10, so finding it after start-up shows that the
    // file was read and that a rejected line did not reset it.
    WriteSettings("[Heapdial]\nThreshold=33\n");
    ASSERT_NE(HWND(), Start(GetParam().line));

    EXPECT_EQ(GetParam().heap, MonitorState.heap);
    // Indexed by the HeapKind value, so the order here must follow that of the enum.
    const char* labels[] = {"System", "GDI", "User"};
    EXPECT_EQ(std::string("Heapdial - ") + labels[GetParam().heap], Title());
    std::vector<win16test::MessageBoxRecord> boxes = win16test::MessageBoxes();
    ASSERT_EQ(GetParam().rejected ? 1u : 0u, boxes.size());
    if (GetParam().rejected) {
        EXPECT_EQ(kBadCommandLine, boxes[0].text);
    }
    EXPECT_EQ(0, MonitorState.settingsChanged);
    EXPECT_EQ(33, MonitorState.threshold);
    EXPECT_TRUE(IsWindowVisible(Main()));
}

// The whole line has to match, in either case: a space before or after is enough to reject it, and
// so is "System", although that heap is then used. Kilobytes ends in "GDI" after 5999 other
// letters, which catches a match on the tail. The bytes above 0x7F are negative where char is
// signed.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLine, ::testing::Values(
    CommandLineCase{"Empty", "", HEAP_SYSTEM, false},
    CommandLineCase{"GDI", "GDI", HEAP_GDI, false},
    CommandLineCase{"gdi", "gdi", HEAP_GDI, false},
    CommandLineCase{"User", "User", HEAP_USER, false},
    CommandLineCase{"USER", "USER", HEAP_USER, false},
    CommandLineCase{"System", "System", HEAP_SYSTEM, true},
    CommandLineCase{"GdiSpace", "GDI ", HEAP_SYSTEM, true},
    CommandLineCase{"SpaceGdi", " GDI", HEAP_SYSTEM, true},
    CommandLineCase{"SlashGdi", "/GDI", HEAP_SYSTEM, true},
    CommandLineCase{"GdiUser", "GDI User", HEAP_SYSTEM, true},
    CommandLineCase{"Kilobytes", std::string(6000, 'G') + "DI", HEAP_SYSTEM, true},
    CommandLineCase{"NotAscii", "G\xC4\x90I \xE9\xFF\x80", HEAP_SYSTEM, true},
    CommandLineCase{"UserAccented", "Us\xC9r", HEAP_SYSTEM, true}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST_F(Program, WindowIsSizedForAClientOf250AndNoSmallerThan100)
{
    ASSERT_NE(HWND(), Start());
    RECT outer, client;
    GetWindowRect(Main(), &outer);
    GetClientRect(Main(), &client);
    // The width is 250 plus two frames and four borders; the height adds the caption and the menu
    // bar. The outer size is checked exactly, the client only to within 6 pixels, so 244 to 256
    // passes.
    EXPECT_EQ(250 + 2 * GetSystemMetrics(SM_CXFRAME) + 4 * GetSystemMetrics(SM_CXBORDER), outer.right - outer.left);
    EXPECT_EQ(250 + 2 * GetSystemMetrics(SM_CYFRAME) + 4 * GetSystemMetrics(SM_CYBORDER)
                  + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU),
              outer.bottom - outer.top);
    EXPECT_NEAR(250, client.right, 6);
    EXPECT_NEAR(250, client.bottom, 6);


    // The limit the sizing loop asks for; the other members stay as given.
    win16::FarBlock<MINMAXINFO> info;
    info->ptMinTrackSize = POINT{1, 1};
    info->ptMaxTrackSize = POINT{900, 800};
    SendMessage(Main(), WM_GETMINMAXINFO, 0, info.address());
    EXPECT_EQ(100, info->ptMinTrackSize.x);
    EXPECT_EQ(100, info->ptMinTrackSize.y);
    EXPECT_EQ(900, info->ptMaxTrackSize.x);
    EXPECT_EQ(800, info->ptMaxTrackSize.y);

    // Dragging the bottom-right corner of the frame far up and left stops there.
    short cornerX = (short)(client.right + 1), cornerY = (short)(client.bottom + 1);
    // The start point lies just outside the client area, on the frame's corner. A move of 400 is
    // more than the window's size, so without the limit nothing would be left of it. The unchanged
    // left and top show that only the dragged corner moved.
    win16test::Drag(Main(), cornerX, cornerY, (short)(cornerX - 400), (short)(cornerY - 400));
    RECT shrunk;
    GetWindowRect(Main(), &shrunk);
    EXPECT_EQ(outer.left, shrunk.left);
    EXPECT_EQ(outer.top, shrunk.top);
    EXPECT_EQ(100, shrunk.right - shrunk.left);
    EXPECT_EQ(100, shrunk.bottom - shrunk.top);
}

TEST_F(Program, WindowIsReadyBeforeItIsFirstShown)
{
    WriteSettings("[Heapdial]\nAlways On Top=1\n");
    ASSERT_NE(HWND(), Start("user"));
    // The title was set once, before the window was first shown.
    std::vector<UINT> order;
    // Comparing the whole filtered list catches a second title or a second showing as well as a
    // wrong order.
    for (const MSG& m : win16test::Messages(Main()))
        if (m.message == WM_SETTEXT || m.message == WM_SHOWWINDOW)
            order.push_back(m.message);
    EXPECT_EQ((std::vector<UINT>{WM_SETTEXT, WM_SHOWWINDOW}), order);
    EXPECT_EQ("Heapdial - User", Title());
    EXPECT_EQ("--x", HeapChecks(GetMenu(Main())));
    EXPECT_TRUE(win16test::IsTopmost(Main()));
    // The first figure was taken for System, at creation; the tick brings User's.
    EXPECT_EQ(80u, MonitorState.freePercent);
    win16test::AdvanceClock(500);
    EXPECT_EQ(60u, MonitorState.freePercent);
    // The icon handle comes back in the low word of the result, hence the cast through WORD.
    EXPECT_NE(HICON(), (HICON)(WORD)SendMessage(Main(), WM_QUERYDRAGICON, 0, 0));
    EXPECT_EQ(MonitorState.hDragIcon, (HICON)(WORD)SendMessage(Main(), WM_QUERYDRAGICON, 0, 0));
}

// Closes the main window from inside the message loop, on a timer of a
// window of the test's own: the main window exists only once WinMain made it.
LRESULT CALLBACK CloserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The timer is killed first so that this happens once. WM_CLOSE is posted, not sent, so
    // WinMain's own loop takes it from the queue after this procedure has returned. The closer
    // skips itself and outlives the main window.
    if (message == WM_TIMER) {
        KillTimer(hwnd, 1);
        for (HWND top : win16test::ZOrder())
            if (top != hwnd)
                PostMessage(top, WM_CLOSE, 0, 0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(Program, WinMainRunsTheLoopUntilCloseAndReturnsZero)
{
    // The closer and its timer must exist before WinMain is called, since the test body is blocked
    // there until the loop ends.
    WNDCLASS wc = {};
    wc.lpfnWndProc = CloserProc;
    wc.hInstance = win16::ModuleInstance();
    wc.lpszClassName = "Closer";
    ASSERT_NE(0, RegisterClass(&wc));
    HWND closer = CreateWindow("Closer", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, win16::ModuleInstance(), NULL);
    SetTimer(closer, 1, 100, NULL);
    // Makes the 100 ms timer due in advance, for the loop to find.
    win16test::MoveClock(100);

    char line[] = "";
    EXPECT_EQ(0, WinMain(win16::ModuleInstance(), NULL, line, SW_SHOWNORMAL));
    EXPECT_EQ(std::vector<HWND>{closer}, win16test::ZOrder());
    // Nothing was changed during the run, so closing must not create a settings file.
    EXPECT_FALSE(SettingsExist());
    // Each text is loaded and freed around its use, each object deleted.
    EXPECT_EQ(0, win16test::GlobalBlocksAlive());
    EXPECT_EQ(0, win16test::GdiObjectsAlive());
}

}  // namespace
