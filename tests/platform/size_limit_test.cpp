// A top-level window is never larger than Windows allows by default: the
// screen with a sizing frame round it, whoever asks for more.
#include "testing.h"
#include "support/resource_script.h"
#include "support/test_class.h"
#include "win16.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

POINT defaultMaxTrack;  // what WM_GETMINMAXINFO found in ptMaxTrackSize

LRESULT CALLBACK AskingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) defaultMaxTrack = LPARAM_FARPTR(LPMINMAXINFO, lParam)->ptMaxTrackSize;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The dialog's size as its template made it, before the window manager sees it.
RECT dialogAtInit;

BOOL CALLBACK MeasuredDialogProc(HWND hdlg, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    GetWindowRect(hdlg, &dialogAtInit);
    return TRUE;
}

class SizeLimit : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Asking", AskingProc));
        largest = POINT{static_cast<short>(GetSystemMetrics(SM_CXSCREEN) + 2 * GetSystemMetrics(SM_CXFRAME)),
                        static_cast<short>(GetSystemMetrics(SM_CYSCREEN) + 2 * GetSystemMetrics(SM_CYFRAME))};
    }

    static HWND Make(DWORD style, short width, short height, HWND parent = HWND()) {
        HWND hwnd = CreateWindow("Asking", "", style, 10, 20, width, height, parent, HMENU(), HINSTANCE(), nullptr);
        EXPECT_TRUE(hwnd);
        return hwnd;
    }

    static POINT SizeOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top)};
    }

    POINT largest;
};

TEST_F(SizeLimit, WhoeverAsksForALargerTopLevelWindowGetsTheScreenAndAFrame) {
    struct Case {
        const char* who;
        DWORD style;
        std::function<void(HWND)> ask;  // null: the size asked at creation
    };
    const Case cases[] = {
        {"creating a sizable window", WS_OVERLAPPEDWINDOW, nullptr},
        {"creating a popup that does not size", WS_POPUP | WS_CAPTION, nullptr},
        {"SetWindowPos", WS_POPUP | WS_CAPTION,
         [](HWND hwnd) { SetWindowPos(hwnd, HWND(), 0, 0, 32767, 32000, SWP_NOMOVE | SWP_NOZORDER); }},
        {"MoveWindow", WS_OVERLAPPEDWINDOW, [](HWND hwnd) { MoveWindow(hwnd, 5, 5, 30000, 32767, FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        HWND hwnd = Make(c.style, c.ask ? 200 : 32767, c.ask ? 150 : 32767);
        if (c.ask) c.ask(hwnd);
        POINT size = SizeOf(hwnd);
        EXPECT_EQ(largest.x, size.x);
        EXPECT_EQ(largest.y, size.y);
        DestroyWindow(hwnd);
    }

    // Below the limit a size is taken as asked, and a child is its parent's business.
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 300, 200);
    EXPECT_EQ(300, SizeOf(hwnd).x);
    HWND child = Make(WS_CHILD, 32767, 32767, hwnd);
    EXPECT_EQ(32767, SizeOf(child).x);
    DestroyWindow(hwnd);
}

TEST_F(SizeLimit, TheLimitIsTheDefaultMaximumTrackingSizeAndStaysWithin16Bits) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 200, 150);
    EXPECT_EQ(largest.x, defaultMaxTrack.x);
    EXPECT_EQ(largest.y, defaultMaxTrack.y);
    DestroyWindow(hwnd);

    // On a screen as wide as 16 bits go, the frame does not wrap the sum round.
    win16test::SetScreenSize(32767, 32767);
    hwnd = Make(WS_OVERLAPPEDWINDOW, 200, 150);
    EXPECT_EQ(32767, defaultMaxTrack.x);
    EXPECT_EQ(32767, defaultMaxTrack.y);
    DestroyWindow(hwnd);
}

// A dialog template far larger than the screen, in dialog units that stay
// within 16 bits as pixels.
TEST_F(SizeLimit, ADialogFromATemplateIsHeldToo) {
    using namespace resource_script;
    const BYTE* data;
    DWORD size;
    ASSERT_TRUE(win16::FindResourceBytes(MAKEINTRESOURCE(RT_DIALOG), MAKEINTRESOURCE(IDD_ABOUT), &data, &size));
    Bytes about(data, data + size);
    Patch(&about, 14, 20000);  // cx
    Patch(&about, 16, 16000);  // cy
    Bytes script = Script({{RT_DIALOG, IDD_ABOUT, about}});
    win16test::UseResources(script.data(), static_cast<DWORD>(script.size()));
    win16test::WhenModalIdle([](HWND dialog) { EndDialog(dialog, 1); });
    EXPECT_EQ(1, DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), HWND(), MeasuredDialogProc));
    win16test::UseResources(nullptr, 0);
    EXPECT_EQ(largest.x, dialogAtInit.right - dialogAtInit.left);
    EXPECT_EQ(largest.y, dialogAtInit.bottom - dialogAtInit.top);
}

}  // namespace
