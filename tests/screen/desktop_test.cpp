// The window manager's side of our windows, read back with X tools: states,
// activation, size hints, and the connection going away.
#include "testing.h"
#include "win16.h"
#include "support/red_window.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string Id(HWND hwnd) { return std::to_string(win16test::NativeWindowId(hwnd)); }

std::string Property(HWND hwnd, const char* name) { return Run("xprop -id " + Id(hwnd) + " " + name); }

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Pumps the platform until `done` holds or two seconds have passed.
template <class Done>
bool PumpUntil(Done done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    return done();
}

// Our requests were flushed; one round trip on another connection lets the
// server read them before anyone looks.
void RoundTrip() {
    usleep(20000);
    if (Display* display = XOpenDisplay(nullptr)) {
        XSync(display, False);
        XCloseDisplay(display);
    }
}

// Stops the window manager, so that nothing but the program can touch the
// windows' properties, and lets it go on again, whatever the test's outcome.
class ManagerPaused {
public:
    ManagerPaused() : pid_(std::atoi(Run("xprop -root _OPENBOX_PID | sed 's/.*= //'").c_str())) {
        if (pid_ > 0) kill(pid_, SIGSTOP);
    }
    ~ManagerPaused() { Resume(); }
    bool Paused() const { return pid_ > 0; }
    void Resume() {
        if (pid_ > 0) kill(pid_, SIGCONT);
        pid_ = 0;
    }

private:
    int pid_;
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        WNDCLASS wc = {};
        wc.lpfnWndProc = RedWindowProc;
        wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
        wc.lpszClassName = "Red";
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // A shown window that the window manager has mapped.
    HWND Shown(short x = 40, short y = 40) {
        HWND hwnd = CreateWindow("Red", "Desktop", WS_OVERLAPPEDWINDOW, x, y, 200, 150, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        EXPECT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
        return hwnd;
    }
};

TEST_F(DesktopTest, AlwaysOnTopAsksTheManagerAndKeepsTheStatesItSet) {
    HWND hwnd = Shown();
    // openbox keeps no sticky state; skipping the pager is one of its own.
    ASSERT_EQ(std::system(("wmctrl -i -r " + Id(hwnd) + " -b add,skip_pager").c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return Has(Property(hwnd, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_PAGER"); }));

    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    for (HWND band : {HWND_TOPMOST, HWND_NOTOPMOST}) {
        bool above = band == HWND_TOPMOST;
        SCOPED_TRACE(above ? "topmost" : "not topmost");
        {
            // While the manager is stopped the property is what the program left.
            ManagerPaused paused;
            ASSERT_TRUE(paused.Paused());
            SetWindowPos(hwnd, band, 0, 0, 0, 0, flags);
            win16test::PumpUntilIdle();
            RoundTrip();
            std::string state = Property(hwnd, "_NET_WM_STATE");
            EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_PAGER")) << state;
            EXPECT_EQ(Has(state, "_NET_WM_STATE_ABOVE"), !above) << "only the manager changes it: " << state;
        }
        EXPECT_TRUE(PumpUntil([&] { return Has(Property(hwnd, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE") == above; }));
        EXPECT_TRUE(Has(Property(hwnd, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_PAGER"));
    }
}

TEST_F(DesktopTest, RaisingAMinimisedWindowLeavesItMinimised) {
    HWND hwnd = Shown();
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return Has(Property(hwnd, "WM_STATE"), "Iconic"); }));
    BringWindowToTop(hwnd);
    win16test::PumpUntilIdle();
    RoundTrip();
    // The manager answers requests in order: once it has answered a later
    // one, it has seen whatever BringWindowToTop asked.
    ASSERT_EQ(std::system(("wmctrl -i -r " + Id(hwnd) + " -b add,skip_pager").c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return Has(Property(hwnd, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_PAGER"); }));
    EXPECT_TRUE(Has(Property(hwnd, "WM_STATE"), "Iconic"));
    EXPECT_TRUE(IsIconic(hwnd));
}

// What a window procedure of a child process heard, written to a pipe.
int heard = -1;

LRESULT CALLBACK SessionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYENDSESSION && write(heard, "Q", 1) < 0) _exit(10);
    if (msg == WM_ENDSESSION && write(heard, wParam ? "E" : "e", 1) < 0) _exit(10);
    return RedWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(DesktopTest, LosingTheXConnectionEndsTheSession) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        heard = fds[1];
        WNDCLASS wc = {};
        wc.lpfnWndProc = SessionProc;
        wc.lpszClassName = "Session";
        if (!RegisterClass(&wc)) _exit(11);
        HWND hwnd = CreateWindow("Session", "Session", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        // The main loop has begun: start-up is over.
        MSG msg;
        PostMessage(hwnd, WM_USER, 0, 0);
        if (!GetMessage(&msg, HWND(), 0, 0)) _exit(12);
        // Another client has the server drop our connection.
        Display* other = XOpenDisplay(nullptr);
        if (!other) _exit(13);
        XKillClient(other, win16test::NativeWindowId(hwnd));
        XSync(other, False);
        XCloseDisplay(other);
        for (int i = 0; i < 200; ++i) {
            PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
            usleep(10000);
        }
        _exit(14);  // the session never ended
    }
    close(fds[1]);
    std::string messages;
    char c;
    while (read(fds[0], &c, 1) == 1) messages += c;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(messages, "QE");
}

}  // namespace
