// FlashWindow: TRUE inverts the caption's look, FALSE gives back the look of
// the window's activation, and each answers the look it found.
#include "testing.h"
#include "support/test_class.h"
#include "support/xprop.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum Action { FlashOn, FlashOff, ActivateOther, ActivateSelf };

struct Step {
    Action action;
    int answer;       // FlashWindow's answer: 1 for nonzero, 0, or -1 for a step that is no flash
    bool activeLook;  // the caption's look after the step, read from the window's pixels
};

struct Case {
    const char* name;
    bool startActive;
    std::vector<Step> steps;
};

const Case kCases[] = {
    {"FALSE on a caption never flashed", true, {{FlashOff, 1, true}}},
    {"once, then FALSE", true, {{FlashOn, 1, false}, {FlashOff, 0, true}}},
    {"twice, then FALSE", true, {{FlashOn, 1, false}, {FlashOn, 0, true}, {FlashOff, 1, true}}},
    {"an inactive window, once, then FALSE", false, {{FlashOn, 0, true}, {FlashOff, 1, false}}},
    {"an inactive window, twice, then FALSE", false, {{FlashOn, 0, true}, {FlashOn, 1, false}, {FlashOff, 0, false}}},
    // Activation draws the frame as it is, whatever a flash left.
    {"flashed once, then activation leaves and comes back",
     true,
     {{FlashOn, 1, false}, {ActivateOther, -1, false}, {FlashOff, 0, false}, {FlashOn, 0, true},
      {ActivateSelf, -1, true}, {FlashOff, 1, true}}},
};

TEST(FlashWindow, TrueInvertsFalseRestoresAndEachAnswersTheLookItFound) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HWND other = CreateWindow("Plain", "Other", WS_OVERLAPPEDWINDOW, 300, 200, 120, 80, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(other, SW_SHOWNORMAL);
    const short captionY = static_cast<short>(GetSystemMetrics(SM_CYFRAME) + 3);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = CreateWindow("Plain", "Flashed", WS_OVERLAPPEDWINDOW, 20, 20, 200, 120, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetActiveWindow(c.startActive ? hwnd : other);
        win16test::PumpUntilIdle();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            int answer = -1;
            switch (step.action) {
            case FlashOn: answer = FlashWindow(hwnd, TRUE) ? 1 : 0; break;
            case FlashOff: answer = FlashWindow(hwnd, FALSE) ? 1 : 0; break;
            case ActivateOther: SetActiveWindow(other); break;
            case ActivateSelf: SetActiveWindow(hwnd); break;
            }
            win16test::PumpUntilIdle();
            EXPECT_EQ(answer, step.answer);
            EXPECT_EQ(win16test::WindowPixel(hwnd, 60, captionY), step.activeLook ? RGB(0, 0, 128) : RGB(255, 255, 255));
            EXPECT_EQ(win16test::CaptionActiveLook(hwnd), step.activeLook);
        }
        DestroyWindow(hwnd);
    }
}

// Minimised, the look is the task bar entry's urgency, and the answers are
// those of a caption: for an active icon and for one that is not.
TEST(FlashWindow, AnIconsUrgencyIsInvertedAndRestoredTheSameWay) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HWND other = CreateWindow("Plain", "Other", WS_OVERLAPPEDWINDOW, 300, 200, 120, 80, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(other, SW_SHOWNORMAL);
    for (short show : {SW_SHOWMINIMIZED, SW_MINIMIZE}) {
        bool active = show == SW_SHOWMINIMIZED;
        SCOPED_TRACE(active ? "active" : "inactive");
        HWND hwnd = CreateWindow("Plain", "Flashed", WS_OVERLAPPEDWINDOW, 20, 20, 200, 120, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        ShowWindow(hwnd, show);
        win16test::PumpUntilIdle();
        ASSERT_EQ(win16test::ActiveWindow() == hwnd, active);
        auto urgent = [&] { return Xprop(hwnd, "WM_HINTS").find("urgency hint bit is set") != std::string::npos; };
        struct {
            BOOL invert;
            bool answer, urgentAfter;
        } steps[] = {{TRUE, active, true}, {TRUE, !active, false}, {TRUE, active, true},
                     {FALSE, !active, false}, {FALSE, active, false}};
        for (const auto& step : steps) {
            EXPECT_EQ(FlashWindow(hwnd, step.invert) != 0, step.answer);
            win16test::PumpUntilIdle();
            EXPECT_EQ(urgent(), step.urgentAfter);
        }
        DestroyWindow(hwnd);
    }
}

}  // namespace
