// Message boxes: recorded and answered at once under test, or real modal
// boxes worked as a person works them.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char kText[] = "Sorry, Heapdial requires Windows 3.1 or greater in order to run.";

// In the default mode MessageBox is recorded and returns at once. Tests that need a real box first
// call ShowMessageBoxes(true), then queue actions with WhenModalIdle, and last call MessageBox,
// which blocks until an action ends the box. The actions run in the order queued, one each time
// the box's loop goes idle.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Timers then move only when a test advances the clock, so no result depends on how fast
        // the machine is.
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Plain"));
    }

    static HWND MakeShown(short x, short y, short width = 300, short height = 200) {
        HWND hwnd = CreateWindow("Plain", "Main", WS_OVERLAPPEDWINDOW, x, y, width, height, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // Once it shows on X the window manager has placed it.
        win16test::ScreenPixel(hwnd, 0, 0);
        // Handles what showing the window left in the queue, so that a test starts from a settled
        // window.
        win16test::PumpUntilIdle();
        return hwnd;
    }

    // Runs only if the box is still open when its loop next goes idle; the
    // last action of a test, as it stays queued once the box has gone.
    static void FailIfStillOpen(const char* what) {
        // The pointer is captured by value, as the action runs long after this function has
        // returned. The text itself must live until then; callers pass literals or names from a
        // static table.
        win16test::WhenModalIdle([what](HWND modal) {
            ADD_FAILURE() << what << " left the box open";
            // Ends the modal loop, so a box that ignored its action fails the test instead of
            // hanging it. The -1 also fails the caller's check of the answer.
            EndDialog(modal, -1);
        });
    }

    // Where the platform put the box, from the first WM_MOVE it got: the
    // window manager may place it elsewhere afterwards.
    static RECT PlacedRect(HWND box) {
        // Starts from the rectangle the box has now and shifts it back by the distance its client
        // origin has moved since the first WM_MOVE. If the origin is now at 110,130 and that
        // message said 100,100, the rectangle moves by -10,-30.
        RECT r;
        GetWindowRect(box, &r);
        POINT client = {0, 0};
        ClientToScreen(box, &client);
        for (const MSG& m : win16test::Messages(box)) {
            if (m.message != WM_MOVE) continue;
            // The message packs each coordinate as 16 bits without a sign. The cast to short
            // restores negative ones: 0xFFF6 becomes -10.
            OffsetRect(&r, static_cast<short>(static_cast<short>(LOWORD(m.lParam)) - client.x),
                       static_cast<short>(static_cast<short>(HIWORD(m.lParam)) - client.y));
            return r;
        }
        ADD_FAILURE() << "the box was never placed";
        return r;
    }

    // Opens a box, notes where it was placed and closes it with Enter. The action can capture r by
    // reference because MessageBox does not return before it has run. Call ShowMessageBoxes(true)
    // first: with boxes merely recorded there is no modal loop, and the rectangle would stay
    // empty.
    static RECT BoxRectFor(HWND owner, const char* text) {
        RECT r = {0, 0, 0, 0};
        win16test::WhenModalIdle([&](HWND modal) {
            r = PlacedRect(modal);
            win16test::Key(modal, VK_RETURN);
        });
        EXPECT_EQ(MessageBox(owner, text, "Heapdial", MB_ICONSTOP), IDOK);
        return r;
    }
};

TEST_F(MessageBoxTest, UnderTestABoxIsRecordedAndAnsweredAtOnceWithoutAWindow) {
    HWND owner = MakeShown(40, 40);
    EXPECT_EQ(MessageBox(HWND(), kText, "Heapdial", MB_ICONSTOP), IDOK);
    EXPECT_EQ(MessageBox(owner, "Second", "Caption", MB_OK | MB_ICONHAND), IDOK);
    std::vector<win16test::MessageBoxRecord> boxes = win16test::MessageBoxes();
    // Fatal, as the lines below index both records.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, HWND());
    EXPECT_EQ(boxes[0].text, kText);
    EXPECT_EQ(boxes[0].caption, "Heapdial");
    EXPECT_EQ(boxes[0].style, MB_ICONSTOP);
    EXPECT_EQ(boxes[1].owner, owner);
    EXPECT_EQ(boxes[1].style, MB_OK | MB_ICONHAND);
    EXPECT_EQ(win16test::ZOrder().size(), 1u) << "no box window was made";
    EXPECT_EQ(GetActiveWindow(), owner);
}

// One way to close a box. The name appears in failure messages and, with everything but letters
// and digits dropped, in the test's own name.
struct Dismissal {
    const char* name;
    void (*act)(HWND box);
};

// The box has a single OK button, so closing it by Escape, Alt+F4 or the system menu must answer
// IDOK just as pressing the button does.
const Dismissal kDismissals[] = {
    {"Enter", [](HWND box) { win16test::Key(box, VK_RETURN); }},
    {"Escape", [](HWND box) { win16test::Key(box, VK_ESCAPE); }},
    {"Space", [](HWND box) { win16test::Key(box, VK_SPACE); }},
    {"a click on OK", [](HWND box) { win16test::Click(GetDlgItem(box, IDOK), 5, 5); }},
    {"Alt+F4", [](HWND box) { win16test::Key(box, VK_F4, true); }},
    {"the Close item", [](HWND box) { PostMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

// Lets gtest print the way of closing by name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Dismissal& d) { return out << d.name; }

class MessageBoxDismissal : public MessageBoxTest, public ::testing::WithParamInterface<Dismissal> {};

// With no other window at all, as at start-up.
TEST_P(MessageBoxDismissal, AnswersOkAndDestroysTheBox) {
    win16test::ShowMessageBoxes(true);
    HWND box;
    // Queued before the call to MessageBox, which does not return while the box is open. The
    // handle is kept so that the test can check afterwards that the window is gone.
    win16test::WhenModalIdle([&](HWND modal) {
        box = modal;
        GetParam().act(modal);
    });
    FailIfStillOpen(GetParam().name);
    EXPECT_EQ(MessageBox(HWND(), kText, "Heapdial", MB_ICONSTOP), IDOK);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(win16test::ZOrder().empty());
    // A box that is really shown is recorded too.
    EXPECT_EQ(win16test::MessageBoxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachWay, MessageBoxDismissal, ::testing::ValuesIn(kDismissals),
                         [](const ::testing::TestParamInfo<Dismissal>& info) {
                             // gtest allows only letters, digits and underscores here, so "Alt+F4"
                             // becomes "AltF4". Names must still differ after this, or gtest
                             // refuses the duplicates.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(MessageBoxTest, TheBoxIsADialogWithCaptionStopIconAndDefaultOkCentredBelowTheText) {
    win16test::ShowMessageBoxes(true);
    win16test::RecordGdiCalls(true);
    // The checks are made inside the action because the box exists only while its loop runs.
    win16test::WhenModalIdle([&](HWND box) {
        char caption[32];
        GetWindowText(box, caption, sizeof caption);
        EXPECT_STREQ(caption, "Heapdial");
        // WS_CAPTION is made of more than one bit, so the masked value is compared whole; a plain
        // non-zero test would pass on a part of it.
        EXPECT_EQ(GetWindowLong(box, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
        EXPECT_TRUE(GetWindowLong(box, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_EQ(GetActiveWindow(), box);

        HWND ok = GetDlgItem(box, IDOK);
        // A fatal failure leaves only this lambda. Enter is then not sent, and the FailIfStillOpen
        // action queued next closes the box.
        ASSERT_TRUE(ok);
        char label[8];
        GetWindowText(ok, label, sizeof label);
        EXPECT_STREQ(label, "OK");
        EXPECT_EQ(GetFocus(), ok);
        EXPECT_TRUE(SendMessage(ok, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        RECT client, button;
        GetClientRect(box, &client);
        GetWindowRect(ok, &button);
        // The button's rectangle is in screen coordinates and the client rectangle is not;
        // subtracting this origin brings them together.
        POINT origin = {0, 0};
        ClientToScreen(box, &origin);
        EXPECT_NEAR((button.left + button.right) / 2 - origin.x, client.right / 2, 1);
        EXPECT_GT(button.top - origin.y, client.bottom / 2) << "below the text";

        // White as 3.1 dialogs are, the red stop sign left of the text, a grey button face.
        EXPECT_EQ(win16test::ClientPixel(box, 2, 2), RGB(255, 255, 255));
        // Counts pure red pixels in the left quarter of the client area, above the top of the
        // button, where the sign must be.
        int red = 0;
        for (short y = 0; y < button.top - origin.y; ++y)
            for (short x = 0; x < client.right / 4; ++x) red += win16test::ClientPixel(box, x, y) == RGB(255, 0, 0);
        EXPECT_GT(red, 100);
        EXPECT_EQ(win16test::ClientPixel(ok, 6, static_cast<short>((button.bottom - button.top) / 2)),
                  RGB(192, 192, 192));
        win16test::Key(box, VK_RETURN);
    });
    FailIfStillOpen("Enter");
    EXPECT_EQ(MessageBox(HWND(), kText, "Heapdial", MB_ICONSTOP), IDOK);
    std::vector<win16test::Signal> signals = win16test::Signals();
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_EQ(signals[0].kind, win16test::Signal::Beep);
    EXPECT_EQ(signals[0].value, MB_ICONHAND) << "the stop sound";
    EXPECT_TRUE(win16test::GdiCalls().empty()) << "the box's drawing is the platform's, not the program's";
}

TEST_F(MessageBoxTest, ALongTextWrapsIntoATallerBoxThatStaysOnTheScreen) {
    win16test::ShowMessageBoxes(true);
    std::string longText;
    for (int i = 0; i < 6; ++i) longText += std::string(kText) + " ";
    // The height of a one-line box is the base: the frame, margins and button cancel out in the
    // difference, which leaves the extra lines of text.
    RECT one = BoxRectFor(HWND(), "Short.");
    RECT many = BoxRectFor(HWND(), longText.c_str());
    HDC hdc = GetDC(HWND());
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    ReleaseDC(HWND(), hdc);
    EXPECT_GE((many.bottom - many.top) - (one.bottom - one.top), 3 * tm.tmHeight);
    EXPECT_GT(many.right - many.left, one.right - one.left);
    EXPECT_GE(many.left, 0);
    EXPECT_LE(many.right, GetSystemMetrics(SM_CXSCREEN));
    // Centred on the screen.
    EXPECT_NEAR(many.left + many.right, GetSystemMetrics(SM_CXSCREEN), 1);
    // Comparing the sum of the edges with the whole screen size avoids halving. On a screen 480
    // high, edges at 100 and 381 give 481, which the tolerance of 1 accepts.
    EXPECT_NEAR(many.top + many.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileOpenThenEnabledAndActiveAgain) {
    win16test::ShowMessageBoxes(true);
    HWND owner = MakeShown(200, 150, 600, 400);
    ASSERT_EQ(GetActiveWindow(), owner);
    // Forgets what the owner received while being shown, so that the mouse count below covers the
    // time of the box alone.
    win16test::ClearMessages();
    win16test::WhenModalIdle([&](HWND box) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), box);
        EXPECT_EQ(HWND(GetWindowWord(box, GWW_HWNDPARENT)), owner);
        RECT o, b = PlacedRect(box);
        GetWindowRect(owner, &o);
        EXPECT_NEAR(b.left + b.right, o.left + o.right, 1) << "centred over the owner";
        EXPECT_NEAR(b.top + b.bottom, o.top + o.bottom, 1);
        // The click is only queued here. Its effect is checked in the next action, once the loop
        // has handled it and gone idle again.
        win16test::Click(owner, 10, 10);
    });
    win16test::WhenModalIdle([&](HWND box) {
        EXPECT_EQ(GetActiveWindow(), box) << "a click on the owner keeps the box in front";
        EXPECT_EQ(win16test::MessageCount(owner, WM_LBUTTONDOWN), 0);
        win16test::Key(box, VK_RETURN);
    });
    FailIfStillOpen("Enter");
    EXPECT_EQ(MessageBox(owner, kText, "Heapdial", MB_ICONSTOP), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(MessageBoxTest, AnotherWindowsTimerRunsWhileTheBoxIsOpen) {
    win16test::ShowMessageBoxes(true);
    HWND main = MakeShown(40, 40);
    ASSERT_NE(SetTimer(main, 1, 500, nullptr), 0);
    win16test::ClearMessages();
    // Two steps of 500, with the loop running between them, let each WM_TIMER be dispatched by
    // itself. Timer messages do not pile up in the queue, so one long step would not be a sure way
    // to get two.
    win16test::WhenModalIdle([](HWND) { win16test::AdvanceClock(500); });
    win16test::WhenModalIdle([](HWND) { win16test::AdvanceClock(500); });
    win16test::WhenModalIdle([&](HWND box) {
        EXPECT_EQ(win16test::MessageCount(main, WM_TIMER), 2);
        win16test::Key(box, VK_RETURN);
    });
    FailIfStillOpen("Enter");
    // The box has no owner, so the window with the timer is not disabled by it.
    EXPECT_EQ(MessageBox(HWND(), kText, "Heapdial", MB_ICONSTOP), IDOK);
}

TEST_F(MessageBoxTest, OkAnswersOnlyWhenTheButtonIsReleasedOverIt) {
    win16test::ShowMessageBoxes(true);
    // Set by the first action and used by the later ones, so it has to live outside them.
    HWND ok;
    bool openAfterRelease = false;
    win16test::WhenModalIdle([&](HWND box) {
        ok = GetDlgItem(box, IDOK);
        win16test::Press(ok, 5, 5);
    });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_TRUE(SendMessage(ok, BM_GETSTATE, 0, 0) & 0x0004) << "pressed in";
        // Moves off the button with the mouse still down, then the next action checks the pressed
        // state again.
        win16test::MoveMouse(ok, -30, -30);
    });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_FALSE(SendMessage(ok, BM_GETSTATE, 0, 0) & 0x0004) << "the pointer left: it pops out";
        win16test::Release(ok, -30, -30);
    });
    win16test::WhenModalIdle([&](HWND) {
        // Reached only if the box outlived the release outside the button. Otherwise this action
        // stays queued and the flag stays false.
        openAfterRelease = true;
        win16test::Click(ok, 5, 5);
    });
    FailIfStillOpen("a click");
    EXPECT_EQ(MessageBox(HWND(), kText, "Heapdial", MB_ICONSTOP), IDOK);
    EXPECT_TRUE(openAfterRelease) << "released outside, the button gave no answer";
}

TEST_F(MessageBoxTest, TheQuitMessageEndsTheBoxAndStaysForTheMainLoop) {
    win16test::ShowMessageBoxes(true);
    win16test::WhenModalIdle([](HWND) { PostQuitMessage(3); });
    FailIfStillOpen("the quit message");
    EXPECT_EQ(MessageBox(HWND(), kText, "Heapdial", MB_ICONSTOP), IDOK);
    EXPECT_TRUE(win16test::ZOrder().empty());
    short code = 0;
    // The box's loop saw the quit message but left it pending with its code, so the program's main
    // loop can still end with 3.
    EXPECT_TRUE(win16test::QuitPosted(&code));
    EXPECT_EQ(code, 3);
}

// The buttons of each type left to right, the one MB_DEFBUTTONn makes the
// default (with the focus and the default border), what Enter and Escape
// answer, and that a click on any button answers its id.
TEST_F(MessageBoxTest, EachTypeHasItsButtonsItsDefaultAndAnswersTheButtonChosen) {
    // The ids and labels run in parallel, left to right. The enter id also names the default
    // button, which is checked for the focus and border.
    struct Case {
        UINT style;
        std::vector<WORD> ids;
        std::vector<std::string> labels;
        WORD enter;
        WORD escape;  // 0: Escape leaves the box open
    };
    // A type that has a Cancel button answers IDCANCEL to Escape, and a lone OK answers IDOK.
    // Abort/Retry/Ignore and Yes/No have neither, hence their 0.
    const Case cases[] = {
        {MB_OK, {IDOK}, {"OK"}, IDOK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, {"&Abort", "&Retry", "&Ignore"}, IDIGNORE,
         0},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, {"&Yes", "&No", "Cancel"}, IDNO, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, {"&Yes", "&No"}, IDYES, 0},
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}, {"&Retry", "Cancel"}, IDRETRY, IDCANCEL},
    };
    win16test::ShowMessageBoxes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        win16test::WhenModalIdle([&](HWND box) {
            // The lowest value a short can hold, so the first button passes the comparison
            // wherever it stands.
            short left = -32768;
            for (size_t i = 0; i < c.ids.size(); ++i) {
                HWND button = GetDlgItem(box, static_cast<short>(c.ids[i]));
                ASSERT_TRUE(button) << c.labels[i];
                char label[16];
                GetWindowText(button, label, sizeof label);
                EXPECT_EQ(label, c.labels[i]);
                RECT r;
                GetWindowRect(button, &r);
                EXPECT_GT(r.left, left) << "left to right";
                left = r.left;
                bool isDefault = c.ids[i] == c.enter;
                EXPECT_EQ((SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0, isDefault);
                EXPECT_EQ(GetFocus() == button, isDefault) << "the default has the focus";
            }
            win16test::Key(box, VK_ESCAPE);
        });
        // Queued only for types that outlive Escape; for the others it would stay queued and act
        // on the next box. A Yes/No box ignores Escape, then gets Enter and answers IDYES.
        if (!c.escape) win16test::WhenModalIdle([](HWND box) { win16test::Key(box, VK_RETURN); });
        EXPECT_EQ(MessageBox(HWND(), "Text", "Caption", c.style), c.escape ? c.escape : c.enter);
        // A click ends the box, so each button needs a fresh one.
        for (WORD id : c.ids) {
            win16test::WhenModalIdle(
                [id](HWND box) { win16test::Click(GetDlgItem(box, static_cast<short>(id)), 5, 5); });
            EXPECT_EQ(MessageBox(HWND(), "Text", "Caption", c.style), id);
        }
    }
}

// Each icon of its kind, and its sound.
TEST_F(MessageBoxTest, EachIconStyleShowsItsStockIconAndSoundsIt) {
    struct Case {
        UINT style;
        LPCSTR icon;
    };
    const Case cases[] = {{MB_ICONHAND, IDI_HAND},
                          {MB_ICONQUESTION, IDI_QUESTION},
                          {MB_ICONEXCLAMATION, IDI_EXCLAMATION},
                          {MB_ICONASTERISK, IDI_ASTERISK}};
    win16test::ShowMessageBoxes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Keeps the count of one signal per box true for every round of the loop.
        win16test::ClearSignals();
        HICON shown = HICON();
        win16test::WhenModalIdle([&](HWND box) {
            // The icon is the first control of the box.
            HWND image = GetDlgItem(box, -1);
            // The low four bits of a static control's style hold its type; the mask drops the
            // other style bits before the comparison.
            ASSERT_EQ(GetWindowLong(image, GWL_STYLE) & 0x0F, SS_ICON);
            shown = HICON(static_cast<WORD>(SendMessage(image, STM_GETICON, 0, 0)));
            win16test::Key(box, VK_RETURN);
        });
        EXPECT_EQ(MessageBox(HWND(), "Text", "Caption", c.style), IDOK);
        // Loading a stock icon with a null instance gives the shared handle, so comparing handles
        // shows which icon the box used.
        EXPECT_EQ(shown, LoadIcon(HINSTANCE(), c.icon));
        std::vector<win16test::Signal> signals = win16test::Signals();
        ASSERT_EQ(signals.size(), 1u);
        EXPECT_EQ(signals[0].value, c.style);
    }
}

// A default button past the last one falls on a button of the box: the
// answer given at once under test is one the box has.
TEST_F(MessageBoxTest, ADefaultButtonPastTheLastIsStillOneOfTheBoxs) {
    struct Case {
        UINT style;
        std::vector<short> ids;
    };
    const Case cases[] = {{MB_OK | MB_DEFBUTTON3, {IDOK}},
                          {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}},
                          {MB_RETRYCANCEL | MB_DEFBUTTON2, {IDRETRY, IDCANCEL}}};
    for (const Case& c : cases) {
        // Boxes are not shown here, so the answer comes at once without a modal loop. The check
        // accepts any button of the box rather than fixing which one is chosen.
        short answer = MessageBox(HWND(), "Text", "Caption", c.style);
        EXPECT_NE(std::find(c.ids.begin(), c.ids.end(), answer), c.ids.end()) << c.style << ": " << answer;
    }
}

}  // namespace
