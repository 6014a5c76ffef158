// What reaches the X server. These tests read the screen back, so each runs
// on a desktop of its own.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "support/red_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_NE(RegisterRedClass(), 0);
    }

    HWND Make() {
        HWND hwnd = CreateWindow("Red", "Test window", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }
};

TEST_F(ScreenTest, TheSurfaceReachesTheScreen) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_EQ(win16test::ClientPixel(hwnd, 10, 10), RGB(255, 0, 0));
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(win16test::ScreenPixel(hwnd, static_cast<short>(origin.x - outer.left + 10),
                                     static_cast<short>(origin.y - outer.top + 10)),
              RGB(255, 0, 0));
    // The frame's outer line is the platform's own black.
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 0, 0), RGB(0, 0, 0));
}

TEST_F(ScreenTest, AnExposeCopiesTheSurfaceWithoutAPaint) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    ASSERT_EQ(win16test::ScreenPixel(hwnd, 30, 60), RGB(255, 0, 0));
    // Another window over it and away again: X asks for the covered part anew.
    HWND cover = CreateWindow("Red", "Cover", WS_POPUP | WS_BORDER, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(cover, SW_SHOWNORMAL);
    UpdateWindow(cover);
    win16test::ScreenPixel(cover, 5, 5);
    win16test::ClearMessages();
    DestroyWindow(cover);
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 30, 60), RGB(255, 0, 0));
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 0);
}

// Runs an X client command, then pumps the platform until `done` holds or two
// seconds have passed.
template <class Done>
bool RunAndPump(const std::string& command, Done done) {
    if (std::system(command.c_str()) != 0) return false;
    for (int i = 0; i < 100 && !done(); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    return done();
}

TEST_F(ScreenTest, MouseAndKeysFromXBecomeMessages) {
    ASSERT_TRUE(RegisterTestClass("Plain", PlainProc, CS_DBLCLKS));
    HWND hwnd = CreateWindow("Plain", "Input", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    ASSERT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    POINT pt = {30, 40};
    ClientToScreen(hwnd, &pt);
    std::string id = std::to_string(win16test::NativeWindowId(hwnd));
    win16test::ClearMessages();

    std::string click = "xdotool mousemove --sync " + std::to_string(pt.x) + " " + std::to_string(pt.y) + " click 1";
    ASSERT_TRUE(RunAndPump(click, [&] { return win16test::MessageCount(hwnd, WM_LBUTTONUP) == 1; }));
    std::vector<MSG> seen = win16test::Messages(hwnd);
    MSG down = {};
    for (const MSG& m : seen)
        if (m.message == WM_LBUTTONDOWN) down = m;
    EXPECT_EQ(down.message, WM_LBUTTONDOWN);
    EXPECT_EQ(LOWORD(down.lParam), 30) << "client coordinates";
    EXPECT_EQ(HIWORD(down.lParam), 40);

    ASSERT_TRUE(RunAndPump("xdotool click --repeat 2 --delay 40 1",
                           [&] { return win16test::MessageCount(hwnd, WM_LBUTTONDBLCLK) == 1; }));

    std::string key = "xdotool windowfocus --sync " + id + " key Escape";
    ASSERT_TRUE(RunAndPump(key, [&] { return win16test::MessageCount(hwnd, WM_CHAR) == 1; }));
    for (const MSG& m : win16test::Messages(hwnd)) {
        if (m.message == WM_KEYDOWN) {
            EXPECT_EQ(m.wParam, VK_ESCAPE);
        }
        if (m.message == WM_CHAR) {
            EXPECT_EQ(m.wParam, 0x1B);
        }
    }
}

TEST_F(ScreenTest, TheWindowManagersCloseClosesTheWindow) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    ASSERT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    // Asked to close a window, openbox sends it WM_DELETE_WINDOW. (Its Alt+F4
    // does the same, but its key grab may come late on a loaded machine.)
    std::string id = std::to_string(win16test::NativeWindowId(hwnd));
    ASSERT_TRUE(RunAndPump("wmctrl -i -c " + id, [&] { return !IsWindow(hwnd); }));
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SYSKEYDOWN), 0) << "no key reached the window";
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_CLOSE), 1);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_DESTROY), 1);
}

// Paints, then asks to be painted again, for ever.
LRESULT CALLBACK RepaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The program's own loop looks at X only when it has something to hand out
// or nothing at all: a window that is never done painting must not keep a
// click waiting. (A child process: outside the tests' own mode.)
TEST(MainLoop, AWindowThatPaintsForeverStillHearsAClick) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(10);  // a click never heard fails rather than hangs
        if (!RegisterTestClass("Busy", RepaintingProc)) _exit(11);
        HWND hwnd = CreateWindow("Busy", "Busy", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        if (win16test::ScreenPixel(hwnd, 0, 0) == 0xFFFFFFFFu) _exit(12);
        POINT pt = {30, 40};
        ClientToScreen(hwnd, &pt);
        std::string click = "xdotool mousemove --sync " + std::to_string(pt.x) + " " + std::to_string(pt.y) +
                            " click 1 &";
        if (std::system(click.c_str()) != 0) _exit(13);
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
