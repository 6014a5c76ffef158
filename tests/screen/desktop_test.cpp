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
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Output(const std::string& command) {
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

std::string Property(HWND hwnd, const char* name) { return Output("xprop -id " + Id(hwnd) + " " + name); }

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Pumps the platform until `done` holds or ten seconds have passed: a
// loaded machine's window manager answers late.
template <class Done>
bool PumpUntil(Done done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    return done();
}

// Pumps for a while, so that whatever was still coming has come.
void Settle() {
    for (int i = 0; i < 15; ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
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
    ManagerPaused() : pid_(std::atoi(Output("xprop -root _OPENBOX_PID | sed 's/.*= //'").c_str())) {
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
        ASSERT_NE(RegisterRedClass(), 0);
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
}

// Tests named EveryManager run under mutter as well as openbox.
using EveryManager = DesktopTest;

// Minimised and restored by the program, under a manager that unmaps a
// minimised window (openbox) and one that keeps it mapped (GNOME's): the
// manager's WM_STATE and the platform agree.
TEST_F(EveryManager, TheProgramMinimisesAndRestoresItsWindow) {
    HWND hwnd = Shown();
    for (short command : {SW_MINIMIZE, SW_RESTORE, SW_SHOWMINNOACTIVE, SW_SHOWNORMAL}) {
        bool iconic = command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
        SCOPED_TRACE(command);
        ShowWindow(hwnd, command);
        EXPECT_EQ(IsIconic(hwnd) != FALSE, iconic);
        EXPECT_TRUE(PumpUntil([&] { return Has(Property(hwnd, "WM_STATE"), iconic ? "Iconic" : "Normal"); }))
            << Property(hwnd, "WM_STATE");
        Settle();
        EXPECT_EQ(IsIconic(hwnd) != FALSE, iconic);
        EXPECT_TRUE(Has(Property(hwnd, "WM_STATE"), iconic ? "Iconic" : "Normal"));
    }
}

// Minimised and restored by the desktop, as a task bar does it: the record
// follows WM_STATE at once, even after the program asked for a minimise and
// a restore one right after the other, which a manager may answer both, or
// (GNOME's) neither.
TEST_F(EveryManager, TheRecordFollowsTheDesktopsMinimiseAndRestore) {
    HWND hwnd = Shown();
    win16test::FollowDesktopStates();
    ShowWindow(hwnd, SW_MINIMIZE);
    ShowWindow(hwnd, SW_RESTORE);
    win16test::PumpUntilIdle();
    RoundTrip();
    // The manager answers requests in order: once it has answered a later
    // one, it has done what these two asked.
    ASSERT_EQ(std::system(("wmctrl -i -r " + Id(hwnd) + " -b add,skip_pager").c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return Has(Property(hwnd, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_PAGER"); }));
    Settle();
    EXPECT_TRUE(Has(Property(hwnd, "WM_STATE"), "Normal"));
    EXPECT_FALSE(IsIconic(hwnd));

    ASSERT_EQ(std::system(("xdotool windowminimize " + Id(hwnd)).c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; })) << Property(hwnd, "WM_STATE");
    ASSERT_EQ(std::system(("xdotool windowactivate " + Id(hwnd)).c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(hwnd) == FALSE; })) << Property(hwnd, "WM_STATE");
}

// A place the program chose is the program's (PPosition); a default place
// (CW_USEDEFAULT) is the manager's to choose, and the platform knows where it
// is once the window is shown.
TEST_F(DesktopTest, HintsTellWhoChoseThePlaceAndTheSmallestSize) {
    HWND chosen = Shown(60, 70);
    // A size the program sets later changes nothing of it.
    MoveWindow(chosen, 60, 70, 300, 200, TRUE);
    win16test::PumpUntilIdle();
    HWND defaulted = CreateWindow("Red", "Default", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 200, 150, HWND(),
                                  HMENU(), HINSTANCE(), nullptr);
    ShowWindow(defaulted, SW_SHOWNORMAL);
    RECT placed;
    GetWindowRect(defaulted, &placed);
    struct Row {
        HWND hwnd;
        bool programPlace;
        RECT at;
    } rows[] = {{chosen, true, {60, 70, 360, 270}}, {defaulted, false, placed}};
    for (const Row& row : rows) {
        std::string hints = Property(row.hwnd, "WM_NORMAL_HINTS");
        SCOPED_TRACE(hints);
        EXPECT_EQ(Has(hints, "program specified location"), row.programPlace);
        EXPECT_FALSE(Has(hints, "user specified location"));
        EXPECT_TRUE(Has(hints, "program specified minimum size: 100 by 100"));
        EXPECT_FALSE(Has(hints, "maximum size"));
        // The record is where the X window is.
        std::string geometry = Output("xwininfo -id " + Id(row.hwnd));
        EXPECT_TRUE(Has(geometry, ("Absolute upper-left X:  " + std::to_string(row.at.left) + "\n").c_str()))
            << geometry;
        EXPECT_TRUE(Has(geometry, ("Absolute upper-left Y:  " + std::to_string(row.at.top) + "\n").c_str()));
    }
    RECT first;
    GetWindowRect(chosen, &first);
    EXPECT_FALSE(placed.left == first.left && placed.top == first.top) << "the manager placed it anew";
}

// ---- Activation and the X server's focus ---------------------------------

bool XFocusOn(HWND hwnd) { return std::atol(Output("xdotool getwindowfocus").c_str()) == std::atol(Id(hwnd).c_str()); }

// Another client moves the focus, as the window manager does for the user;
// to no window of ours when hwnd is NULL.
void FocusFromOutside(HWND hwnd) {
    if (Display* other = XOpenDisplay(nullptr)) {
        XSetInputFocus(other, hwnd ? win16test::NativeWindowId(hwnd) : PointerRoot, RevertToPointerRoot,
                       CurrentTime);
        XSync(other, False);
        XCloseDisplay(other);
    }
}

int Activations(HWND hwnd) {
    int n = 0;
    for (const MSG& m : win16test::Messages(hwnd))
        if (m.message == WM_ACTIVATE && m.wParam != WA_INACTIVE) ++n;
    return n;
}

class FocusTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        a = Shown(20, 20);
        b = Shown(260, 20);
        c = Shown(500, 20);
        win16test::FollowDesktopFocus();
        ASSERT_TRUE(PumpUntil([&] { return XFocusOn(c) && win16test::ActiveWindow() == c; }));
        Settle();
        win16test::ClearMessages();
    }

    HWND a, b, c;
};

TEST_F(FocusTest, AFocusChangeMadeBeforeARequestIsStaleHoweverLateItIsRead) {
    FocusFromOutside(a);  // not read yet
    SetActiveWindow(b);
    win16test::MoveClock(5000);  // a busy program
    ASSERT_TRUE(PumpUntil([&] { return XFocusOn(b); }));
    Settle();
    EXPECT_EQ(win16test::ActiveWindow(), b);
    EXPECT_EQ(Activations(a), 0);
}

TEST_F(FocusTest, TheAnswerToAnOvertakenRequestDoesNotUndoTheLatest) {
    SetActiveWindow(a);
    SetActiveWindow(b);
    win16test::MoveClock(5000);
    ASSERT_TRUE(PumpUntil([&] { return XFocusOn(b); }));
    Settle();
    EXPECT_EQ(win16test::ActiveWindow(), b);
    EXPECT_EQ(Activations(a), 1) << "only the program's own";
}

TEST_F(FocusTest, ARequestNeverAnsweredHoldsNothingUp) {
    ManagerPaused paused;  // asked, the manager never answers
    ASSERT_TRUE(paused.Paused());
    SetActiveWindow(a);
    win16test::PumpUntilIdle();
    // Reading the screen is a round trip on the program's own connection:
    // the server has the request before the focus moves.
    win16test::ScreenPixel(a, 0, 0);
    FocusFromOutside(b);
    EXPECT_TRUE(PumpUntil([&] { return win16test::ActiveWindow() == b; }));
}

// The focus given to a child of an inactive window activates its window on
// the desktop too.
TEST_F(FocusTest, FocusOnAChildOfAnInactiveWindowActivatesItOnTheDesktop) {
    HWND child = CreateWindow("Red", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 30, a, HMENU(1), HINSTANCE(), nullptr);
    ASSERT_NE((WORD)child, 0);
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_TRUE(PumpUntil([&] { return XFocusOn(a); })) << "the manager was asked for it";
    Settle();
    EXPECT_EQ(win16test::ActiveWindow(), a);
}

TEST_F(FocusTest, ActivatingTheWindowThatHasTheFocusWaitsForNoAnswer) {
    // Stopped, the manager neither answers nor hands the focus back when it
    // goes to no window.
    ManagerPaused paused;
    ASSERT_TRUE(paused.Paused());
    FocusFromOutside(a);  // as a click does under the manager
    SetActiveWindow(a);
    ASSERT_TRUE(PumpUntil([&] { return XFocusOn(a); }));
    Settle();
    FocusFromOutside(HWND());  // another program's window
    EXPECT_TRUE(PumpUntil([&] { return win16test::ActiveWindow() == HWND(); }));
}

// The window's size as the X server has it.
std::pair<int, int> XSize(HWND hwnd) {
    std::string info = Output("xwininfo -id " + Id(hwnd));
    auto field = [&](const char* name) {
        size_t at = info.find(name);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(name));
    };
    return {field("Width: "), field("Height: ")};
}

enum class Imposer { OpenboxDrag, ClientWithoutManager };

class MinimumSizeTest : public DesktopTest, public ::testing::WithParamInterface<Imposer> {};

TEST_P(MinimumSizeTest, ASizeFromOutsideNeverTakesTheWindowBelowItsMinimum) {
    HWND hwnd = Shown(100, 100);
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    const int frameW = (outer.right - outer.left) - client.right, frameH = (outer.bottom - outer.top) - client.bottom;
    win16test::ClearMessages();
    if (GetParam() == Imposer::OpenboxDrag) {
        // Alt and the right button size the window from the nearest corner.
        std::string from = std::to_string(outer.right - 10) + " " + std::to_string(outer.bottom - 10);
        ASSERT_EQ(std::system(("xdotool mousemove --sync " + from +
                               " keydown alt mousedown 3 sleep 0.1 mousemove_relative --sync -- -60 -40 sleep 0.1"
                               " mousemove_relative --sync -- -100 -80 sleep 0.1 mouseup 3 keyup alt")
                                  .c_str()),
                  0);
    } else {
        // With no manager, any client may size the window.
        kill(std::atoi(Output("xprop -root _OPENBOX_PID | sed 's/.*= //'").c_str()), SIGTERM);
        // The leaving manager hands the window back to the root.
        ASSERT_TRUE(PumpUntil([&] { return Has(Output("xwininfo -tree -id " + Id(hwnd)), "(the root window)"); }));
        Display* other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        XResizeWindow(other, win16test::NativeWindowId(hwnd), 50, 40);
        XCloseDisplay(other);
    }
    ASSERT_TRUE(PumpUntil([&] { return win16test::MessageCount(hwnd, WM_SIZE) > 0; })) << "the size changed";
    Settle();
    for (const MSG& m : win16test::Messages(hwnd)) {
        if (m.message != WM_SIZE) continue;
        EXPECT_GE(LOWORD(m.lParam) + frameW, 100);
        EXPECT_GE(HIWORD(m.lParam) + frameH, 100);
    }
    GetWindowRect(hwnd, &outer);
    EXPECT_GE(outer.right - outer.left, 100);
    EXPECT_GE(outer.bottom - outer.top, 100);
    std::pair<int, int> x = XSize(hwnd);
    EXPECT_EQ(x.first, outer.right - outer.left) << "the X window follows the record";
    EXPECT_EQ(x.second, outer.bottom - outer.top);
}

INSTANTIATE_TEST_SUITE_P(Desktop, MinimumSizeTest,
                         ::testing::Values(Imposer::OpenboxDrag, Imposer::ClientWithoutManager),
                         [](const ::testing::TestParamInfo<Imposer>& info) {
                             return info.param == Imposer::OpenboxDrag ? "OpenboxDrag" : "ClientWithoutManager";
                         });

// The manager frames the window; the notices X sends from inside the frame
// give places in it, which are no move of the window.
TEST_F(DesktopTest, ASizeFromOutsideKeepsTheWindowWhereItIs) {
    HWND hwnd = Shown(100, 100);
    std::string tree = Output("xwininfo -tree -id " + Id(hwnd));
    std::string parent = tree.substr(tree.find("Parent window id:"));
    ASSERT_FALSE(Has(parent.substr(0, parent.find('\n')), "(the root window)")) << "framed: " << tree;
    RECT before;
    GetWindowRect(hwnd, &before);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    win16test::ClearMessages();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XResizeWindow(other, win16test::NativeWindowId(hwnd), 260, 190);
    XCloseDisplay(other);
    ASSERT_TRUE(PumpUntil([&] { return win16test::MessageCount(hwnd, WM_SIZE) > 0; })) << "the size changed";
    Settle();
    RECT after;
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.right - after.left, 260);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    for (const MSG& m : win16test::Messages(hwnd)) {
        if (m.message != WM_MOVE) continue;
        EXPECT_EQ(static_cast<short>(LOWORD(m.lParam)), origin.x) << "no move on the way";
        EXPECT_EQ(static_cast<short>(HIWORD(m.lParam)), origin.y);
    }
}

// What the manager says of a window, as it says it: a synthetic notice.
void Notify(HWND hwnd, int x, int y, int width, int height) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent ev = {};
    ev.xconfigure.type = ConfigureNotify;
    ev.xconfigure.event = ev.xconfigure.window = win16test::NativeWindowId(hwnd);
    ev.xconfigure.x = x;
    ev.xconfigure.y = y;
    ev.xconfigure.width = width;
    ev.xconfigure.height = height;
    XSendEvent(other, ev.xconfigure.window, False, StructureNotifyMask, &ev);
    XSync(other, False);
    XCloseDisplay(other);
}

// A manager answers each move in its own time: a late answer to an earlier
// move is no move of its own and must not undo a later one, while a place
// nobody asked for is the manager's and is taken.
TEST_F(DesktopTest, LateAnswersToEarlierMovesLeaveTheLatestWhileTheManagersOwnPlaceIsTaken) {
    HWND hwnd = Shown(100, 100);
    Settle();
    ManagerPaused paused;
    ASSERT_TRUE(paused.Paused());
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(hwnd, HWND(), 150, 120, 0, 0, flags);
    SetWindowPos(hwnd, HWND(), 200, 160, 0, 0, flags);
    win16test::PumpUntilIdle();
    RECT rect;
    GetWindowRect(hwnd, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;

    // Told twice, as GNOME's manager does (the server's notice and its own).
    Notify(hwnd, 150, 120, width, height);
    Notify(hwnd, 150, 120, width, height);
    Settle();
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 160);

    Notify(hwnd, 300, 250, width, height);
    ASSERT_TRUE(PumpUntil([&] {
        GetWindowRect(hwnd, &rect);
        return rect.left == 300;
    }));
    EXPECT_EQ(rect.top, 250);
    EXPECT_EQ(rect.right - rect.left, width);
}

// What a window procedure of a child process heard, written to a pipe.
int heard = -1;

LRESULT CALLBACK SessionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYENDSESSION && write(heard, "Q", 1) < 0) _exit(10);
    if (msg == WM_ENDSESSION && write(heard, wParam ? "E" : "e", 1) < 0) _exit(10);
    return RedWindowProc(hwnd, msg, wParam, lParam);
}

// Outside the test mode: the child waits for events as the program does.
TEST(SessionEnd, LosingTheXConnectionEndsTheSession) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        alarm(10);  // a loop that never hears of it fails rather than hangs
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
        while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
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
