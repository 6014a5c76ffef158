// A shown window's pixels live in memory the X server reads itself, where
// the server offers it (MIT-SHM): one segment a window, marked for removal
// from the start, gone with the window. Without the extension there is none,
// and the same pixels reach the screen all the same (the screen tests run on
// such a server too).
#include "testing.h"
#include "win16.h"
#include "support/red_window.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
// Last: Xlib's macros (None, Bool) would spoil what comes before.
#include "support/shared_memory.h"
#include <X11/Xutil.h>

namespace {

struct Segment {
    long size;
    int perms;
    int attached;
};

// The System V segments this process made, as the kernel lists them.
std::vector<Segment> OurSegments() {
    std::vector<Segment> found;
    std::ifstream file("/proc/sysvipc/shm");
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        long key, id, size, creator, last;
        int perms, attached;
        if (!(fields >> key >> id >> std::oct >> perms >> std::dec >> size >> creator >> last >> attached)) continue;
        if (creator == getpid()) found.push_back(Segment{size, perms, attached});
    }
    return found;
}

// The server lets go of a segment when it reads the detach: soon, not at once.
size_t SegmentsOnceSettled(size_t expected) {
    for (int i = 0; i < 200 && OurSegments().size() != expected; ++i) usleep(10000);
    return OurSegments().size();
}
bool NoneLeft() { return SegmentsOnceSettled(0) == 0; }

class SharedMemory : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_NE(RegisterRedClass(), 0);
        ASSERT_TRUE(OurSegments().empty());
    }

    HWND Show(short width, short height) {
        HWND hwnd = CreateWindow("Red", "Shared", WS_OVERLAPPEDWINDOW, 40, 40, width, height, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        return hwnd;
    }

    // Fills a client rectangle through a DC of the window's and shows it.
    void Fill(HWND hwnd, RECT r, COLORREF color) {
        HDC hdc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(hdc, &r, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
        UpdateWindow(hwnd);
    }

    COLORREF OnScreen(HWND hwnd, short x, short y) {
        POINT origin = {0, 0};
        ClientToScreen(hwnd, &origin);
        RECT outer;
        GetWindowRect(hwnd, &outer);
        return win16test::ScreenPixel(hwnd, static_cast<short>(origin.x - outer.left + x),
                                      static_cast<short>(origin.y - outer.top + y));
    }
};

TEST_F(SharedMemory, AShownWindowHasOneSegmentMarkedForRemovalThatGoesWithIt) {
    HWND hwnd = Show(200, 150);
    ASSERT_EQ(OnScreen(hwnd, 5, 5), RGB(255, 0, 0));
    std::vector<Segment> segments = OurSegments();
    if (!ServerReadsOurMemory()) {
        EXPECT_TRUE(segments.empty()) << "where the server cannot read the pixels, no segment";
    } else {
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_GE(segments[0].size, 200L * 150 * 4) << "the whole window";
        EXPECT_NE(segments[0].perms & 01000, 0) << "marked for removal";
        EXPECT_EQ(segments[0].perms & 0777, 0600) << "nobody else's to read";
        EXPECT_EQ(segments[0].attached, 2) << "the program and the server";
    }
    DestroyWindow(hwnd);
    EXPECT_TRUE(NoneLeft());
}

TEST_F(SharedMemory, AResizedWindowShowsItsNewPartsAndKeepsOneSegment) {
    HWND hwnd = Show(200, 150);
    ASSERT_EQ(OnScreen(hwnd, 5, 5), RGB(255, 0, 0));
    size_t before = OurSegments().size();
    SetWindowPos(hwnd, HWND(), 0, 0, 320, 260, SWP_NOMOVE | SWP_NOZORDER);
    win16test::PumpUntilIdle();
    RECT client;
    GetClientRect(hwnd, &client);
    ASSERT_GT(client.right, 250);
    const short w = client.right, h = client.bottom;
    Fill(hwnd, RECT{static_cast<short>(w - 10), static_cast<short>(h - 10), w, h}, RGB(0, 0, 255));
    EXPECT_EQ(OnScreen(hwnd, w - 1, h - 1), RGB(0, 0, 255)) << "the new corner";
    EXPECT_EQ(OnScreen(hwnd, w - 11, h - 11), RGB(255, 0, 0)) << "beside it";
    EXPECT_EQ(SegmentsOnceSettled(before), before) << "the old segment went";
    DestroyWindow(hwnd);
}

TEST_F(SharedMemory, AWindowDestroyedWithAPutInFlightLeavesNothingAndTheNextOneShows) {
    HWND first = Show(200, 150);
    ASSERT_EQ(OnScreen(first, 5, 5), RGB(255, 0, 0));
    // Drawn and put; destroyed before the server's answer is read.
    Fill(first, RECT{0, 0, 50, 50}, RGB(0, 0, 255));
    DestroyWindow(first);
    EXPECT_TRUE(NoneLeft());
    HWND second = Show(180, 120);
    Fill(second, RECT{0, 0, 20, 20}, RGB(0, 128, 0));
    EXPECT_EQ(OnScreen(second, 5, 5), RGB(0, 128, 0));
    EXPECT_EQ(OnScreen(second, 30, 30), RGB(255, 0, 0));
    DestroyWindow(second);
    EXPECT_TRUE(NoneLeft());
}

// The server reads a put when it gets to it; a drawing made before that
// must not show in what was put. (The server is stopped to make sure it is
// not there yet.)
TEST_F(SharedMemory, ADrawingMadeBeforeTheServerReadThePutWaitsForIt) {
    const char* xvfb = std::getenv("HEAPDIAL_XVFB_PID");
    ASSERT_NE(xvfb, nullptr) << "run under tools/with-x";
    pid_t server = static_cast<pid_t>(std::atol(xvfb));
    HWND hwnd = Show(200, 150);
    ASSERT_EQ(OnScreen(hwnd, 5, 5), RGB(255, 0, 0));
    // The server goes on in a moment, whatever waits for it meanwhile.
    pid_t waker = fork();
    if (waker == 0) {
        usleep(300000);
        kill(server, SIGCONT);
        _exit(0);
    }
    ASSERT_EQ(kill(server, SIGSTOP), 0);
    Fill(hwnd, RECT{0, 0, 50, 50}, RGB(0, 0, 255));
    // Drawn, not presented: the put before it must show blue.
    HDC hdc = GetDC(hwnd);
    RECT r = {0, 0, 50, 50};
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(hdc, &r, green);
    DeleteObject(green);
    ReleaseDC(hwnd, hdc);
    int status = 0;
    waitpid(waker, &status, 0);
    kill(server, SIGCONT);
    // Read on a connection of the test's own: the platform's would present
    // the green first.
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    XImage* image = XGetImage(x, win16test::NativeWindowId(hwnd), origin.x - outer.left + 5, origin.y - outer.top + 5, 1,
                              1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    unsigned long shown = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    if (DefaultDepth(x, DefaultScreen(x)) == 24) {
        EXPECT_EQ(shown & 0xFFFFFF, 0x0000FFu) << "blue, as it was put";
    }
    XCloseDisplay(x);
    DestroyWindow(hwnd);
}

// A fresh segment holds what a fresh surface holds (its light grey), not
// the kernel's zeros: a window that paints nothing shows that.
TEST_F(SharedMemory, AWindowThatPaintsNothingShowsTheFreshSurface) {
    ASSERT_TRUE(RegisterTestClass("Bare", PlainProc, 0, NULL_BRUSH));
    HWND hwnd = CreateWindow("Bare", "Bare", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_EQ(OnScreen(hwnd, 5, 5), RGB(192, 192, 192));
    SetWindowPos(hwnd, HWND(), 0, 0, 300, 240, SWP_NOMOVE | SWP_NOZORDER);
    win16test::PumpUntilIdle();
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(OnScreen(hwnd, static_cast<short>(client.right - 2), static_cast<short>(client.bottom - 2)),
              RGB(192, 192, 192));
    DestroyWindow(hwnd);
}

}  // namespace
