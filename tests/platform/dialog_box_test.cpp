// Dialogs made from the program's own templates: their layout in dialog
// units of the font drawn, their focus, keys, colours and owner.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "res/resource.h"
#include "support/resource_script.h"
#include "support/test_class.h"
#include "support/xprop.h"
#include "user/dialog.h"
#include "user/icon.h"
#include "user/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Lower case first, then upper case: 26 + 26 = 52 letters, the count that BaseUnits passes and
// divides by.
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One WM_CTLCOLOR as it arrived: the DC from wParam, the control from the low word of lParam and
// the CTLCOLOR_ type from the high word. The DC is kept as a number, since it is good only while
// the message is handled.
struct Colors {
    WPARAM hdc;
    HWND control;
    UINT type;
};

// What the dialog procedure saw, and what it does on WM_INITDIALOG and WM_CTLCOLOR.
struct Seen {
    // The wParam of each WM_COMMAND in order of arrival, including the IDOK or IDCANCEL that ends
    // the dialog.
    std::vector<WPARAM> commands;
    std::vector<Colors> colors;
    // An empty hook answers TRUE, which lets the dialog focus its first tab stop. A hook that
    // answers FALSE has set the focus itself.
    std::function<BOOL(HWND)> onInit;
    // Answers with a brush handle, or FALSE to leave the control its default colours. An empty
    // hook answers FALSE.
    std::function<BOOL(HWND, HDC, HWND, UINT)> onColor;
    // Answers TRUE when it has painted the background. An empty hook answers FALSE, so the dialog
    // erases itself.
    std::function<BOOL(HWND, HDC)> onErase;
};
// Global because a dialog procedure is a plain function with nowhere to keep a test's state. The
// hooks often capture a test's locals by reference, so they must not be called once that test has
// returned.
Seen seen;

// Turns messages into records and hook calls. In Win16 the wParam of WM_COMMAND is the control's
// id alone, the notification code being in lParam, so it can be compared directly with IDOK or a
// control id.
BOOL CALLBACK TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return seen.onInit ? seen.onInit(dialog) : TRUE;
    case WM_ERASEBKGND: return seen.onErase ? seen.onErase(dialog, HDC(wParam)) : FALSE;
    case WM_CTLCOLOR:
        // Recorded before the hook runs, so a control counts as having asked even when the hook
        // declines to colour it.
        seen.colors.push_back(Colors{wParam, HWND(LOWORD(lParam)), HIWORD(lParam)});
        return seen.onColor ? seen.onColor(dialog, HDC(wParam), HWND(LOWORD(lParam)), HIWORD(lParam)) : FALSE;
    case WM_COMMAND:
        seen.commands.push_back(wParam);
        // The result is 100 plus the id: 101 for IDOK, 102 for IDCANCEL. That keeps it apart from
        // the -1 of a dialog that could not be made. Other ids leave the dialog open, so a test
        // can send several commands before it closes.
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<short>(100 + wParam));
        return TRUE;
    default: return FALSE;
    }
}

// A length in dialog units, in pixels of base unit `base` (a quarter or an
// eighth of it), rounded.
short Pixels(short units, short base, short per) { return static_cast<short>((units * base + per / 2) / per); }

// The base units worked out here from the font the dialog draws with.
void BaseUnits(HWND dialog, short* cx, short* cy) {
    // The handle is the low word of the result, as handles are 16 bits wide.
    HFONT font = HFONT(static_cast<WORD>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    HDC hdc = GetDC(dialog);
    // The DC's former font is kept so that it can be selected back before the DC is released.
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    // The low word of the extent is the width. The average letter is this divided by 52, rounded
    // by adding 26 first: an extent of 300 gives 326 / 52 = 6, where 300 / 52 alone would give 5.
    short extent = LOWORD(GetTextExtent(hdc, kLetters, 52));
    SelectObject(hdc, old);
    ReleaseDC(dialog, hdc);
    *cx = static_cast<short>((extent + 26) / 52);
    *cy = tm.tmHeight;
}

// A picture of the screen for a person to look at, when asked for.
void Shot(HWND dialog, const char* name) {
    // The variable holds the directory for the pictures. When it is unset the tests run without
    // starting any outside program here.
    if (!std::getenv("HEAPDIAL_SHOTS")) return;
    win16test::ScreenPixel(dialog, 0, 0);
    std::string command = std::string("xwd -root -silent | convert xwd:- png:") + std::getenv("HEAPDIAL_SHOTS") + "/" +
                          name + ".png";
    // The result is not looked at, so a picture that could not be taken does not fail the test.
    std::system(command.c_str());
}

// Gives each test a fresh record and a visible owner window. Run is the way most tests open a
// dialog: it queues the steps, then blocks in DialogBox until one of them closes it.
class DialogBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a manual clock a timer runs when a test calls AdvanceClock, which makes the number
        // of WM_TIMER messages exact.
        win16test::UseManualClock();
        // Drops the hooks of the test before, whose captured locals are gone.
        seen = Seen{};
        RegisterTestClass("Owner");
        owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
        ShowWindow(owner, SW_SHOW);
        // The owner's opening messages are handled before any dialog starts, so they do not mix
        // with what a test counts.
        win16test::PumpUntilIdle();
    }

    // Runs the dialog with `steps` done one after another as it goes idle.
    short Run(WORD id, std::vector<std::function<void(HWND)>> steps) {
        // The steps are queued first because DialogBox does not return until EndDialog is called.
        // The last step therefore has to close the dialog, usually with Escape, or Run would not
        // come back.
        for (auto& step : steps) win16test::WhenModalIdle(step);
        // The result is what TestDialogProc gave EndDialog, 101 or 102, or -1 if the dialog could
        // not be made.
        return DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(id), owner, TestDialogProc);
    }

    HWND owner;
};

// Compares the sizes on screen with ones worked out from the template's numbers and the font in
// use. With base units of 5 by 13, About's 150 by 138 becomes (750 + 2) / 4 = 188 by (1794 + 4) /
// 8 = 224 pixels of client area.
TEST_F(DialogBoxTest, LaysOutEachTemplateInDialogUnitsOfItsFont) {
    struct Case {
        WORD dialog;
        short cx, cy;  // the template's size
        short item;    // one control and its place in the template
        short x, y, w, h;
    };
    // The template's own numbers, written out by hand; a change to either template's size or to
    // the named control has to be repeated here.
    const Case cases[] = {
        {IDD_ABOUT, 150, 138, IDOK, 59, 119, 32, 14},
        {IDD_ALARM, 85, 65, IDC_FLASH, 52, 5, 28, 12},
    };
    // Grey behind the text outside About's white name panel, as the
    // program's procedures have it; the pictures show it so.
    WORD shown = 0;
    seen.onColor = [&](HWND, HDC hdc, HWND control, UINT type) -> BOOL {
        // 0xFFFF is the id -1 that statics without an id of their own share, so the id alone
        // cannot tell two of them apart.
        WORD id = GetWindowWord(control, GWW_ID);
        bool onPanel = shown == IDD_ABOUT && (id == 0xFFFF || id == IDC_ABOUT_DATE);
        // For CTLCOLOR_DLG the window is the dialog itself, not a control on the panel, so its
        // background is grey whatever its id word holds.
        if (type != CTLCOLOR_DLG && onPanel) return FALSE;
        SetBkMode(hdc, TRANSPARENT);
        // The brush handle is the answer to the message, so it travels in the BOOL that the
        // procedure returns.
        return static_cast<BOOL>(static_cast<WORD>(GetStockObject(LTGRAY_BRUSH)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        shown = c.dialog;
        EXPECT_EQ(Run(c.dialog, {[&](HWND dialog) {
                      short bx, by;
                      BaseUnits(dialog, &bx, &by);
                      // Arial 8 at 96 dpi is 11 pixels of letter; the system font is 16 high.
                      EXPECT_GT(bx, 3);
                      EXPECT_GE(by, 12);
                      EXPECT_LE(by, 14);
                      RECT outer, client;
                      GetWindowRect(dialog, &outer);
                      GetClientRect(dialog, &client);
                      // A modal frame on each side and a caption above.
                      short frame = GetSystemMetrics(SM_CXDLGFRAME);
                      // In Windows 3.1 SM_CYCAPTION counts one border line along with the title's
                      // height, so it is taken off here.
                      short caption = static_cast<short>(GetSystemMetrics(SM_CYCAPTION) - 1);
                      EXPECT_EQ(outer.right - outer.left, Pixels(c.cx, bx, 4) + 2 * frame);
                      EXPECT_EQ(outer.bottom - outer.top, Pixels(c.cy, by, 8) + 2 * frame + caption);
                      EXPECT_EQ(client.right, Pixels(c.cx, bx, 4));
                      RECT item;
                      GetWindowRect(GetDlgItem(dialog, c.item), &item);
                      // GetWindowRect answers in screen coordinates, while a template places its
                      // controls from the corner of the client area. The corner is turned into
                      // screen coordinates so that the difference can be compared.
                      POINT origin = {0, 0};
                      ClientToScreen(dialog, &origin);
                      // Place and size are each rounded on their own. With a base unit of 5,
                      // About's OK button at 59 lands on (295 + 2) / 4 = 74 and its width of 32
                      // becomes (160 + 2) / 4 = 40.
                      EXPECT_EQ(item.left - origin.x, Pixels(c.x, bx, 4));
                      EXPECT_EQ(item.top - origin.y, Pixels(c.y, by, 8));
                      EXPECT_EQ(item.right - item.left, Pixels(c.w, bx, 4));
                      EXPECT_EQ(item.bottom - item.top, Pixels(c.h, by, 8));
                      Shot(dialog, c.dialog == IDD_ABOUT ? "about" : "alarm");
                      win16test::Key(dialog, VK_ESCAPE);
                  }}),
                  100 + IDCANCEL);
    }
}

TEST_F(DialogBoxTest, IsAnOwnedPopupShownActiveAndPlacedByTheProgramWhileItsOwnerWaits) {
    // Belongs to the disabled owner: the dialog's own message loop has to deliver its timer
    // messages.
    SetTimer(owner, 1, 100, nullptr);
    HWND dialogSeen = HWND();
    EXPECT_EQ(Run(IDD_ABOUT,
                  {[&](HWND dialog) {
                       dialogSeen = dialog;
                       EXPECT_TRUE(IsWindowVisible(dialog)) << "shown though the template does not say WS_VISIBLE";
                       EXPECT_EQ(win16test::ActiveWindow(), dialog);
                       EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK)) << "the first tab stop";
                       EXPECT_FALSE(IsWindowEnabled(owner));
                       EXPECT_EQ(HWND(GetWindowWord(dialog, GWW_HWNDPARENT)), owner);
                       DWORD style = static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE));
                       EXPECT_TRUE(style & WS_POPUP) << "a popup though the template does not say so";
                       EXPECT_FALSE(style & WS_CHILD);
                       EXPECT_TRUE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
                       // The hint tells the window manager that the program chose the place, so it
                       // should not place the window itself.
                       EXPECT_TRUE(XpropSoon(dialog, "WM_NORMAL_HINTS", "program specified location", true))
                           << Xprop(dialog, "WM_NORMAL_HINTS");
                       // Cleared just before the clock moves, so the two advances of 100 account
                       // for the count of 2 below.
                       win16test::ClearMessages();
                       // The two advances are separate steps so that the loop can deliver one
                       // WM_TIMER before the next falls due; waiting timer messages are merged
                       // into one.
                       win16test::AdvanceClock(100);
                   },
                   [&](HWND) { win16test::AdvanceClock(100); },
                   [&](HWND dialog) {
                       EXPECT_EQ(win16test::MessageCount(owner, WM_TIMER), 2) << "the owner's timer runs";
                       win16test::Key(dialog, VK_RETURN);
                   }}),
              100 + IDOK);
    // DialogBox has destroyed the window by the time it returns, and the owner must be enabled,
    // focused and active again.
    EXPECT_FALSE(IsWindow(dialogSeen));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner) << "closing gives the focus back";
    EXPECT_EQ(win16test::ActiveWindow(), owner);
}

// Alarm's tab order here is Beep, Flash, threshold bar. Each case presses Tab once from the
// control that opened with the focus.
TEST_F(DialogBoxTest, OpensOnTheFirstTabStopOrTheOneInitChoseAndTabMovesItOnce) {
    struct Case {
        bool chooseFlash;  // WM_INITDIALOG focuses Flash and answers FALSE
        WORD focused, afterTab;
    };
    for (const Case& c : {Case{false, IDC_BEEP, IDC_FLASH}, Case{true, IDC_FLASH, IDC_THRESHOLDBAR}}) {
        SCOPED_TRACE(c.chooseFlash);
        seen.onInit = [&](HWND dialog) {
            // TRUE asks for the default focus, which falls on Beep; the FALSE below keeps the
            // focus just set on Flash.
            if (!c.chooseFlash) return TRUE;
            SetFocus(GetDlgItem(dialog, IDC_FLASH));
            return FALSE;
        };
        HWND from, to;
        Run(IDD_ALARM, {[&](HWND dialog) {
                            from = GetDlgItem(dialog, static_cast<short>(c.focused));
                            to = GetDlgItem(dialog, static_cast<short>(c.afterTab));
                            EXPECT_EQ(GetFocus(), from);
                            // Leaves out the focus messages of the opening, so the counts of 1
                            // below show that Tab moved the focus straight there, with no detour
                            // or repeat.
                            win16test::ClearMessages();
                            win16test::Key(dialog, VK_TAB);
                        },
                        [&](HWND dialog) {
                            EXPECT_EQ(GetFocus(), to);
                            EXPECT_EQ(win16test::MessageCount(from, WM_KILLFOCUS), 1);
                            EXPECT_EQ(win16test::MessageCount(to, WM_SETFOCUS), 1);
                            win16test::Key(dialog, VK_ESCAPE);
                        }});
    }
}

// Keys as a 3.1 dialog takes them, each from Beep focused.
TEST_F(DialogBoxTest, KeysAndMnemonicsFocusAndReportAsIn31) {
    struct Case {
        const char* what;
        std::function<void(HWND)> keys;
        std::vector<WPARAM> commands;  // before the closing Escape
        WORD focus;
    };
    const Case cases[] = {
        {"Alt+mnemonic of a check box focuses and clicks it", [](HWND d) { win16test::Key(d, 'F', true); },
         {IDC_FLASH}, IDC_FLASH},
        {"the plain letter does the same", [](HWND d) { win16test::Char(d, 'f'); }, {IDC_FLASH}, IDC_FLASH},
        {"a static's mnemonic focuses the tab stop after it", [](HWND d) { win16test::Key(d, 'T', true); }, {},
         IDC_THRESHOLDBAR},
        {"Space clicks the focused check box", [](HWND d) { win16test::Key(d, VK_SPACE); }, {IDC_BEEP}, IDC_BEEP},
        {"a click reports", [](HWND d) { win16test::Click(GetDlgItem(d, IDC_BEEP), 3, 3); }, {IDC_BEEP}, IDC_BEEP},
        {"an arrow moves within the group", [](HWND d) { win16test::Key(d, VK_RIGHT); }, {}, IDC_FLASH},
        {"and wraps in it", [](HWND d) {
             // The group holds Beep and Flash, so the first Right goes to Flash and the second
             // comes back round to Beep.
             win16test::Key(d, VK_RIGHT);
             win16test::Key(d, VK_RIGHT);
         }, {}, IDC_BEEP},
        {"back too", [](HWND d) { win16test::Key(d, VK_LEFT); }, {}, IDC_FLASH},
        {"a control that wants the arrows keeps them",
         [](HWND d) {
             // Cases open with Beep focused, so this one first moves to the bar, which handles
             // arrows itself.
             SetFocus(GetDlgItem(d, IDC_THRESHOLDBAR));
             win16test::Key(d, VK_RIGHT);
         },
         {}, IDC_THRESHOLDBAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One test runs many dialogs, and the commands of the case before would otherwise still be
        // in the list.
        seen = Seen{};
        // The keys go in one step and the checks in the next, so the dialog's loop has handled the
        // keys by then.
        Run(IDD_ALARM, {[&](HWND dialog) { c.keys(dialog); },
                        [&](HWND dialog) {
                            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, static_cast<short>(c.focus)));
                            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BEEP), 0u) << "a check box only reports";
                            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FLASH), 0u);
                            win16test::Key(dialog, VK_ESCAPE);
                        }});
        // The closing Escape reaches the procedure as a WM_COMMAND too, so IDCANCEL follows the
        // case's own commands.
        std::vector<WPARAM> expected = c.commands;
        expected.push_back(IDCANCEL);
        EXPECT_EQ(seen.commands, expected);
    }
}

TEST_F(DialogBoxTest, EscapeAndTheCloseItemCancelEnterPushesTheDefaultButton) {
    struct Case {
        const char* what;
        WORD dialog;
        std::function<void(HWND)> key;
        WPARAM command;
    };
    // Alarm opens with Beep focused, so its Enter case shows that the key goes to the default
    // button and not to the focused check box.
    const Case cases[] = {
        {"Escape", IDD_ABOUT, [](HWND d) { win16test::Key(d, VK_ESCAPE); }, IDCANCEL},
        {"Close", IDD_ABOUT, [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        {"Enter on a check box", IDD_ALARM, [](HWND d) { win16test::Key(d, VK_RETURN); }, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen = Seen{};
        EXPECT_EQ(Run(c.dialog, {c.key}), static_cast<short>(100 + c.command));
        // Comparing the whole list also shows that the key sent one command and no more.
        EXPECT_EQ(seen.commands, (std::vector<WPARAM>{c.command}));
    }
}

// The icon control of the About box, found by its style.
HWND IconControl(HWND dialog) {
    // The low four bits of a static's style hold its kind. The control is looked for by kind
    // instead of by id.
    for (HWND child : win16::FindWindowRecord(dialog)->children)
        if ((GetWindowLong(child, GWL_STYLE) & 0x0F) == SS_ICON) return child;
    return HWND();
}

TEST_F(DialogBoxTest, EachControlAsksForColoursWithItsOwnDcAndType) {
    // The procedure colours one line's text red on grey, as the program's do.
    HBRUSH grey = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    seen.onColor = [&](HWND, HDC hdc, HWND control, UINT) -> BOOL {
        // FALSE leaves this control its default colours, which the check of the date line's white
        // corner relies on.
        if (GetWindowWord(control, GWW_ID) != IDC_ABOUT_BLURB1) return FALSE;
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 0, 0));
        return static_cast<BOOL>(static_cast<WORD>(grey));
    };
    // And paints its own background on the DC it is given.
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    // Replaces the dialog's background; TRUE says it is erased, so the default brush is not
    // painted over the green.
    seen.onErase = [&](HWND dialog, HDC hdc) -> BOOL {
        RECT rc;
        GetClientRect(dialog, &rc);
        FillRect(hdc, &rc, green);
        return TRUE;
    };
    Run(IDD_ABOUT, {[&](HWND dialog) {
        // A point near the corner, which no control covers, shows the hook's green.
        EXPECT_EQ(win16test::ClientPixel(dialog, 2, 2), RGB(0, 128, 0));
        struct Expect {
            HWND control;
            UINT type;
        };
        const Expect expected[] = {
            {GetDlgItem(dialog, IDC_ABOUT_DATE), CTLCOLOR_STATIC},
            {GetDlgItem(dialog, IDC_ABOUT_CONTACT5), CTLCOLOR_STATIC},
            {IconControl(dialog), CTLCOLOR_STATIC},
            {GetDlgItem(dialog, IDOK), CTLCOLOR_BTN},
        };
        for (const Expect& e : expected) {
            // Takes the first request each control made; repaints may have added more.
            auto asked = std::find_if(seen.colors.begin(), seen.colors.end(),
                                      [&](const Colors& c) { return c.control == e.control; });
            ASSERT_NE(asked, seen.colors.end()) << "control " << GetWindowWord(e.control, GWW_ID);
            EXPECT_EQ(asked->type, e.type);
            EXPECT_NE(asked->hdc, 0u);
        }
        HWND line = GetDlgItem(dialog, IDC_ABOUT_BLURB1);
        RECT rc;
        GetClientRect(line, &rc);
        int red = 0, other = 0;
        for (short y = 0; y < rc.bottom; ++y)
            for (short x = 0; x < rc.right; ++x) {
                COLORREF p = win16test::ClientPixel(line, x, y);
                // The grey of the brush is background and is skipped.
                if (p == RGB(192, 192, 192)) continue;
                // Counts pixels that are nearly full red. Where a letter's smoothed edge blends
                // red into grey 192, green and blue drop below 64 only when more than two thirds
                // of the pixel is red.
                if (GetGValue(p) < 64 && GetBValue(p) < 64 && GetRValue(p) > 128) ++red;
                else ++other;
            }
        EXPECT_GT(red, 20) << "the text in the colour set on the DC it was given";
        EXPECT_EQ(win16test::ClientPixel(GetDlgItem(dialog, IDC_ABOUT_DATE), 0, 0), RGB(255, 255, 255))
            << "a line the procedure leaves alone has the default background";
        win16test::Key(dialog, VK_ESCAPE);
    }});
    // The hook uses the brush while the dialog is open, so it is deleted after Run has returned.
    DeleteObject(green);
}

// A shorter number over a longer one: the control fills with the brush
// first, so with a transparent background no old digit shows.
TEST_F(DialogBoxTest, ANumberDrawnOverALongerOneLeavesNoOldDigits) {
    // With a transparent background the text itself wipes out nothing, so an old digit can go away
    // only if the control fills itself with the brush first.
    seen.onColor = [](HWND, HDC hdc, HWND, UINT type) -> BOOL {
        if (type != CTLCOLOR_STATIC) return FALSE;
        SetBkMode(hdc, TRANSPARENT);
        return static_cast<BOOL>(static_cast<WORD>(GetStockObject(LTGRAY_BRUSH)));
    };
    HWND value;
    RECT rc;
    // Lists, from left to right, the columns with at least one pixel that is not the brush's grey.
    // It reads value and rc, so it must not be called before the first step has set them.
    auto inkColumns = [&]() {
        std::vector<short> columns;
        for (short x = 0; x < rc.right; ++x)
            for (short y = 0; y < rc.bottom; ++y)
                if (win16test::ClientPixel(value, x, y) != RGB(192, 192, 192)) {
                    columns.push_back(x);
                    // One such pixel is enough, and going on would list the column twice.
                    break;
                }
        return columns;
    };
    std::vector<short> ten;
    Run(IDD_ALARM, {[&](HWND dialog) {
                        value = GetDlgItem(dialog, IDC_THRESHOLDVALUE);
                        GetClientRect(value, &rc);
                        SetDlgItemInt(dialog, IDC_THRESHOLDVALUE, 10, FALSE);
                    },
                    [&](HWND dialog) {
                        // Read a step after the number was set, when the control has been painted.
                        // The list is kept outside the steps to be compared with the next one.
                        ten = inkColumns();
                        SetDlgItemInt(dialog, IDC_THRESHOLDVALUE, 9, FALSE);
                    },
                    [&](HWND dialog) {
                        std::vector<short> nine = inkColumns();
                        ASSERT_FALSE(ten.empty());
                        ASSERT_FALSE(nine.empty());
                        // If the 1 of 10 were still there, its column would come first in both
                        // lists and the two fronts would be equal.
                        EXPECT_GT(nine.front(), ten.front()) << "nothing left where the 1 was";
                        char text[8];
                        GetDlgItemText(dialog, IDC_THRESHOLDVALUE, text, sizeof text);
                        EXPECT_STREQ(text, "9");
                        win16test::Key(dialog, VK_ESCAPE);
                    }});
}

// A UINT has 16 bits here, so the same 65535 reads as -1 when it is taken as signed.
TEST_F(DialogBoxTest, SetDlgItemIntWritesUnsignedOrSigned) {
    struct Case {
        UINT value;
        BOOL isSigned;
        const char* text;
    };
    const Case cases[] = {{0, FALSE, "0"}, {99, FALSE, "99"}, {65535, FALSE, "65535"}, {65535, TRUE, "-1"}};
    Run(IDD_ALARM, {[&](HWND dialog) {
        for (const Case& c : cases) {
            SetDlgItemInt(dialog, IDC_THRESHOLDVALUE, c.value, c.isSigned);
            // The longest text, 65535, needs 6 bytes with its terminator.
            char text[8];
            GetDlgItemText(dialog, IDC_THRESHOLDVALUE, text, sizeof text);
            EXPECT_STREQ(text, c.text) << c.value << (c.isSigned ? " signed" : "");
        }
        win16test::Key(dialog, VK_ESCAPE);
    }});
}

TEST_F(DialogBoxTest, ACheckBoxShowsTheCheckItIsGiven) {
    HWND beep;
    short top;
    Run(IDD_ALARM, {[&](HWND dialog) {
                        beep = GetDlgItem(dialog, IDC_BEEP);
                        RECT rc;
                        GetClientRect(beep, &rc);
                        // The box is 12 pixels high and centred in the control: with a client
                        // height of 20 it starts at row 4, and its middle is row 10.
                        top = static_cast<short>((rc.bottom - 12) / 2);
                        // The middle of an unchecked box is white and its left edge, at x = 0, is
                        // black. The two lines of the cross meet in the middle, so that one pixel
                        // tells checked from unchecked.
                        EXPECT_EQ(win16test::ClientPixel(beep, 6, static_cast<short>(top + 6)), RGB(255, 255, 255));
                        EXPECT_EQ(win16test::ClientPixel(beep, 0, static_cast<short>(top + 6)), RGB(0, 0, 0));
                        // The state can be read back at once, but the pixel is checked in the next
                        // step, after the control has been repainted.
                        CheckDlgButton(dialog, IDC_BEEP, 1);
                        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BEEP), 1u);
                        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FLASH), 0u);
                    },
                    [&](HWND dialog) {
                        EXPECT_EQ(win16test::ClientPixel(beep, 6, static_cast<short>(top + 6)), RGB(0, 0, 0))
                            << "crossed";
                        Shot(dialog, "checked");
                        CheckDlgButton(dialog, IDC_BEEP, 0);
                    },
                    [&](HWND dialog) {
                        EXPECT_EQ(win16test::ClientPixel(beep, 6, static_cast<short>(top + 6)), RGB(255, 255, 255));
                        win16test::Key(dialog, VK_ESCAPE);
                    }});
}

TEST_F(DialogBoxTest, TheIconControlIsIconSizedDrawsTheTemplatesIconAndSharesIt) {
    HICON shown[2];
    // Counted before the first dialog, so anything that either of the two dialogs leaves alive
    // shows up at the end.
    int objects = win16test::GdiObjectsAlive();
    // Opens About twice, filling one handle each time, to compare them after both dialogs are
    // gone.
    for (HICON& icon : shown) {
        Run(IDD_ABOUT, {[&](HWND dialog) {
            HWND control = IconControl(dialog);
            ASSERT_TRUE(control);
            RECT rc;
            GetClientRect(control, &rc);
            EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXICON));
            EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYICON));
            icon = HICON(static_cast<WORD>(SendMessage(control, STM_GETICON, 0, 0)));
            const win16::IconImage* image = win16::FindIcon(icon);
            ASSERT_NE(image, nullptr);
            // Row 8, column 16 of pixels stored row by row: in an icon 32 wide that is index 8 *
            // 32 + 16 = 272. The same point is read on screen as x = 16, y = 8.
            uint32_t rgb = image->pixels[8 * image->width + 16];  // 0x00RRGGBB
            // The icon keeps red in the high byte and a COLORREF keeps it in the low one, so the
            // three parts are taken out and put together again.
            EXPECT_EQ(win16test::ClientPixel(control, 16, 8), RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
            win16test::Key(dialog, VK_ESCAPE);
        }});
    }
    EXPECT_EQ(shown[0], LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP)));
    EXPECT_EQ(shown[1], shown[0]) << "opened again, the same icon";
    EXPECT_EQ(win16test::GdiObjectsAlive(), objects) << "the dialogs' font went with them";
}

TEST_F(DialogBoxTest, ADialogPlacedWithoutNoZOrderGoesToTheTop) {
    RegisterTestClass("Other");
    HWND other = CreateWindow("Other", "Other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    // The same call with and without SWP_NOZORDER, so the flag alone makes the difference.
    for (UINT flags : {SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER, SWP_NOSIZE | SWP_NOACTIVATE}) {
        Run(IDD_ABOUT, {[&](HWND dialog) {
            ShowWindow(other, SW_SHOWNOACTIVATE);
            // Puts the other window above the dialog first; otherwise the dialog could be on top
            // already and the check would prove nothing.
            SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            EXPECT_EQ(win16test::ZOrder().front(), other);
            // A null window to insert after is HWND_TOP. The zero size is ignored because of
            // SWP_NOSIZE.
            SetWindowPos(dialog, HWND(), 20, 30, 0, 0, flags);
            // With SWP_NOZORDER the right side is false, so the dialog must not be in front;
            // without it the dialog must be.
            EXPECT_EQ(win16test::ZOrder().front() == dialog, !(flags & SWP_NOZORDER)) << flags;
            RECT r;
            GetWindowRect(dialog, &r);
            EXPECT_EQ(r.left, 20);
            EXPECT_EQ(r.top, 30);
            win16test::Key(dialog, VK_ESCAPE);
        }});
    }
}

// The About template damaged: a control of a class the platform does not
// have, or the template cut short. DialogBox answers -1 and leaves nothing.
TEST_F(DialogBoxTest, ABadTemplateFailsWithMinusOne) {
    using namespace resource_script;
    const BYTE* data;
    DWORD size;
    ASSERT_TRUE(win16::FindResourceBytes(MAKEINTRESOURCE(RT_DIALOG), MAKEINTRESOURCE(IDD_ABOUT), &data, &size));
    // A copy, so that each case damages fresh bytes and none needs the pointer once other
    // resources are in use.
    const Bytes about(data, data + size);
    // The first control's class, "STATIC" in UTF-16.
    const char kStatic[] = "S\0T\0A\0T\0I\0C\0";
    // The length is six letters of two bytes each; the literal's own terminator is left out of the
    // search.
    auto found = std::search(about.begin(), about.end(), kStatic, kStatic + 12);
    ASSERT_NE(found, about.end());
    size_t staticClass = static_cast<size_t>(found - about.begin());
    struct Case {
        const char* what;
        const char* className;  // six letters in place of STATIC; null: left as it is
        size_t length;
    };
    const Case cases[] = {
        {"a class the platform does not have", "LISTBX", about.size()},
        {"cut among its controls", nullptr, about.size() / 2},
        {"cut in its last control", nullptr, about.size() - 3},
        {"cut in its header", nullptr, 10},
    };
    size_t windowsBefore = win16::AllWindows().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad(about.begin(), about.begin() + static_cast<long>(c.length));
        // Writes one 16-bit character per letter. The new name must have six letters too, so that
        // everything after it stays in place.
        for (int i = 0; c.className && i < 6; ++i) Patch(&bad, staticClass + 2 * i, static_cast<WORD>(c.className[i]));
        Bytes script = Script({{RT_DIALOG, IDD_ABOUT, bad}});
        win16test::UseResources(script.data(), static_cast<DWORD>(script.size()));
        // Called directly and without steps, because a dialog that fails to open does not go idle
        // and would leave a step waiting.
        EXPECT_EQ(DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), owner, TestDialogProc), -1);
        // Ends the use of script before the end of this pass destroys its bytes.
        win16test::UseResources(nullptr, 0);
        EXPECT_EQ(win16::AllWindows().size(), windowsBefore) << "no window left behind";
        // A failed dialog must not leave its owner disabled, or the program could no longer be
        // used.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

// A template names a control's class as its script spells it: "Button" is
// BUTTON, and its default push button is the dialog's default.
TEST_F(DialogBoxTest, AClassNameInAnyCaseIsTheControlClass) {
    using namespace resource_script;
    const BYTE* data;
    DWORD size;
    ASSERT_TRUE(win16::FindResourceBytes(MAKEINTRESOURCE(RT_DIALOG), MAKEINTRESOURCE(IDD_ALARM), &data, &size));
    const Bytes alarm(data, data + size);
    // The OK button: its class "BUTTON" before its title, its id before that.
    const char kOk[] = "B\0U\0T\0T\0O\0N\0\0\0O\0K\0\0\0";
    // Class and title are searched for together, because the class name alone would also match
    // other buttons. The literal's own terminator is left out.
    auto found = std::search(alarm.begin(), alarm.end(), kOk, kOk + sizeof kOk - 1);
    ASSERT_NE(found, alarm.end());
    size_t okClass = static_cast<size_t>(found - alarm.begin());
    const WORD kDefaultId = 77;  // not IDOK, which Enter sends without a default button
    for (const char* spelled : {"BUTTON", "Button", "button"}) {
        SCOPED_TRACE(spelled);
        Bytes patched = alarm;
        // The id is the 16-bit word just before the class name.
        Patch(&patched, okClass - 2, kDefaultId);
        for (int i = 0; i < 6; ++i) Patch(&patched, okClass + 2 * i, static_cast<WORD>(spelled[i]));
        Bytes script = Script({{RT_DIALOG, IDD_ALARM, patched}});
        win16test::UseResources(script.data(), static_cast<DWORD>(script.size()));
        seen = Seen{};
        // TestDialogProc does not end the dialog on id 77, so it is still open for the second
        // step's Escape, and the result is 102. If the button were not recognised as the default,
        // Enter would send IDOK and the result would be 101.
        short result = Run(IDD_ALARM, {[](HWND d) { win16test::Key(d, VK_RETURN); },
                                       [](HWND d) { win16test::Key(d, VK_ESCAPE); }});
        win16test::UseResources(nullptr, 0);
        EXPECT_EQ(result, 100 + IDCANCEL);
        EXPECT_EQ(seen.commands, (std::vector<WPARAM>{kDefaultId, IDCANCEL})) << "Enter pushes the default button";
    }
}

TEST(ScreenMetrics, AreTheXScreens) {
    std::string out;
    if (FILE* p = popen("xwininfo -root", "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    // Gives the number after a label, or -1 when the label is missing: "Width: 1024" gives 1024.
    // The match minds case, so the "Border width: " line is not taken for the width.
    auto field = [&](const char* name) {
        size_t at = out.find(name);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + std::strlen(name));
    };
    // Stops here with the output shown if xwininfo could not run or printed no width.
    ASSERT_GT(field("Width: "), 0) << out;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), field("Width: "));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), field("Height: "));
}

}  // namespace
