// The look of the buttons in each of their states, and the focus frame,
// read from the surface they are drawn on.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128),
               kFace = RGB(192, 192, 192);

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        RegisterTestClass("White", PlainProc, 0, WHITE_BRUSH);
        parent = CreateWindow("White", "Parent", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
        ShowWindow(parent, SW_SHOW);
        win16test::PumpUntilIdle();
    }

    HWND parent;
};

struct Pixel {
    short x, y;
    COLORREF colour;
};

// A push button 60 x 24 with no text: its outline, its light and shadow,
// plain, default, pressed in and both.
TEST_F(ControlsTest, APushButtonShowsItsBorderLightAndShadowInEachState) {
    struct Case {
        const char* what;
        DWORD style;
        bool pressed;
        std::vector<Pixel> pixels;
    };
    const Case cases[] = {
        {"plain", BS_PUSHBUTTON, false,
         {{0, 12, kBlack}, {1, 12, kWhite}, {15, 1, kWhite}, {57, 12, kGrey}, {58, 12, kGrey}, {15, 22, kGrey},
          {30, 12, kFace}}},
        {"default", BS_DEFPUSHBUTTON, false, {{0, 12, kBlack}, {1, 12, kBlack}, {2, 12, kWhite}, {15, 2, kWhite}}},
        {"pressed", BS_PUSHBUTTON, true, {{1, 12, kGrey}, {15, 1, kGrey}, {2, 12, kFace}, {57, 12, kFace}}},
        {"default and pressed", BS_DEFPUSHBUTTON, true, {{1, 12, kBlack}, {2, 12, kGrey}, {15, 2, kGrey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND button = CreateWindow("Button", "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 60, 24, parent, HMENU(1),
                                   HINSTANCE(), nullptr);
        SendMessage(button, BM_SETSTATE, c.pressed, 0);
        UpdateWindow(parent);
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(win16test::ClientPixel(button, p.x, p.y), p.colour) << p.x << "," << p.y;
        DestroyWindow(button);
    }
}

// A radio button's circle, doubled inside while it is pressed; its middle
// stays white when it is not checked.
TEST_F(ControlsTest, APressedRadioButtonDoublesItsCircle) {
    HWND radio = CreateWindow("Button", "", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, 10, 10, 60, 12, parent, HMENU(1),
                              HINSTANCE(), nullptr);
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        SendMessage(radio, BM_SETSTATE, pressed, 0);
        UpdateWindow(parent);
        EXPECT_EQ(win16test::ClientPixel(radio, 0, 5), kBlack) << "the circle";
        EXPECT_EQ(win16test::ClientPixel(radio, 1, 5), pressed ? kBlack : kWhite) << "inside it";
        EXPECT_EQ(win16test::ClientPixel(radio, 5, 5), kWhite) << "the middle";
    }
}

// The focus frame: every other pixel of the rectangle's edges, inside it.
TEST_F(ControlsTest, DrawFocusRectDotsTheEdgesInsideTheRectangle) {
    HDC hdc = GetDC(parent);
    RECT r = {10, 10, 20, 16};
    DrawFocusRect(hdc, &r);
    ReleaseDC(parent, hdc);
    const Pixel pixels[] = {
        {10, 10, kBlack}, {11, 10, kWhite}, {12, 10, kBlack}, {18, 10, kBlack}, {19, 10, kBlack}, {19, 12, kBlack},
        {10, 15, kBlack}, {12, 15, kBlack}, {10, 16, kWhite}, {20, 10, kWhite}, {10, 9, kWhite},  {15, 13, kWhite},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(win16test::ClientPixel(parent, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// The text of a check box, a radio button and a push button: black, grey
// when the control is disabled. Counted right of the mark, inside the face.
TEST_F(ControlsTest, AButtonsTextIsGreyWhileDisabled) {
    for (DWORD kind : {BS_CHECKBOX, BS_RADIOBUTTON, BS_PUSHBUTTON}) {
        for (bool disabled : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind << (disabled ? " disabled" : ""));
            HWND button = CreateWindow("Button", "Mmmm", WS_CHILD | WS_VISIBLE | kind | (disabled ? WS_DISABLED : 0),
                                       10, 10, 80, 24, parent, HMENU(1), HINSTANCE(), nullptr);
            UpdateWindow(parent);
            int black = 0, grey = 0;
            for (short y = 3; y < 21; ++y)
                for (short x = 16; x < 70; ++x) {
                    COLORREF p = win16test::ClientPixel(button, x, y);
                    black += p == kBlack;
                    grey += p == kGrey;
                }
            EXPECT_GT(disabled ? grey : black, 10);
            EXPECT_EQ(disabled ? black : grey, 0);
            DestroyWindow(button);
        }
    }
}

// The rectangles and frames of a static control, on a light grey parent:
// a rectangle fills the whole control, a frame only its edge.
TEST_F(ControlsTest, AStaticRectangleFillsItsControlAndAFrameOnlyItsEdge) {
    RegisterTestClass("Grey");
    HWND grey = CreateWindow("Grey", "Grey", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(grey, SW_SHOW);
    struct Case {
        DWORD style;
        COLORREF edge, inside;
    };
    const Case cases[] = {
        {SS_BLACKRECT, kBlack, kBlack}, {SS_GRAYRECT, kGrey, kGrey},   {SS_WHITERECT, kWhite, kWhite},
        {SS_BLACKFRAME, kBlack, kFace}, {SS_GRAYFRAME, kGrey, kFace}, {SS_WHITEFRAME, kWhite, kFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND shape = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 40, 30, grey, HMENU(1),
                                  HINSTANCE(), nullptr);
        UpdateWindow(grey);
        for (POINT edge : {POINT{0, 0}, POINT{39, 15}, POINT{20, 29}})
            EXPECT_EQ(win16test::ClientPixel(shape, edge.x, edge.y), c.edge) << edge.x << "," << edge.y;
        EXPECT_EQ(win16test::ClientPixel(shape, 20, 15), c.inside);
        DestroyWindow(shape);
        UpdateWindow(grey);
    }
    DestroyWindow(grey);
}

// A button pressed with the mouse or with Space is drawn pressed in while
// held and pops out when let go; an automatic check box then toggles.
TEST_F(ControlsTest, AButtonPopsOutWhenThePressEnds) {
    HWND box = CreateWindow("Button", "Box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 80, 20, parent, HMENU(1),
                            HINSTANCE(), nullptr);
    auto pushedIn = [&]() { return (SendMessage(box, BM_GETSTATE, 0, 0) & 0x0004) != 0; };
    win16test::Press(box, 4, 4);
    win16test::PumpUntilIdle();
    EXPECT_TRUE(pushedIn());
    win16test::Release(box, 4, 4);
    win16test::PumpUntilIdle();
    EXPECT_FALSE(pushedIn()) << "let go of the mouse";
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(pushedIn());
    SendMessage(box, WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(pushedIn()) << "let go of Space";
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
}

}  // namespace
