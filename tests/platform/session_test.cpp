// Leaving the session: a signal becomes WM_QUERYENDSESSION then WM_ENDSESSION
// for every top-level window, from the message loop, and the process ends.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "user/session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <cerrno>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int heard = -1;
bool loopInHandler = false;  // the handlers run a message loop of their own

void Note(const char* what) {
    if (write(heard, what, 1) < 0) _exit(10);
}

LRESULT CALLBACK SessionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYENDSESSION) Note("Q");
    if (msg == WM_ENDSESSION) Note(wParam ? "E" : "e");
    if ((msg == WM_QUERYENDSESSION || msg == WM_ENDSESSION) && loopInHandler) {
        MSG queued;
        while (PeekMessage(&queued, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&queued);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

enum class Loop { Peek, Get, GetWaiting };

struct Case {
    const char* name;
    int sig;
    Loop loop;
    int exitCode;
    bool handlerLoops;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SessionEndTest : public ::testing::TestWithParam<Case> {};

// In a child process, two top-level windows and a loop; the signal comes from
// the child itself, or from the parent while the child waits for events.
// Returns what the windows heard, "K" marking the return from kill().
std::string RunChild(const Case& c, int* status) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    int ready[2];
    if (pipe(ready) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        close(ready[0]);
        alarm(10);  // a loop that never hears of it fails rather than hangs
        heard = fds[1];
        loopInHandler = c.handlerLoops;
        if (c.loop != Loop::GetWaiting) win16test::UseManualClock();
        win16::CatchSessionEnd();
        WNDCLASS wc = {};
        wc.lpfnWndProc = SessionProc;
        wc.lpszClassName = "Session";
        if (!RegisterClass(&wc)) _exit(11);
        for (const char* title : {"one", "two"})
            CreateWindow("Session", title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(),
                         nullptr);
        MSG msg;
        if (c.loop == Loop::GetWaiting) {
            if (write(ready[1], "r", 1) < 0) _exit(10);
            while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
            _exit(14);
        }
        kill(getpid(), c.sig);
        Note("K");
        if (c.loop == Loop::Get) GetMessage(&msg, HWND(), 0, 0);
        else PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
        _exit(14);  // the session never ended
    }
    close(fds[1]);
    close(ready[1]);
    if (c.loop == Loop::GetWaiting) {
        char r;
        if (read(ready[0], &r, 1) == 1) {
            usleep(200000);  // into the wait
            kill(child, c.sig);
        }
    }
    close(ready[0]);
    std::string messages;
    char ch;
    while (read(fds[0], &ch, 1) == 1) messages += ch;
    close(fds[0]);
    waitpid(child, status, 0);
    return messages;
}

TEST_P(SessionEndTest, EveryWindowHearsItFromTheLoopThenTheProcessEnds) {
    const Case& c = GetParam();
    int status = 0;
    std::string messages = RunChild(c, &status);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_EQ(messages, c.loop == Loop::GetWaiting ? "QQEE" : "KQQEE");
}

// Start-up is over once the program's main loop asks for a message. A handler
// that runs a loop (a message box, say) hears of the end once, not again.
INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         ::testing::Values(Case{"TermInMainLoop", SIGTERM, Loop::Get, 0, false},
                                           Case{"HangUpDuringStartUp", SIGHUP, Loop::Peek, 1, false},
                                           Case{"InterruptWhileWaiting", SIGINT, Loop::GetWaiting, 0, false},
                                           Case{"TermWithHandlersThatRunALoop", SIGTERM, Loop::Get, 0, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The server can go between Xlib's look at the socket and its write: the
// write must fail rather than end the process by SIGPIPE.
TEST(SessionEndTest, AWriteToAServerThatHasGoneFailsInsteadOfEndingTheProcess) {
    pid_t child = fork();
    if (child == 0) {
        alarm(10);
        WNDCLASS wc = {};
        wc.lpfnWndProc = SessionProc;
        wc.lpszClassName = "Session";
        if (!RegisterClass(&wc)) _exit(11);
        HWND hwnd = CreateWindow("Session", "one", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);  // the display is open
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) _exit(12);
        close(pair[1]);
        _exit(write(pair[0], "x", 1) < 0 && errno == EPIPE ? 0 : 13);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// True once the process has ended (a zombie, or reaped).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field, name, state;
    return !(stat >> field >> name >> state) || state == "Z";
}

// Takes the test's X server away, so it comes last. The server gone before
// the loop shows what was drawn: showing it finds the connection lost, and
// the session ends as for any lost connection, not as a start-up without a
// display.
TEST(SessionEndTest, TheServerGoneBeforeADrawingIsShownEndsTheSession) {
    const char* server = std::getenv("HEAPDIAL_XVFB_PID");
    ASSERT_TRUE(server && *server) << "run under tools/with-x";
    pid_t xvfb = static_cast<pid_t>(std::atoi(server));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        alarm(10);
        heard = fds[1];
        win16::CatchSessionEnd();
        if (!RegisterTestClass("Session", SessionProc, 0, WHITE_BRUSH)) _exit(11);
        HWND hwnd = CreateWindow("Session", "one", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        win16test::ScreenPixel(hwnd, 5, 5);  // on the screen
        MSG msg;
        PostMessage(hwnd, WM_USER, 0, 0);
        if (!GetMessage(&msg, HWND(), 0, 0)) _exit(12);  // the main loop has begun
        kill(xvfb, SIGKILL);
        for (int i = 0; i < 500 && !Ended(xvfb); ++i) usleep(10000);
        Note("K");
        HDC hdc = GetDC(hwnd);
        RECT all = {0, 0, 300, 300};
        FillRect(hdc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        ReleaseDC(hwnd, hdc);
        while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
        _exit(14);
    }
    close(fds[1]);
    std::string messages;
    char ch;
    while (read(fds[0], &ch, 1) == 1) messages += ch;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(messages, "KQE");
}

}  // namespace
