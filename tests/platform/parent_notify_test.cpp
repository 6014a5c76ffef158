// WM_PARENTNOTIFY: a child's making, its end and a press on it reach its
// parent and every ancestor above, unless WS_EX_NOPARENTNOTIFY says not.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes, clicks and destroys a grandchild window, then compares the WM_PARENTNOTIFY messages its
// two ancestors got with what the extended styles allow. NoticeProc serves the windows here: it
// appends each notice to notices, along with how many WM_DESTROY messages watched had received by
// that moment. The test reads order, receiver, lParam and timing back from that list. Both globals
// outlive a single case, so the loop resets them before the grandchild is made.
struct Notice {
    HWND to;
    WPARAM event;
    LPARAM lParam;
    int childDestroys;  // WM_DESTROY the notified-of child had had by then
};
std::vector<Notice> notices;
HWND watched;

LRESULT CALLBACK NoticeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PARENTNOTIFY)
        notices.push_back(Notice{hwnd, wParam, lParam, win16test::MessageCount(watched, WM_DESTROY)});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ParentNotifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        notices.clear();
        RegisterTestClass("Notified", NoticeProc);
        top = CreateWindow("Notified", "Top", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, HWND(), HMENU(), HINSTANCE(),
                           nullptr);
        ShowWindow(top, SW_SHOW);
        win16test::PumpUntilIdle();
    }

    HWND Child(HWND parent, WORD id, DWORD exStyle, short x) {
        return CreateWindowEx(exStyle, "Notified", "", WS_CHILD | WS_VISIBLE, x, 10, 100, 80, parent, HMENU(id),
                              HINSTANCE(), nullptr);
    }

    HWND top;
};

TEST_F(ParentNotifyTest, MakingEndingAndPressingAChildReachEachAncestorUnlessItSaysNot) {
    struct Case {
        const char* what;
        DWORD middleEx, innerEx;  // the child's and the grandchild's extended styles
        size_t notified;          // how many of the two ancestors hear of the grandchild
    };
    const Case cases[] = {
        {"both ancestors", 0, 0, 2},
        {"the grandchild says not", 0, WS_EX_NOPARENTNOTIFY, 0},
        {"the child says not: it hears, its parent does not", WS_EX_NOPARENTNOTIFY, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND middle = Child(top, 5, c.middleEx, 20);
        notices.clear();
        win16test::ClearMessages();
        // The creation notices arrive inside the Child call below, before inner has a value, so
        // the count is taken for no window until then.
        watched = HWND();
        HWND inner = Child(middle, 7, c.innerEx, 10);
        watched = inner;
        win16test::Click(inner, 3, 4);
        win16test::PumpUntilIdle();
        POINT pressed = {3, 4};
        // Mapped to the screen while inner still exists; the checks below map the point back into
        // each ancestor's client area.
        ClientToScreen(inner, &pressed);
        DestroyWindow(inner);
        const HWND ancestors[] = {middle, top};
        std::vector<WPARAM> events;
        for (const Notice& n : notices) events.push_back(n.event);
        std::vector<WPARAM> expected;
        // With two ancestors the list is create, create, press, press, destroy, destroy; with none
        // it stays empty.
        for (WPARAM event : {WM_CREATE, WM_LBUTTONDOWN, WM_DESTROY})
            for (size_t i = 0; i < c.notified; ++i) expected.push_back(event);
        EXPECT_EQ(events, expected);
        for (size_t i = 0; i < notices.size(); ++i) {
            const Notice& n = notices[i];
            // Even entries belong to middle and odd ones to top; when one ancestor is notified, i
            // % 1 is 0 and each entry is middle's.
            EXPECT_EQ(n.to, ancestors[i % c.notified]) << "the parent first, then up";
            POINT in = pressed;
            ScreenToClient(n.to, &in);
            LPARAM expect = n.event == WM_LBUTTONDOWN ? MAKELONG(in.x, in.y) : MAKELONG(inner, 7);
            EXPECT_EQ(n.lParam, expect) << n.event << ": the child and its id, or the point in the ancestor's client";
            EXPECT_EQ(n.childDestroys, 0) << n.event << ": before the child's WM_DESTROY";
        }
        // Notices sent by this call, or by making the next middle, are dropped by the clear in the
        // next round.
        DestroyWindow(middle);
    }
}

}  // namespace
