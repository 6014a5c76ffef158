// What the user does to the window, and what it does to the record.
#include "program.h"

#include "core/monitor_state.h"
#include "platform/testing.h"
#include "res/resource.h"
#include "shell/main_window.h"

#include <functional>

namespace {

// Drives the running program as a user would, with menu commands, characters, double clicks and
// drags, and checks the shared MonitorState record against what the window shows. The first table
// follows the settingsChanged mark through single operations, and a second parameterised test runs
// once for each heap. The remaining tests cover always on top, hiding and restoring the caption,
// and dragging by the client area. Each test calls Start before it uses Main() or reads the
// record.
struct ChangeCase {
    const char* name;
    std::function<void(HWND)> act;
    WORD settingsChanged;
};

// GoogleTest picks this overload up by argument type and prints the name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class SettingsChanged : public Program, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SettingsChanged, FollowsTheOperation)
{
    WriteSettings("[Heapdial]\nAlways On Top=1\n");
    ASSERT_NE(HWND(), Start());
    // Applying a stored setting at startup is not a change. Checking it before the operation
    // ensures that a 1 found later comes from the operation itself.
    ASSERT_EQ(0, MonitorState.settingsChanged);
    GetParam().act(Main());
    EXPECT_EQ(GetParam().settingsChanged, MonitorState.settingsChanged);
}

void Command(HWND hwnd, UINT id) { SendMessage(hwnd, WM_COMMAND, id, 0); }

// A heap command sets the mark even when that heap is already watched, since no comparison with
// the old choice is made. Caption toggles, unknown ids, ticks and ordinary characters leave it at
// 0. The system command one above IDM_ALWAYSONTOP must not be taken for it.
INSTANTIATE_TEST_SUITE_P(Operations, SettingsChanged, ::testing::Values(
    ChangeCase{"StoredAlwaysOnTopRead", [](HWND) {}, 0},
    ChangeCase{"HeapAlreadyWatched", [](HWND h) { Command(h, IDM_SYSTEMHEAP); }, 1},
    ChangeCase{"GdiHeap", [](HWND h) { Command(h, IDM_GDIHEAP); }, 1},
    ChangeCase{"UserHeap", [](HWND h) { Command(h, IDM_USERHEAP); }, 1},
    ChangeCase{"AlwaysOnTop", [](HWND h) { SendMessage(h, WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0); }, 1},
    ChangeCase{"SysCommandNearAlwaysOnTop", [](HWND h) { SendMessage(h, WM_SYSCOMMAND, IDM_ALWAYSONTOP + 1, 0); }, 0},
    ChangeCase{"NoTitleCommand", [](HWND h) { Command(h, IDM_NOTITLE); }, 0},
    ChangeCase{"EscapeTwice", [](HWND h) { win16test::Char(h, 0x1B); win16test::Char(h, 0x1B); }, 0},
    ChangeCase{"DoubleClick", [](HWND h) { win16test::DoubleClick(h, 100, 100); }, 0},
    ChangeCase{"UnknownCommand", [](HWND h) { Command(h, 107); Command(h, 99); }, 0},
    ChangeCase{"TicksAndOtherKeys", [](HWND h) { win16test::Char(h, 'a'); win16test::AdvanceClock(2000); }, 0},
    // Once set it stays set, whatever follows.
    ChangeCase{"HeapThenCaptionToggles", [](HWND h) { Command(h, IDM_GDIHEAP); Command(h, IDM_NOTITLE); Command(h, IDM_NOTITLE); }, 1},
    ChangeCase{"AlwaysOnTopTwice", [](HWND h) { for (int i = 0; i < 2; i++) SendMessage(h, WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0); }, 1}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

class HeapChoice : public Program, public ::testing::WithParamInterface<HeapKind> {};

// The value is the GFSR_ code, the command is 100 + value, the label string 8 + value.
TEST_P(HeapChoice, TitleChecksAndFigureFollowTheHeap)
{
    const HeapKind heap = GetParam();
    const char* labels[] = {"System", "GDI", "User"};
    // The three figures differ, so a sample taken from the wrong heap cannot pass.
    const UINT figures[] = {80, 70, 60};
    const UINT codes[] = {GFSR_SYSTEMRESOURCES, GFSR_GDIRESOURCES, GFSR_USERRESOURCES};
    const char* checks[] = {"x--", "-x-", "--x"};
    EXPECT_EQ(codes[heap], heap);

    // The program starts on a heap other than the one under test, so the command has something to
    // change: "gdi" when User is tested, "user" for System and GDI.
    ASSERT_NE(HWND(), Start(heap == HEAP_USER ? "gdi" : "user"));
    // This relies on the command ids running in HeapKind order: HEAP_USER is 2, which gives
    // command 102.
    Command(Main(), IDM_SYSTEMHEAP + heap);
    EXPECT_EQ(heap, MonitorState.heap);
    EXPECT_EQ(std::string("Heapdial - ") + labels[heap], Title());
    char label[32];
    LoadString(MonitorState.hInstance, IDS_SYSTEM + heap, label, sizeof label);
    EXPECT_STREQ(labels[heap], label);
    EXPECT_EQ(checks[heap], HeapChecks(GetMenu(Main())));

    // Half a second lets the timer tick, which takes the sample and updates freePercent.
    win16test::AdvanceClock(500);
    EXPECT_EQ(figures[heap], MonitorState.freePercent);
    // The gauge is in the heap's colour.
    RECT client;
    GetClientRect(Main(), &client);
    EXPECT_EQ(MonitorState.heapColors[heap], win16test::ClientPixel(Main(), 30, (short)(client.bottom / 2)));
}

INSTANTIATE_TEST_SUITE_P(Heaps, HeapChoice, ::testing::Values(HEAP_SYSTEM, HEAP_GDI, HEAP_USER));

bool AlwaysOnTopChecked(HWND hwnd)
{
    // FALSE asks for the window's own copy of the system menu, the one that carries the added
    // item; TRUE would reset it to the default menu.
    return (GetMenuState(GetSystemMenu(hwnd, FALSE), IDM_ALWAYSONTOP, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(Program, AlwaysOnTopTwiceReturnsToTheNormalOrder)
{
    ASSERT_NE(HWND(), Start());
    SendMessage(Main(), WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0);
    EXPECT_TRUE(win16test::IsTopmost(Main()));
    EXPECT_TRUE(AlwaysOnTopChecked(Main()));
    EXPECT_EQ(1, MonitorState.alwaysOnTop);

    SendMessage(Main(), WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0);
    EXPECT_FALSE(win16test::IsTopmost(Main()));
    EXPECT_FALSE(AlwaysOnTopChecked(Main()));
    EXPECT_EQ(0, MonitorState.alwaysOnTop);
    // The second toggle restores the order but not the mark, which records that something was
    // touched, not that a value differs.
    EXPECT_EQ(1, MonitorState.settingsChanged);
}

TEST_F(Program, TheCheckMarkNotTheFlagDecidesAlwaysOnTop)
{
    WriteSettings("[Heapdial]\nAlways On Top=1\n");
    ASSERT_NE(HWND(), Start());
    ASSERT_TRUE(AlwaysOnTopChecked(Main()));
    // This puts the flag out of step with the check mark. A toggle based on the flag would go from
    // 0 to 1 and keep the window topmost; one based on the mark turns it off.
    MonitorState.alwaysOnTop = 0;
    SendMessage(Main(), WM_SYSCOMMAND, IDM_ALWAYSONTOP, 0);
    EXPECT_FALSE(win16test::IsTopmost(Main()));
    EXPECT_FALSE(AlwaysOnTopChecked(Main()));
    EXPECT_EQ(0, MonitorState.alwaysOnTop);
}

TEST_F(Program, EscapeThenDoubleClickRestoresCaptionAndTheSameMenu)
{
    ASSERT_NE(HWND(), Start());
    // Moving the check mark to GDI gives the menu a state of its own, so "-x-" after the restore
    // shows that the marks survived being detached.
    Command(Main(), IDM_GDIHEAP);
    HMENU menu = GetMenu(Main());
    RECT outer, client;
    GetWindowRect(Main(), &outer);
    GetClientRect(Main(), &client);

    // Other characters leave the caption alone.
    for (char c : {'a', '\r', ' '}) {
        win16test::Char(Main(), c);
        EXPECT_EQ(menu, GetMenu(Main())) << (int)c;
    }

    win16test::Char(Main(), 0x1B);
    // Of the overlapped style bits only the border and the sizing frame remain; the caption,
    // system menu and both size boxes are gone.
    EXPECT_EQ((LONG)(WS_BORDER | WS_THICKFRAME), GetWindowLong(Main(), GWL_STYLE) & WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(HMENU(), GetMenu(Main()));
    EXPECT_EQ(menu, MonitorState.hDetachedMenu);
    RECT bare, bareClient;
    GetWindowRect(Main(), &bare);
    GetClientRect(Main(), &bareClient);
    EXPECT_EQ(0, memcmp(&outer, &bare, sizeof outer));
    EXPECT_EQ(client.right, bareClient.right);
    // The outer rectangle stays the same, so the client area gains the height of the caption and
    // the menu bar, give or take 2 pixels.
    EXPECT_NEAR(client.bottom + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU), bareClient.bottom, 2);

    win16test::DoubleClick(Main(), 100, 100);
    EXPECT_EQ((LONG)WS_OVERLAPPEDWINDOW, GetWindowLong(Main(), GWL_STYLE) & WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(menu, GetMenu(Main()));
    EXPECT_EQ(HMENU(), MonitorState.hDetachedMenu);
    EXPECT_EQ("-x-", HeapChecks(menu));
    RECT back, backClient;
    GetWindowRect(Main(), &back);
    GetClientRect(Main(), &backClient);
    EXPECT_EQ(0, memcmp(&outer, &back, sizeof outer));
    EXPECT_EQ(0, memcmp(&client, &backClient, sizeof client));
}

TEST_F(Program, PressingTheClientAreaDragsTheWindowWithOrWithoutCaption)
{
    ASSERT_NE(HWND(), Start());
    // The first pass drags with the caption shown, the second after Escape has hidden it. The
    // second starts wherever the first left the window, so positions are compared with a fresh
    // rectangle.
    for (int hidden = 0; hidden < 2; hidden++) {
        if (hidden)
            win16test::Char(Main(), 0x1B);
        RECT before, after;
        GetWindowRect(Main(), &before);
        // From (100, 100) to (130, 140) is 30 right and 40 down, the shift expected of the
        // window's corner.
        win16test::Drag(Main(), 100, 100, 130, 140);
        GetWindowRect(Main(), &after);
        EXPECT_EQ(before.left + 30, after.left) << "hidden " << hidden;
        EXPECT_EQ(before.top + 40, after.top) << "hidden " << hidden;
        // An unchanged width shows that the window was moved, not resized by its left edge.
        EXPECT_EQ(before.right - before.left, after.right - after.left);
    }
}

}  // namespace
