// The window core: the queue's rules, timers on the manual clock, handles,
// the Z order and its mirror on X, the non-client area, minimising, moving.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "support/red_window.h"
#include "support/xprop.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Exercises windows through the Win16 calls on a running X display and judges them by what they
// leave behind: recorded messages, rectangles, pixels and X properties. The fixture puts the clock
// under the test's control and registers two window classes, and each test then makes the windows
// it needs and shows them if it has to. Posted messages and paints wait for PumpUntilIdle, so the
// counts are read after it. Message records add up until ClearMessages, which is why a test clears
// them just before the step it measures. Steps inside a modal loop are queued with WhenModalIdle
// before the call that enters the loop.
class WindowTest : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, so the test body is skipped rather than run without its
    // classes. CS_DBLCLKS matters to the double-click test: without it a window gets a second
    // button-down instead of WM_LBUTTONDBLCLK.
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Plain", PlainProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
        ASSERT_TRUE(RegisterTestClass("Red", RedWindowProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    }

    // The style has no WS_VISIBLE by default, so the window stays hidden until ShowWindow. The
    // sizing tests rely on the outer size of 200 x 150. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    HWND Make(const char* cls, DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = HWND()) {
        HWND hwnd = CreateWindow(cls, "Test window", style, 40, 40, 200, 150, owner, HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }
};

TEST_F(WindowTest, PaintComesOnlyWhenInvalidAndNothingElseWaits) {
    HWND hwnd = Make("Plain");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 1);

    win16test::ClearMessages();
    // The window is made invalid before the message is posted, so plain arrival order would put
    // the paint first. The test passes only if the paint yields to the posted message.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER + 7, 0, 0);
    win16test::PumpUntilIdle();
    std::vector<MSG> seen = win16test::Messages(hwnd);
    // -1 stands for not seen, and the loop keeps the first index of each message.
    int user = -1, paint = -1;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].message == WM_USER + 7 && user < 0) user = static_cast<int>(i);
        if (seen[i].message == WM_PAINT && paint < 0) paint = static_cast<int>(i);
    }
    // Both must be found before they are compared: a user index still at -1 would be less than any
    // paint index and pass for the right order.
    ASSERT_GE(user, 0);
    ASSERT_GE(paint, 0);
    EXPECT_LT(user, paint) << "the posted message comes before the paint";
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 1);
    // The TRUE given to InvalidateRect asks for the background to be erased, which adds one
    // WM_ERASEBKGND to the one paint.
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_ERASEBKGND), 1);

    win16test::ClearMessages();
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 0) << "a valid window is not painted";
}

TEST_F(WindowTest, TimerFiresOnTheManualClockAndNeverPilesUp) {
    HWND hwnd = Make("Plain");
    ASSERT_NE(SetTimer(hwnd, 1, 500, nullptr), 0);
    // One millisecond short of the period, so the next step of 1 lands exactly on 500 and must
    // fire.
    win16test::AdvanceClock(499);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 0);
    win16test::AdvanceClock(1);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 1);
    // From 500 to 1500 the clock passes 1000 and 1500, and AdvanceClock lets each be delivered: 1
    // + 2 = 3.
    win16test::AdvanceClock(1000);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 3);

    // Busy for three periods: one WM_TIMER, not three.
    win16test::MoveClock(1500);
    // MoveClock took the time from 1500 to 3000 without delivering anything, so three periods are
    // due at once. The pump finds a single WM_TIMER for them, and the total goes from 3 to 4.
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 4);

    EXPECT_TRUE(KillTimer(hwnd, 1));
    // Four more periods go by, so a timer that outlived KillTimer would show in the count.
    win16test::AdvanceClock(2000);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 4);
}

TEST_F(WindowTest, HandlesSurviveARoundTripThroughAWord) {
    HWND owner = Make("Plain");
    HWND popup = Make("Plain", WS_POPUP | WS_CAPTION, owner);
    // For a WS_CHILD window the menu argument carries the child's id, read back below through
    // GWW_ID.
    HWND child = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, owner, (HMENU)(WORD)42, HINSTANCE(),
                              nullptr);
    ASSERT_NE((WORD)child, 0);
    // GetWindowWord returns 16 bits, so the handle must still name the same window after passing
    // through a WORD. The same index gives the parent of a child and the owner of a popup.
    EXPECT_EQ((HWND)GetWindowWord(child, GWW_HWNDPARENT), owner);
    EXPECT_EQ((HWND)GetWindowWord(popup, GWW_HWNDPARENT), owner);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
    EXPECT_TRUE(IsWindow((HWND)(WORD)popup));
    // One call ends both others by different routes: the popup because it is owned, the child
    // because it is inside.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, TopmostChosenWhileHiddenHoldsWhenShownAndOnX) {
    HWND first = Make("Plain");
    HWND second = Make("Plain");
    // SWP_NOSIZE and SWP_NOMOVE make the four zeros ignored, so this changes the Z order and
    // nothing else. The window is still hidden, and the topmost state has to last until it is
    // shown.
    SetWindowPos(first, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    ShowWindow(second, SW_SHOWNORMAL);
    ShowWindow(first, SW_SHOWNORMAL);
    // The second window is shown again and then brought to the top, two attempts to pass the first
    // one. Neither may lift it over the topmost band.
    ShowWindow(second, SW_SHOWNORMAL);
    BringWindowToTop(second);
    win16test::PumpUntilIdle();
    // Calling front() on an empty list is undefined, so an empty Z order has to stop the test
    // here.
    ASSERT_FALSE(win16test::ZOrder().empty());
    EXPECT_EQ(win16test::ZOrder().front(), first) << "the topmost band stays above";
    EXPECT_TRUE(win16test::IsTopmost(first));
    EXPECT_TRUE(XpropSoon(first, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", true));

    // Once the first window has left the topmost band, the same BringWindowToTop that failed above
    // must succeed, and the X state must lose its mark too.
    SetWindowPos(first, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    BringWindowToTop(second);
    win16test::PumpUntilIdle();
    EXPECT_FALSE(win16test::IsTopmost(first));
    EXPECT_EQ(win16test::ZOrder().front(), second);
    EXPECT_TRUE(XpropSoon(first, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", false));
}

TEST_F(WindowTest, TopLevelWindowIsAnUndecoratedTaskBarWindowWithItsTitle) {
    HWND hwnd = Make("Plain");
    SetWindowText(hwnd, "Heapdial - GDI");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    // The search includes the quotes that xprop prints round a string, so a longer title
    // containing this text would not match.
    EXPECT_NE(Xprop(hwnd, "_NET_WM_NAME").find("\"Heapdial - GDI\""), std::string::npos);
    EXPECT_NE(Xprop(hwnd, "WM_NAME").find("\"Heapdial - GDI\""), std::string::npos);
    EXPECT_EQ(Xprop(hwnd, "_NET_WM_STATE").find("SKIP_TASKBAR"), std::string::npos);
    std::string motif = Xprop(hwnd, "_MOTIF_WM_HINTS");
    // The first three fields are flags, functions and decorations. Flags of 2 say that the
    // decorations field counts, and its 0 asks the window manager for no frame or title of its
    // own.
    EXPECT_NE(motif.find("0x2, 0x0, 0x0"), std::string::npos) << motif;
    char text[64];
    // GetWindowText returns the length without the closing null: 8 for the word, 3 for the spaced
    // dash and 3 for GDI make 14.
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 14);
    EXPECT_STREQ(text, "Heapdial - GDI");
}

TEST_F(WindowTest, ThePlatformsOwnDrawingStaysOutOfTheGdiRecord) {
    HWND hwnd = Make("Red");
    // Recording starts before the window is shown, so the first erase and paint are caught, and
    // stops before the pixel is read back below.
    win16test::RecordGdiCalls(true);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    win16test::PumpUntilIdle();
    win16test::RecordGdiCalls(false);
    std::vector<std::string> names;
    for (const auto& call : win16test::GdiCalls()) names.push_back(call.name);
    // The erase by DefWindowProc, then the window's own paint; the caption's
    // title is drawn by the platform and is not in it.
    std::vector<std::string> expected = {"FillRect", "CreateSolidBrush", "FillRect", "DeleteObject"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(win16test::ClientPixel(hwnd, 5, 5), RGB(255, 0, 0));
}

TEST_F(WindowTest, FrameFollowsTheStyleBits) {
    HWND hwnd = Make("Plain");
    RECT before, after, outer;
    GetClientRect(hwnd, &before);
    GetWindowRect(hwnd, &outer);
    short frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(before.right, outer.right - outer.left - 2 * frame);
    // The height loses the frame at top and bottom and the caption's rows, which are one fewer
    // than SM_CYCAPTION. The same term is added back when the caption goes.
    EXPECT_EQ(before.bottom, outer.bottom - outer.top - 2 * frame - (GetSystemMetrics(SM_CYCAPTION) - 1));

    LONG style = GetWindowLong(hwnd, GWL_STYLE);
    // Exclusive-or flips these bits against the style just read. The checks below tell what that
    // must do: the outer rectangle and the client's width stay, and the client gains the caption's
    // rows.
    SetWindowLong(hwnd, GWL_STYLE, style ^ 0x004B0000L);
    GetClientRect(hwnd, &after);
    RECT outerAfter;
    GetWindowRect(hwnd, &outerAfter);
    EXPECT_EQ(outerAfter.bottom - outerAfter.top, outer.bottom - outer.top) << "the outer rectangle stays";
    EXPECT_EQ(after.bottom, before.bottom + GetSystemMetrics(SM_CYCAPTION) - 1) << "the caption's rows join the client";
    EXPECT_EQ(after.right, before.right);
    // Nothing has cleared the records since the window was made, so this one WM_SIZE is the total
    // for creation and the style change together.
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SIZE), 1);
}

// A style change tells a shown window its client size only when that changed.
TEST_F(WindowTest, AStyleChangeSendsWmSizeOnlyWhenTheClientSizeChanges) {
    struct Case {
        const char* name;
        DWORD toggled;
        bool resized;
    } cases[] = {
        {"caption", WS_CAPTION, true},
        {"maximize box", WS_MAXIMIZEBOX, false},
        {"minimize and maximize boxes", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make("Plain");
        ShowWindow(hwnd, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        win16test::ClearMessages();
        // The boxes and the caption are all part of WS_OVERLAPPEDWINDOW, so the exclusive-or takes
        // them away here.
        SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) ^ static_cast<LONG>(c.toggled));
        RECT client;
        GetClientRect(hwnd, &client);
        std::vector<LPARAM> sizes;
        for (const MSG& m : win16test::Messages(hwnd))
            if (m.message == WM_SIZE) sizes.push_back(m.lParam);
        // Comparing whole lists checks two things at once: how many WM_SIZE messages came, and
        // that lParam held the new client width in its low word and height in its high word.
        EXPECT_EQ(sizes, c.resized ? std::vector<LPARAM>{MAKELONG(client.right, client.bottom)} : std::vector<LPARAM>{});
        DestroyWindow(hwnd);
    }
}

// A class's menu named by a string ("#100" is the menu of id 100) is the
// class's own copy: the caller's buffer may change after registering.
TEST_F(WindowTest, AClassMenuNamedByAStringIsKeptByTheClass) {
    char name[8] = "#100";
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszMenuName = name;
    wc.lpszClassName = "NamedMenu";
    ASSERT_NE(RegisterClass(&wc), 0);
    // The buffer changes before any window exists. A class that had kept the pointer would be
    // looking for menu 999 by the time Make needs the menu.
    std::strcpy(name, "#999");
    HWND hwnd = Make("NamedMenu");
    HMENU menu = GetMenu(hwnd);
    ASSERT_NE((WORD)menu, 0);
    // GetMenuItemCount gives -1 for a bad handle and 0 for an empty menu, so this check rules out
    // both.
    EXPECT_GT(GetMenuItemCount(menu), 0);
    DestroyWindow(hwnd);
}

TEST_F(WindowTest, DetachingTheMenuBarGrowsTheClientAndReattachingRestoresIt) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszMenuName = MAKEINTRESOURCE(100);
    wc.lpszClassName = "WithMenu";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = Make("WithMenu");
    HMENU menu = GetMenu(hwnd);
    ASSERT_NE((WORD)menu, 0) << "the class menu is loaded for the window";
    RECT with, without, again;
    GetClientRect(hwnd, &with);
    win16test::ClearMessages();
    // A null menu detaches the bar without destroying it, so the same handle can be attached again
    // below.
    EXPECT_TRUE(SetMenu(hwnd, HMENU()));
    EXPECT_EQ((WORD)GetMenu(hwnd), 0);
    GetClientRect(hwnd, &without);
    EXPECT_EQ(without.bottom, with.bottom + GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SIZE), 1) << "the client grew";
    EXPECT_TRUE(SetMenu(hwnd, menu));
    EXPECT_EQ(GetMenu(hwnd), menu);
    GetClientRect(hwnd, &again);
    EXPECT_EQ(again.bottom, with.bottom);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SIZE), 2);
    EXPECT_TRUE(SetMenu(hwnd, menu));
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SIZE), 2) << "the same menu again changes no size";

    HMENU system = GetSystemMenu(hwnd, FALSE);
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), system) << "the same system menu every time";
    EXPECT_TRUE(AppendMenu(system, MF_STRING, 0xFF9C, "Always on &Top"));
    // For a missing item GetMenuState returns all bits set, MF_CHECKED among them, so this also
    // shows that the item was added.
    EXPECT_EQ(GetMenuState(system, 0xFF9C, MF_BYCOMMAND) & MF_CHECKED, 0);
    CheckMenuItem(system, 0xFF9C, MF_CHECKED);
    EXPECT_EQ(GetMenuState(GetSystemMenu(hwnd, FALSE), 0xFF9C, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);

    // TRUE throws away the window's changed copy. The handle in system is dead from here on, and a
    // fresh one has to be fetched.
    GetSystemMenu(hwnd, TRUE);
    EXPECT_EQ(GetMenuItemCount(system), -1) << "reverting destroys the changed copy";
    EXPECT_EQ(GetMenuState(GetSystemMenu(hwnd, FALSE), 0xFF9C, MF_BYCOMMAND), (UINT)-1) << "and the next is the standard one";
}

TEST_F(WindowTest, CaptionShowsActivationAndFlashInvertsIt) {
    HWND hwnd = Make("Plain");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    ASSERT_EQ(win16test::ActiveWindow(), hwnd);
    short frame = GetSystemMetrics(SM_CXFRAME);
    const COLORREF navy = RGB(0, 0, 128), white = RGB(255, 255, 255);
    short y = static_cast<short>(frame + 2);
    // The point lies two rows below the frame, inside the caption, so its colour is the caption's
    // background.
    EXPECT_EQ(win16test::WindowPixel(hwnd, 60, y), navy);
    EXPECT_TRUE(FlashWindow(hwnd, TRUE)) << "it looked active before";
    win16test::PumpUntilIdle();
    EXPECT_FALSE(win16test::CaptionActiveLook(hwnd));
    EXPECT_EQ(win16test::WindowPixel(hwnd, 60, y), white);
    // Each flash inverts the look, so the second brings back the navy of the active caption. The
    // urgency hint below is switched on and off in the same way.
    FlashWindow(hwnd, TRUE);
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::WindowPixel(hwnd, 60, y), navy);

    // Minimised, the flash is the task bar entry's urgency.
    ShowWindow(hwnd, SW_MINIMIZE);
    win16test::PumpUntilIdle();
    FlashWindow(hwnd, TRUE);
    win16test::PumpUntilIdle();
    EXPECT_NE(Xprop(hwnd, "WM_HINTS").find("urgency hint bit is set"), std::string::npos);
    FlashWindow(hwnd, TRUE);
    win16test::PumpUntilIdle();
    EXPECT_EQ(Xprop(hwnd, "WM_HINTS").find("urgency hint bit is set"), std::string::npos);
}

TEST_F(WindowTest, LastActivePopupIsTheOpenDialogAndIsRaised) {
    HWND owner = Make("Plain");
    ShowWindow(owner, SW_SHOWNORMAL);
    EXPECT_EQ(GetLastActivePopup(owner), owner);
    HWND popup = Make("Plain", WS_POPUP | WS_CAPTION | WS_SYSMENU, owner);
    ShowWindow(popup, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    EXPECT_EQ(GetLastActivePopup(owner), popup);
    // Activating the owner must not lift it over its popup. It also makes the owner active, so the
    // later BringWindowToTop has an activation to change.
    SetActiveWindow(owner);
    EXPECT_EQ(win16test::ZOrder().front(), popup) << "owned windows stay above their owner";
    // Cleared here so that the one signal expected below can come only from raising the popup.
    win16test::ClearSignals();
    BringWindowToTop(GetLastActivePopup(owner));
    ASSERT_EQ(win16test::Signals().size(), 1u);
    EXPECT_EQ(win16test::Signals()[0].hwnd, popup);
    EXPECT_EQ(win16test::ActiveWindow(), popup);
    // The popup is the active window when it is destroyed, so activation has to pass back to its
    // owner.
    DestroyWindow(popup);
    EXPECT_EQ(GetLastActivePopup(owner), owner);
    EXPECT_EQ(win16test::ActiveWindow(), owner);
}

TEST_F(WindowTest, MinimisedWindowPaintsAnIconSizedGaugeAndPublishesIt) {
    HWND hwnd = Make("Red");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    // The program's own icon until then: red is only part of it.
    std::vector<unsigned long> icon = IconProperty(hwnd);
    // The property holds the width, the height and then one value for each pixel: 2 + 32 * 32 =
    // 1026.
    ASSERT_EQ(icon.size(), 2u + 32 * 32);
    EXPECT_LT(IconPixelsOf(icon, RGB(255, 0, 0)), 32u * 32 / 2);
    ShowWindow(hwnd, SW_MINIMIZE);
    // Cleared after minimising but before the pump, so the count below takes in just the icon's
    // paint.
    win16test::ClearMessages();
    win16test::PumpUntilIdle();
    EXPECT_TRUE(IsIconic(hwnd));
    RECT r;
    GetClientRect(hwnd, &r);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 1);
    EXPECT_EQ(win16test::IconPixel(hwnd, 16, 16), RGB(255, 0, 0));
    icon = IconProperty(hwnd);
    ASSERT_EQ(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    // All 1024 pixels must be red, where the program's own icon had fewer than 512. That
    // difference tells the window's painting from the stock icon.
    EXPECT_EQ(IconPixelsOf(icon, RGB(255, 0, 0)), 32u * 32) << "the published icon is the window's painting";

    ShowWindow(hwnd, SW_RESTORE);
    win16test::PumpUntilIdle();
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_LT(IconPixelsOf(IconProperty(hwnd), RGB(255, 0, 0)), 32u * 32 / 2) << "restored, the program's icon again";
    GetClientRect(hwnd, &r);
    EXPECT_GT(r.right, 100);
}

TEST_F(WindowTest, PressingTheClientAreaMovesTheWindowYetDoubleClicksArrive) {
    HWND hwnd = Make("Red");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    RECT before, after;
    GetWindowRect(hwnd, &before);
    // The points are in client coordinates. From 50, 50 to 90, 70 is 40 across and 20 down, which
    // must be the window's own shift.
    win16test::Drag(hwnd, 50, 50, 90, 70);
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);

    win16test::ClearMessages();
    win16test::DoubleClick(hwnd, 30, 30);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONDBLCLK), 1);
    RECT still;
    GetWindowRect(hwnd, &still);
    EXPECT_EQ(still.left, after.left) << "a click that does not move does not move the window";
}

TEST_F(WindowTest, TimersKeepRunningWhileTheWindowIsBeingMoved) {
    HWND hwnd = Make("Red");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetTimer(hwnd, 1, 500, nullptr);
    win16test::PumpUntilIdle();
    RECT before, after;
    GetWindowRect(hwnd, &before);
    // The three steps run in the order they are queued, one each time the move loop falls idle.
    // They must be queued before Press, which does not return until the button is released.
    win16test::WhenModalIdle([&](HWND modal) {
        EXPECT_EQ(modal, hwnd);
        win16test::AdvanceClock(500);
    });
    win16test::WhenModalIdle([&](HWND) {
        win16test::AdvanceClock(500);
        // The pointer goes from 50, 50 to 60, 55, which should carry the window 10 right and 5
        // down.
        win16test::MoveMouse(hwnd, 60, 55);
    });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 2) << "the move loop dispatches the timer";
        // The window has followed the pointer by 10 and 5, so the screen point that was 60, 55 in
        // its client is now 50, 50. Releasing there adds no further movement.
        win16test::Release(hwnd, 50, 50);
    });
    win16test::Press(hwnd, 50, 50);
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left - before.left, 10);
    EXPECT_EQ(after.top - before.top, 5);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 2);
}

TEST_F(WindowTest, SizingFromTheFrameStopsAtTheMinimumTrackSize) {
    HWND hwnd = Make("Red");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    RECT r;
    GetWindowRect(hwnd, &r);
    short w = static_cast<short>(r.right - r.left), h = static_cast<short>(r.bottom - r.top);
    // Press the bottom-right corner and drag far up and left.
    POINT client = {0, 0};
    ClientToScreen(hwnd, &client);
    // The right and bottom of a rectangle lie just outside the window, so 1 is taken off to press
    // its last pixel. Subtracting the client origin turns screen points into the client
    // coordinates Drag takes.
    short cornerX = static_cast<short>(r.right - 1 - client.x), cornerY = static_cast<short>(r.bottom - 1 - client.y);
    // Dragging by the whole width and height asks for a size of 0 x 0, so the 100 x 100 found
    // below is the minimum at work.
    win16test::Drag(hwnd, cornerX, cornerY, static_cast<short>(cornerX - w), static_cast<short>(cornerY - h));
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 100);
}

// Dragged from each side and corner of its frame, the window moves that side
// or those two by the drag and keeps the others.
TEST_F(WindowTest, SizingFromTheFrameMovesTheSidesHeld) {
    struct Case {
        const char* where;
        short x, y;  // in the 200 x 150 window; -2 counts from its right or bottom
        bool left, top, right, bottom;
    } const cases[] = {
        {"left", 1, 75, true, false, false, false},        {"right", -2, 75, false, false, true, false},
        {"top", 100, 1, false, true, false, false},        {"bottom", 100, -2, false, false, false, true},
        {"top left", 1, 1, true, true, false, false},      {"top right", -2, 1, false, true, true, false},
        {"bottom left", 1, -2, true, false, false, true},  {"bottom right", -2, -2, false, false, true, true},
    };
    // The distances differ so that mixed-up axes would show. Pulling the left and top sides in
    // leaves 188 x 140, still above the minimum of 100 that would stop the drag.
    const short dx = 12, dy = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        HWND hwnd = Make("Red");
        ShowWindow(hwnd, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        RECT before, after;
        GetWindowRect(hwnd, &before);
        POINT client = {0, 0};
        ClientToScreen(hwnd, &client);
        // Negative values count from the far side: with the window from 40 to 240, -2 gives 238,
        // just inside the right frame. The client origin is then taken off, so points on the left
        // or top frame come out negative.
        short x = static_cast<short>((c.x < 0 ? before.right + c.x : before.left + c.x) - client.x);
        short y = static_cast<short>((c.y < 0 ? before.bottom + c.y : before.top + c.y) - client.y);
        win16test::Drag(hwnd, x, y, static_cast<short>(x + dx), static_cast<short>(y + dy));
        GetWindowRect(hwnd, &after);
        EXPECT_EQ(after.left - before.left, c.left ? dx : 0);
        EXPECT_EQ(after.top - before.top, c.top ? dy : 0);
        EXPECT_EQ(after.right - before.right, c.right ? dx : 0);
        EXPECT_EQ(after.bottom - before.bottom, c.bottom ? dy : 0);
        DestroyWindow(hwnd);
    }
}

// Move and Size from the system menu work by keyboard, in the platform's
// own loop: each arrow moves the window, or its bottom-right corner, by 8
// pixels, and Enter keeps where it went.
TEST_F(WindowTest, TheKeyboardMovesOrSizesTheWindowEightPixelsAnArrow) {
    struct Case {
        WPARAM command;
        std::vector<UINT> arrows;
        short left, top, right, bottom;  // how far each side goes
    } const cases[] = {
        {SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN}, 16, 8, 16, 8},
        {SC_MOVE, {VK_LEFT, VK_UP, VK_UP}, -8, -16, -8, -16},
        {SC_SIZE, {VK_RIGHT, VK_DOWN, VK_DOWN}, 0, 0, 8, 16},
        {SC_SIZE, {VK_LEFT, VK_UP}, 0, 0, -8, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.command << " with " << c.arrows.size() << " arrows");
        HWND hwnd = Make("Red");
        ShowWindow(hwnd, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        RECT before, after;
        GetWindowRect(hwnd, &before);
        // Queued before the command is sent, because SendMessage stays in the move or size loop
        // until Enter ends it. The captured references are still valid then, as the step runs
        // inside that call.
        win16test::WhenModalIdle([&](HWND) {
            for (UINT vk : c.arrows) win16test::Key(hwnd, vk);
            win16test::Key(hwnd, VK_RETURN);
        });
        SendMessage(hwnd, WM_SYSCOMMAND, c.command, 0);
        GetWindowRect(hwnd, &after);
        // A move shifts opposite sides equally, while sizing leaves the left and top alone. For
        // example, right, right, down under SC_MOVE gives 16 and 8 on both pairs of sides.
        EXPECT_EQ(after.left - before.left, c.left);
        EXPECT_EQ(after.top - before.top, c.top);
        EXPECT_EQ(after.right - before.right, c.right);
        EXPECT_EQ(after.bottom - before.bottom, c.bottom);
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowTest, AClickActivatesAWindowOrTheDialogThatDisablesIt) {
    HWND owner = Make("Plain");
    HWND other = Make("Plain");
    ShowWindow(owner, SW_SHOWNORMAL);
    ShowWindow(other, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    ASSERT_EQ(win16test::ActiveWindow(), other);
    win16test::ClearMessages();
    win16test::Click(owner, 20, 20);
    EXPECT_EQ(win16test::ActiveWindow(), owner);
    EXPECT_EQ(win16test::ZOrder().front(), owner);
    std::vector<MSG> seen = win16test::Messages(owner);
    bool clickActive = false;
    // WA_CLICKACTIVE sets activation by the mouse apart from activation by a call such as
    // SetActiveWindow. One such message among those recorded is enough.
    for (const MSG& m : seen) clickActive |= m.message == WM_ACTIVATE && m.wParam == WA_CLICKACTIVE;
    EXPECT_TRUE(clickActive);

    // While a dialog disables its owner, a click on the owner only brings the dialog up.
    HWND dialog = Make("Plain", WS_POPUP | WS_CAPTION, owner);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableWindow(owner, FALSE);
    // The other window is made active first, so that the dialog's activation below has to come
    // from the click.
    SetActiveWindow(other);
    win16test::ClearMessages();
    win16test::Click(owner, 20, 20);
    EXPECT_EQ(win16test::ActiveWindow(), dialog);
    // The disabled owner must not see the press itself, even though the click was aimed at it.
    EXPECT_EQ(win16test::MessageCount(owner, WM_LBUTTONDOWN), 0);
}

TEST_F(WindowTest, AltF4Closes) {
    HWND hwnd = Make("Plain");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    // The last argument holds Alt down. The test makes no DestroyWindow call, so the key alone has
    // to end the window.
    win16test::Key(hwnd, VK_F4, true);
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
