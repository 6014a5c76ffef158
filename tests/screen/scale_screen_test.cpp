// On a high-density screen every pixel reaches X as a square of the scale
// factor, and what X reports comes back in the program's own pixels. Each
// test sets the server's resources (as xrdb would) before the platform
// connects, and reads X back over a connection of its own.
#include "testing.h"
#include "support/test_class.h"
#include "support/xprop.h"
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

const COLORREF kDot = RGB(0, 0, 255);

// Red, with one blue pixel at (10, 10) of the client area; 100 x 100 at least.
LRESULT CALLBACK DotProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) {
        LPMINMAXINFO info = LPARAM_FARPTR(LPMINMAXINFO, lParam);
        info->ptMinTrackSize.x = 100;
        info->ptMinTrackSize.y = 100;
        return 0;
    }
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &r, red);
        DeleteObject(red);
        SetPixel(hdc, 10, 10, kDot);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class XServer {
public:
    XServer() : display_(XOpenDisplay(nullptr)) {}
    ~XServer() {
        if (display_) XCloseDisplay(display_);
    }
    Display* operator*() const { return display_; }

    // What xrdb would leave on the root window.
    void SetResources(const char* text) {
        XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
        XSync(display_, False);
    }

    // The window's place on the root and its size, in X's pixels.
    RECT Geometry(unsigned long xid) {
        ::Window root, child;
        int x, y, rootX = 0, rootY = 0;
        unsigned width = 0, height = 0, border, depth;
        RECT r = {0, 0, 0, 0};
        if (!XGetGeometry(display_, xid, &root, &x, &y, &width, &height, &border, &depth)) return r;
        XTranslateCoordinates(display_, xid, root, 0, 0, &rootX, &rootY, &child);
        r = {static_cast<short>(rootX), static_cast<short>(rootY), static_cast<short>(rootX + width),
             static_cast<short>(rootY + height)};
        return r;
    }

    // What X shows at (x, y) of the window, as 0x00RRGGBB.
    unsigned long Pixel(unsigned long xid, int x, int y) {
        XImage* image = XGetImage(display_, xid, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0xFFFFFFFFul;
        unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return value & 0xFFFFFF;
    }

    // A column of the window's pixels on X, height long from the top.
    std::vector<unsigned long> Column(unsigned long xid, int x, int height) {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display_, xid, x, 0, 1, static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return pixels;
        for (int y = 0; y < height; ++y) pixels.push_back(XGetPixel(image, 0, y) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    // The size hints the window manager reads.
    XSizeHints Hints(unsigned long xid) {
        XSizeHints hints = {};
        long supplied = 0;
        XGetWMNormalHints(display_, xid, &hints, &supplied);
        return hints;
    }

    // The open menu: the one mapped override-redirect window on the root.
    unsigned long Popup() {
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        unsigned long found = 0;
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display_, children[i], &a) && a.override_redirect && a.map_state == IsViewable)
                found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

private:
    Display* display_;
};

unsigned long Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A window of the procedure's own class at (40, 40), on the screen.
HWND ShowWindowOf(WNDPROC proc, HMENU bar, short width, short height) {
    win16test::UseManualClock();
    EXPECT_TRUE(RegisterTestClass("Scaled", proc));
    HWND hwnd = CreateWindow("Scaled", "Scaled", WS_OVERLAPPEDWINDOW, 40, 40, width, height, HWND(), bar,
                             HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    return hwnd;
}

HWND ShowDotWindow() { return ShowWindowOf(DotProc, HMENU(), 200, 150); }

std::string At(long x, long y) { return std::to_string(x) + " " + std::to_string(y); }

void PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
}

struct FactorCase {
    const char* name;
    const char* variable;
    const char* resources;
    int factor;
};

void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class ScaleFactor : public ::testing::TestWithParam<FactorCase> {};

// The X window is the Win16 window times the factor, where the program put
// it, and so are the hints the window manager places it by; the screen the
// program sees is X's divided by the factor.
TEST_P(ScaleFactor, TheXWindowAndTheScreenFollowTheFactor) {
    const FactorCase& c = GetParam();
    XServer x;
    ASSERT_TRUE(*x);
    x.SetResources(c.resources);
    if (c.variable) setenv("HEAPDIAL_SCALE", c.variable, 1);
    else unsetenv("HEAPDIAL_SCALE");
    HWND hwnd = ShowDotWindow();
    RECT win;
    GetWindowRect(hwnd, &win);
    EXPECT_EQ(win.left, 40) << "the program's place";
    EXPECT_EQ(win.top, 40);
    RECT native = x.Geometry(win16test::NativeWindowId(hwnd));
    EXPECT_EQ(native.right - native.left, c.factor * (win.right - win.left));
    EXPECT_EQ(native.bottom - native.top, c.factor * (win.bottom - win.top));
    EXPECT_EQ(native.left, c.factor * win.left);
    EXPECT_EQ(native.top, c.factor * win.top);
    XSizeHints hints = x.Hints(win16test::NativeWindowId(hwnd));
    EXPECT_EQ(hints.x, c.factor * 40);
    EXPECT_EQ(hints.y, c.factor * 40);
    EXPECT_EQ(hints.min_width, c.factor * 100);
    EXPECT_EQ(hints.min_height, c.factor * 100);
    // Down the middle, every row of the surface: the first and last X rows
    // of each square are that row's pixel.
    short middle = static_cast<short>((win.right - win.left) / 2), height = static_cast<short>(win.bottom - win.top);
    std::vector<unsigned long> column = x.Column(win16test::NativeWindowId(hwnd), c.factor * middle, c.factor * height);
    ASSERT_EQ(column.size(), static_cast<size_t>(c.factor * height));
    for (short row = 0; row < height; ++row) {
        unsigned long surface = Rgb(win16test::WindowPixel(hwnd, middle, row));
        EXPECT_EQ(column[c.factor * row], surface) << "row " << row;
        EXPECT_EQ(column[c.factor * row + c.factor - 1], surface) << "row " << row;
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), DisplayWidth(*x, DefaultScreen(*x)) / c.factor);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), DisplayHeight(*x, DefaultScreen(*x)) / c.factor);
}

INSTANTIATE_TEST_SUITE_P(Settings, ScaleFactor,
                         ::testing::Values(FactorCase{"NoSetting", nullptr, "", 1},
                                           FactorCase{"Dpi144", nullptr, "Xft.dpi:\t144\n", 1},
                                           // Factor 3 or 2 would leave less than 640 x 480 of 1024 x 768.
                                           FactorCase{"Dpi288", nullptr, "Xft.dpi:\t288\n", 1},
                                           FactorCase{"Variable2", "2", "", 2},
                                           FactorCase{"Variable1OverDpi192", "1", "Xft.dpi:\t192\n", 1},
                                           FactorCase{"GarbageVariableDpi192", "abc", "Xft.dpi:\t192\n", 1},
                                           FactorCase{"Variable3OverDpi288", "3", "Xft.dpi:\t288\n", 3}),
                         [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

class Scaled : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(*x_);
        // Xft.dpi would not double the test's 1024 x 768 screen.
        setenv("HEAPDIAL_SCALE", "2", 1);
        x_.SetResources("");
    }

    // Where the dot of a ShowDotWindow is, relative to the window's corner.
    static POINT DotInWindow(HWND hwnd) {
        RECT win;
        GetWindowRect(hwnd, &win);
        POINT dot = {10, 10};
        ClientToScreen(hwnd, &dot);
        return {static_cast<short>(dot.x - win.left), static_cast<short>(dot.y - win.top)};
    }

    // The four X pixels of the dot are blue, the ring around them red.
    void ExpectDotSquare(HWND hwnd) {
        POINT dot = DotInWindow(hwnd);
        unsigned long xid = win16test::NativeWindowId(hwnd);
        for (int row = -1; row <= 2; ++row)
            for (int col = -1; col <= 2; ++col) {
                bool inside = row >= 0 && row <= 1 && col >= 0 && col <= 1;
                EXPECT_EQ(x_.Pixel(xid, 2 * dot.x + col, 2 * dot.y + row), Rgb(inside ? kDot : RGB(255, 0, 0)))
                    << "at " << col << ", " << row << " of the dot's square";
            }
    }

    XServer x_;
};

TEST_F(Scaled, APixelIsATwoByTwoSquareOnX) {
    HWND hwnd = ShowDotWindow();
    POINT dot = DotInWindow(hwnd);
    ASSERT_EQ(win16test::ScreenPixel(hwnd, static_cast<short>(dot.x), static_cast<short>(dot.y)), kDot)
        << "read at the scaled place";
    ExpectDotSquare(hwnd);
}

// An expose that ends inside a pixel's square puts back the whole pixel.
TEST_F(Scaled, AnExposeAtOddXPixelsPutsBackEveryPixelItTouches) {
    HWND hwnd = ShowDotWindow();
    POINT dot = DotInWindow(hwnd);
    ASSERT_EQ(win16test::ScreenPixel(hwnd, static_cast<short>(dot.x), static_cast<short>(dot.y)), kDot);
    RECT native = x_.Geometry(win16test::NativeWindowId(hwnd));
    // A white 2 x 2 window of the test's own over the dot's square and the
    // ring to its upper left: half of the dot's pixel and a quarter of one.
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(*x_, DefaultScreen(*x_));
    ::Window cover = XCreateWindow(*x_, DefaultRootWindow(*x_), native.left + 2 * dot.x - 1,
                                   native.top + 2 * dot.y - 1, 2, 2, 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(*x_, cover);
    XSync(*x_, False);
    auto covered = [&] {
        return x_.Pixel(DefaultRootWindow(*x_), native.left + 2 * dot.x, native.top + 2 * dot.y) == 0xFFFFFF;
    };
    for (int i = 0; i < 100 && !covered(); ++i) usleep(10000);
    ASSERT_TRUE(covered());
    XDestroyWindow(*x_, cover);
    XSync(*x_, False);
    win16test::ScreenPixel(hwnd, 0, 0);  // takes in the expose
    ExpectDotSquare(hwnd);
}

TEST_F(Scaled, AClickAtTwiceThePlaceArrivesAtThePlace) {
    HWND hwnd = ShowDotWindow();
    POINT pt = {30, 40};
    ClientToScreen(hwnd, &pt);
    // Both X pixels of a surface pixel's square are that pixel.
    for (int offset : {0, 1}) {
        win16test::ClearMessages();
        win16test::MoveClock(1000);  // not a double click
        std::string click = "xdotool mousemove --sync " + At(2 * pt.x + offset, 2 * pt.y + offset) + " click 1";
        ASSERT_EQ(std::system(click.c_str()), 0);
        PumpUntil([&] { return win16test::MessageCount(hwnd, WM_LBUTTONUP) == 1; });
        MSG down = {}, move = {};
        for (const MSG& m : win16test::Messages(hwnd)) {
            if (m.message == WM_LBUTTONDOWN) down = m;
            if (m.message == WM_MOUSEMOVE && !down.message) move = m;
        }
        ASSERT_EQ(down.message, WM_LBUTTONDOWN) << "offset " << offset;
        EXPECT_EQ(LOWORD(down.lParam), 30) << "offset " << offset;
        EXPECT_EQ(HIWORD(down.lParam), 40) << "offset " << offset;
        ASSERT_EQ(move.message, WM_MOUSEMOVE) << "offset " << offset;
        EXPECT_EQ(LOWORD(move.lParam), 30) << "offset " << offset;
        EXPECT_EQ(HIWORD(move.lParam), 40) << "offset " << offset;
    }
}

TEST_F(Scaled, AMenuOpensAtTheScaledPlaceAndTakesAClick) {
    HWND hwnd = ShowWindowOf(PlainProc, LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU)), 300, 200);
    RECT r;
    GetWindowRect(hwnd, &r);

    bool opened = false;
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open;
        ASSERT_TRUE(win16test::OpenMenuNow(&open));
        opened = true;
        short w = static_cast<short>(open.rect.right - open.rect.left);
        short h = static_cast<short>(open.rect.bottom - open.rect.top);
        unsigned long popup = x_.Popup();
        ASSERT_NE(popup, 0ul);
        RECT native = x_.Geometry(popup);
        EXPECT_EQ(native.left, 2 * open.rect.left);
        EXPECT_EQ(native.top, 2 * open.rect.top);
        EXPECT_EQ(native.right - native.left, 2 * w);
        EXPECT_EQ(native.bottom - native.top, 2 * h);
        // The shape that cuts the shadow's corners covers the whole scaled popup.
        Bool boundingShaped = False, clipShaped = False;
        int bx = 0, by = 0, cx, cy;
        unsigned bw = 0, bh = 0, cw, ch;
        ASSERT_TRUE(
            XShapeQueryExtents(*x_, popup, &boundingShaped, &bx, &by, &bw, &bh, &clipShaped, &cx, &cy, &cw, &ch));
        EXPECT_TRUE(boundingShaped);
        EXPECT_EQ(bw, 2u * w);
        EXPECT_EQ(bh, 2u * h);
        EXPECT_EQ(win16test::MenuScreenPixel(static_cast<short>(w - 1), 6), RGB(128, 128, 128)) << "the shadow";
        const RECT& item = open.items[1];
        std::system(("xdotool mousemove --sync " + At(2 * (item.left + 30), 2 * (item.top + 5)) + " click 1").c_str());
        // Reading the screen takes in what X has sent meanwhile.
        win16test::ScreenPixel(hwnd, 0, 0);
    });
    // "Settings" on the menu bar.
    std::string settings = "xdotool mousemove --sync " + At(2 * (r.left + 20), 2 * (r.top + 32)) + " click 1";
    ASSERT_EQ(std::system(settings.c_str()), 0);
    PumpUntil([&] { return win16test::MessageCount(hwnd, WM_COMMAND) > 0; });
    EXPECT_TRUE(opened);
    int commands = 0;
    for (const MSG& m : win16test::Messages(hwnd))
        if (m.message == WM_COMMAND) {
            ++commands;
            EXPECT_EQ(m.wParam, IDM_GDIHEAP);
        }
    EXPECT_EQ(commands, 1);
}

// Minimised, the live gauge is published at its own size and at twice it,
// each pixel a 2 x 2 square, so a task bar on the dense screen shows it crisp.
TEST_F(Scaled, TheLiveIconComesAtItsSizeAndAtTheScaledSize) {
    HWND hwnd = ShowDotWindow();
    ShowWindow(hwnd, SW_MINIMIZE);
    const size_t small = 32 * 32, big = 64 * 64;
    std::vector<unsigned long> icon;
    // The program's icon comes at both sizes too: wait for the painting.
    PumpUntil([&] {
        icon = IconProperty(hwnd);
        return icon.size() == 2 + small + 2 + big && icon[2 + 10 * 32 + 10] == 0xFF0000FFul;
    });
    ASSERT_EQ(icon.size(), 2 + small + 2 + big);
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    const unsigned long* smallPixels = &icon[2];
    EXPECT_EQ(smallPixels[10 * 32 + 10], 0xFF0000FFul) << "the live painting's dot";
    EXPECT_EQ(smallPixels[0], 0xFFFF0000ul);
    EXPECT_EQ(icon[2 + small], 64u);
    EXPECT_EQ(icon[3 + small], 64u);
    const unsigned long* bigPixels = &icon[4 + small];
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) differing += bigPixels[y * 64 + x] != smallPixels[(y / 2) * 32 + x / 2];
    EXPECT_EQ(differing, 0);
}

}  // namespace
