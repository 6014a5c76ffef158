// The dialog manager as Windows 3.1 has it, worked through DialogBox over
// small templates of this test's own: what the dialog procedure hears and
// in what order, the focus, the default button, keys, radio buttons.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "support/resource_script.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using resource_script::Control;

const WORD kButton = 0x80, kStatic = 0x82, kScrollBar = 0x84;
const WORD kTemplate = 1;

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool hadControls;  // the dialog had a child when it came
};
std::vector<Received> received;
// What WM_INITDIALOG does; TRUE when not set.
std::function<BOOL(HWND)> onInit;

BOOL CALLBACK RecordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    received.push_back(Received{msg, wParam, lParam, GetDlgItem(dialog, 1) || GetDlgItem(dialog, 10)});
    switch (msg) {
    case WM_INITDIALOG: return onInit ? onInit(dialog) : TRUE;
    case WM_COMMAND:
        if (wParam == IDCANCEL) EndDialog(dialog, 77);
        return TRUE;
    default: return FALSE;
    }
}

// The ids of the WM_COMMAND messages the procedure had.
std::vector<WPARAM> Commands() {
    std::vector<WPARAM> ids;
    for (const Received& r : received)
        if (r.msg == WM_COMMAND) ids.push_back(r.wParam);
    return ids;
}

// Ends a dialog from a test's last step, with what Run then answers: a
// dialog that ended before it, its checks not made, answers otherwise.
const short kDone = 5;
void Done(HWND dialog) { EndDialog(dialog, kDone); }

HWND Item(HWND dialog, WORD id) { return GetDlgItem(dialog, static_cast<short>(id)); }

bool WearsDefault(HWND dialog, WORD id) {
    return (SendMessage(Item(dialog, id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Two check boxes, an automatic one and a plain one, a scroll bar with its
// label, then OK (the default) and a push button with a mnemonic.
const std::vector<Control> kButtons = {
    {kButton, "&Auto", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 10, 5, 5, 40, 12},
    {kButton, "&Plain", BS_CHECKBOX | WS_TABSTOP, 11, 50, 5, 40, 12},
    {kStatic, "&Label", SS_LEFT | WS_GROUP, 14, 5, 22, 30, 8},
    {kScrollBar, "", SBS_HORZ | WS_TABSTOP, 13, 40, 22, 60, 9},
    {kButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 5, 40, 30, 14},
    {kButton, "&Go", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 12, 40, 40, 30, 14},
};

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        received.clear();
        onInit = nullptr;
        RegisterTestClass("Owner");
        owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
        ShowWindow(owner, SW_SHOW);
        win16test::PumpUntilIdle();
    }
    void TearDown() override { win16test::UseResources(nullptr, 0); }

    // Runs the template with `steps` done one after another as it goes idle;
    // the last one should close it.
    short Run(DWORD style, const std::vector<Control>& controls, std::vector<std::function<void(HWND)>> steps) {
        script = resource_script::Script(
            {{RT_DIALOG, kTemplate, resource_script::DialogTemplate(style, "Test", 8, "Arial", controls)}});
        win16test::UseResources(script.data(), static_cast<DWORD>(script.size()));
        for (auto& step : steps) win16test::WhenModalIdle(step);
        return DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(kTemplate), owner, RecordingProc);
    }

    HWND owner;
    resource_script::Bytes script;
};

void Escape(HWND dialog) { win16test::Key(dialog, VK_ESCAPE); }

// What the procedure hears before WM_INITDIALOG: with DS_SETFONT the font
// first, before any control exists; without it nothing, and the controls
// draw in the system font. Never WM_CREATE: the dialog class takes it.
TEST_F(DialogManagerTest, TheProcedureHearsOfTheFontBeforeAnyControlAndThenWmInitDialog) {
    struct Case {
        DWORD style;
        std::vector<UINT> before;  // the messages up to WM_INITDIALOG, in order
    };
    const Case cases[] = {
        {kModal | DS_SETFONT, {WM_SETFONT, WM_INITDIALOG}},
        {kModal, {WM_INITDIALOG}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        received.clear();
        HFONT dialogFont = HFONT();
        std::vector<HFONT> controlFonts;
        Run(c.style,
            {{kStatic, "WWWWWWWW", SS_LEFT, 10, 5, 5, 100, 20}, {kButton, "OK", BS_PUSHBUTTON, IDOK, 5, 30, 30, 14}},
            {[&](HWND dialog) {
                dialogFont = HFONT(static_cast<WORD>(SendMessage(dialog, WM_GETFONT, 0, 0)));
                for (WORD id : {10, IDOK})
                    controlFonts.push_back(HFONT(static_cast<WORD>(SendMessage(Item(dialog, id), WM_GETFONT, 0, 0))));
                Escape(dialog);
            }});
        std::vector<UINT> before;
        for (const Received& r : received) {
            before.push_back(r.msg);
            if (r.msg == WM_INITDIALOG) break;
        }
        EXPECT_EQ(before, c.before);
        bool setFont = (c.style & DS_SETFONT) != 0;
        EXPECT_EQ(dialogFont != HFONT(), setFont) << "WM_GETFONT answers NULL for the system font";
        if (setFont) {
            EXPECT_FALSE(received[0].hadControls) << "WM_SETFONT comes before any control is made";
            EXPECT_EQ(HFONT(static_cast<WORD>(received[0].wParam)), dialogFont);
        }
        EXPECT_EQ(controlFonts, std::vector<HFONT>(2, dialogFont)) << "each control keeps the font it was given";
        EXPECT_TRUE(std::none_of(received.begin(), received.end(), [](const Received& r) {
            return r.msg == WM_CREATE || r.msg == WM_NCCREATE;
        }));
    }
}

// The base units of a font as Windows takes them, and how wide the text's
// ink is in it.
void UnitsOf(HFONT font, const char* text, short* cx, short* cy, short* width) {
    HDC hdc = GetDC(HWND());
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    short letters = LOWORD(GetTextExtent(hdc, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52));
    *width = LOWORD(GetTextExtent(hdc, text, static_cast<short>(lstrlen(text))));
    SelectObject(hdc, old);
    ReleaseDC(HWND(), hdc);
    *cx = static_cast<short>((letters + 26) / 52);
    *cy = tm.tmHeight;
}

// The last column with ink (black) in the control, plus one.
short InkWidth(HWND control) {
    RECT rc;
    GetClientRect(control, &rc);
    short right = 0;
    for (short y = 0; y < rc.bottom; ++y)
        for (short x = 0; x < rc.right; ++x)
            if (win16test::ClientPixel(control, x, y) == RGB(0, 0, 0)) right = std::max<short>(right, short(x + 1));
    return right;
}

// A template is laid out in dialog units of its font, the system font
// without DS_SETFONT, and its text drawn in that font.
TEST_F(DialogManagerTest, ATemplateIsLaidOutAndDrawnInItsFontOrTheSystemFont) {
    const char kText[] = "WWWWWWWW";
    for (DWORD style : {DWORD(kModal | DS_SETFONT), kModal}) {
        SCOPED_TRACE(style);
        Run(style, {{kStatic, kText, SS_LEFT, 10, 5, 5, 100, 12}}, {[&](HWND dialog) {
                HFONT font = HFONT(static_cast<WORD>(SendMessage(dialog, WM_GETFONT, 0, 0)));
                if (!font) font = HFONT(GetStockObject(SYSTEM_FONT));
                short cx, cy, width;
                UnitsOf(font, kText, &cx, &cy, &width);
                RECT client, item;
                GetClientRect(dialog, &client);
                GetClientRect(Item(dialog, 10), &item);
                EXPECT_EQ(client.right, (120 * cx + 2) / 4);
                EXPECT_EQ(client.bottom, (60 * cy + 4) / 8);
                EXPECT_EQ(item.right, (100 * cx + 2) / 4);
                EXPECT_NEAR(InkWidth(Item(dialog, 10)), width, 1) << "drawn in the font it was laid out in";
                Escape(dialog);
            }});
    }
}

// WM_INITDIALOG's answer: TRUE puts the focus on wParam's control even
// after the handler moved it, FALSE keeps the handler's.
TEST_F(DialogManagerTest, InitDialogTrueFocusesItsWParamFalseKeepsTheHandlersChoice) {
    struct Case {
        bool handlerFocuses;  // the handler puts the focus on Plain
        BOOL answer;
        WORD focus;
    };
    const Case cases[] = {{false, TRUE, 10}, {true, TRUE, 10}, {true, FALSE, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handlerFocuses << c.answer);
        received.clear();
        HWND wParamControl = HWND();
        onInit = [&](HWND dialog) {
            if (c.handlerFocuses) SetFocus(Item(dialog, 11));
            return c.answer;
        };
        Run(kModal, kButtons, {[&](HWND dialog) {
                EXPECT_EQ(GetFocus(), Item(dialog, c.focus));
                wParamControl = Item(dialog, 10);
                Escape(dialog);
            }});
        auto init = std::find_if(received.begin(), received.end(),
                                 [](const Received& r) { return r.msg == WM_INITDIALOG; });
        ASSERT_NE(init, received.end());
        EXPECT_EQ(HWND(init->wParam), wParamControl) << "the first tab stop";
    }
}

// Keys and WM_NEXTDLGCTL from the automatic check box, which has the focus
// as the dialog opens: where the focus goes, what the procedure is told,
// which button wears the default border, and the check boxes' state.
TEST_F(DialogManagerTest, KeysAndNextDlgCtlMoveTheFocusClickButtonsAndTheDefaultFollows) {
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        WORD focus;
        std::vector<WPARAM> commands;
        WORD wearer;  // the push button with the default border
        UINT autoChecked;
    };
    const Case cases[] = {
        {"Alt+mnemonic of an automatic check box toggles it", [](HWND d) { win16test::Key(d, 'A', true); }, 10, {10},
         IDOK, 1},
        {"twice, back", [](HWND d) {
             win16test::Key(d, 'A', true);
             win16test::Key(d, 'A', true);
         }, 10, {10, 10}, IDOK, 0},
        {"the bare letter where the control takes no characters", [](HWND d) { win16test::Char(d, 'a'); }, 10, {10},
         IDOK, 1},
        {"a plain check box only reports", [](HWND d) { win16test::Key(d, 'P', true); }, 11, {11}, IDOK, 0},
        {"Alt+mnemonic of a push button pushes it", [](HWND d) { win16test::Key(d, 'G', true); }, 12, {12}, 12, 0},
        {"a static's mnemonic focuses the tab stop after it", [](HWND d) { win16test::Key(d, 'L', true); }, 13, {},
         IDOK, 0},
        {"from a control that is no button to a push button the default goes along",
         [](HWND d) {
             SendMessage(d, WM_NEXTDLGCTL, Item(d, 13), TRUE);
             SendMessage(d, WM_NEXTDLGCTL, Item(d, 12), TRUE);
         },
         12, {}, 12, 0},
        {"WM_NEXTDLGCTL 0 goes to the next tab stop", [](HWND d) { SendMessage(d, WM_NEXTDLGCTL, 0, 0); }, 11, {},
         IDOK, 0},
        {"WM_NEXTDLGCTL 1 to the previous one, wrapping", [](HWND d) { SendMessage(d, WM_NEXTDLGCTL, 1, 0); }, 12,
         {}, 12, 0},
        {"WM_NEXTDLGCTL with lParam TRUE to the control named",
         [](HWND d) { SendMessage(d, WM_NEXTDLGCTL, Item(d, 12), TRUE); }, 12, {}, 12, 0},
        {"and from a push button to a check box the default comes back",
         [](HWND d) {
             SendMessage(d, WM_NEXTDLGCTL, Item(d, 12), TRUE);
             SendMessage(d, WM_NEXTDLGCTL, Item(d, 11), TRUE);
         },
         11, {}, IDOK, 0},
        {"Enter pushes the focused push button",
         [](HWND d) {
             SendMessage(d, WM_NEXTDLGCTL, Item(d, 12), TRUE);
             win16test::Key(d, VK_RETURN);
         },
         12, {12}, 12, 0},
        {"Enter off the push buttons pushes the default", [](HWND d) { win16test::Key(d, VK_RETURN); }, 10, {IDOK},
         IDOK, 0},
        {"but not when it is disabled",
         [](HWND d) {
             EnableWindow(Item(d, IDOK), FALSE);
             win16test::Key(d, VK_RETURN);
         },
         10, {}, IDOK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        short answer = Run(kModal, kButtons, {c.act, [&](HWND dialog) {
                                   EXPECT_EQ(GetFocus(), Item(dialog, c.focus));
                                   for (WORD id : {WORD(IDOK), WORD(12)})
                                       EXPECT_EQ(WearsDefault(dialog, id), id == c.wearer) << id;
                                   EXPECT_EQ(IsDlgButtonChecked(dialog, 10), c.autoChecked);
                                   EXPECT_EQ(IsDlgButtonChecked(dialog, 11), 0u);
                                   LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                                   EXPECT_EQ(def, MAKELONG(IDOK, DC_HASDEFID)) << "the default id never moves";
                                   EXPECT_TRUE(std::none_of(received.begin(), received.end(), [](const Received& r) {
                                       return r.msg == WM_SYSCOMMAND;
                                   })) << "a key the dialog took goes no further";
                                   Done(dialog);
                               }});
        EXPECT_EQ(answer, kDone);
        EXPECT_EQ(Commands(), c.commands);
    }
}

// Two groups of radio buttons: automatic ones (with a check box among them)
// and plain ones.
const std::vector<Control> kRadios = {
    {kButton, "&One", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 10, 5, 5, 40, 12},
    {kButton, "&Two", BS_AUTORADIOBUTTON, 11, 5, 20, 40, 12},
    {kButton, "&Check", BS_AUTOCHECKBOX, 13, 60, 35, 40, 12},  // in the group, not a radio button
    {kButton, "T&hree", BS_AUTORADIOBUTTON, 12, 5, 35, 40, 12},
    {kButton, "&Red", BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP, 20, 60, 5, 40, 12},
    {kButton, "&Blue", BS_RADIOBUTTON, 21, 60, 20, 40, 12},
    {kButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 5, 44, 30, 12},
};

// Radio buttons keep a check; an automatic one clicked clears the others of
// its group and no other; a plain one only reports. From One checked, Red
// checked (by CheckRadioButton), and the focus on One.
TEST_F(DialogManagerTest, RadioButtonsKeepACheckAndAutomaticOnesClearTheirGroup) {
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        std::vector<WORD> checked;
        std::vector<WPARAM> commands;
    };
    const Case cases[] = {
        {"as set", [](HWND) {}, {10, 13, 20}, {}},
        {"a click on an automatic one", [](HWND d) { win16test::Click(Item(d, 12), 4, 4); }, {12, 13, 20}, {12}},
        {"its mnemonic", [](HWND d) { win16test::Key(d, 'T', true); }, {11, 13, 20}, {11}},
        {"an arrow moves the choice with the focus", [](HWND d) { win16test::Key(d, VK_DOWN); }, {11, 13, 20}, {11}},
        {"up from the first goes round to the last", [](HWND d) { win16test::Key(d, VK_UP); }, {12, 13, 20}, {12}},
        {"a plain one only reports", [](HWND d) { win16test::Click(Item(d, 21), 4, 4); }, {10, 13, 20}, {21}},
        {"CheckRadioButton checks one of a range and clears the rest",
         [](HWND d) { CheckRadioButton(d, 20, 21, 21); }, {10, 13, 21}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        onInit = [](HWND dialog) {
            CheckDlgButton(dialog, 10, 1);
            CheckDlgButton(dialog, 13, 1);
            CheckRadioButton(dialog, 20, 21, 20);
            return TRUE;
        };
        short answer = Run(kModal, kRadios, {c.act, [&](HWND dialog) {
                                  for (WORD id : {10, 11, 12, 13, 20, 21}) {
                                      bool on = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
                                      EXPECT_EQ(IsDlgButtonChecked(dialog, static_cast<short>(id)), on ? 1u : 0u)
                                          << id;
                                  }
                                  EXPECT_EQ(SendMessage(Item(dialog, 10), WM_GETDLGCODE, 0, 0),
                                            DLGC_BUTTON | DLGC_RADIOBUTTON);
                                  Done(dialog);
                              }});
        EXPECT_EQ(answer, kDone);
        EXPECT_EQ(Commands(), c.commands);
    }
}

// A checked radio button shows its dot: black at the middle of the circle,
// white when not checked.
TEST_F(DialogManagerTest, ARadioButtonShowsItsCheckAsADot) {
    onInit = [](HWND dialog) {
        CheckDlgButton(dialog, 10, 1);
        return TRUE;
    };
    Run(kModal, kRadios, {[](HWND dialog) {
            for (WORD id : {10, 11}) {
                RECT rc;
                GetClientRect(Item(dialog, id), &rc);
                short middle = static_cast<short>((rc.bottom - 12) / 2 + 6);
                EXPECT_EQ(win16test::ClientPixel(Item(dialog, id), 6, middle),
                          id == 10 ? RGB(0, 0, 0) : RGB(255, 255, 255))
                    << id;
                EXPECT_EQ(win16test::ClientPixel(Item(dialog, id), 0, middle), RGB(0, 0, 0)) << "the circle";
            }
            Escape(dialog);
        }});
}

// Children are kept as Windows keeps them, the first made on top: of two
// controls with one id GetDlgItem finds the first, and Tab goes in the
// order they were made.
TEST_F(DialogManagerTest, GetDlgItemFindsTheFirstMadeOfTwoControlsWithOneId) {
    EXPECT_EQ(Run(kModal,
        {{kButton, "First", BS_PUSHBUTTON | WS_TABSTOP, 10, 5, 5, 40, 12},
         {kButton, "Second", BS_PUSHBUTTON | WS_TABSTOP, 10, 50, 5, 40, 12},
         {kButton, "Third", BS_PUSHBUTTON | WS_TABSTOP, 11, 5, 25, 40, 12}},
        {[](HWND dialog) {
             char text[16];
             GetWindowText(Item(dialog, 10), text, sizeof text);
             EXPECT_STREQ(text, "First");
             EXPECT_EQ(GetFocus(), Item(dialog, 10));
             win16test::Key(dialog, VK_TAB);
         },
         [](HWND dialog) {
             char text[16];
             GetWindowText(GetFocus(), text, sizeof text);
             EXPECT_STREQ(text, "Second");
             Done(dialog);
         }}),
        kDone);
}

// An idle modal dialog tells its owner it waits, unless its template says
// DS_NOIDLEMSG.
TEST_F(DialogManagerTest, AnIdleDialogSendsItsOwnerWmEnterIdleUnlessDsNoIdleMsg) {
    for (DWORD style : {kModal, DWORD(kModal | DS_NOIDLEMSG)}) {
        SCOPED_TRACE(style);
        win16test::ClearMessages();
        Run(style, kButtons, {[&](HWND dialog) {
                std::vector<MSG> idle;
                for (const MSG& m : win16test::Messages(owner))
                    if (m.message == WM_ENTERIDLE) idle.push_back(m);
                if (style & DS_NOIDLEMSG) {
                    EXPECT_TRUE(idle.empty());
                } else {
                    ASSERT_FALSE(idle.empty());
                    EXPECT_EQ(idle.back().wParam, MSGF_DIALOGBOX);
                    EXPECT_EQ(HWND(LOWORD(idle.back().lParam)), dialog);
                }
                Escape(dialog);
            }});
    }
}

LRESULT CALLBACK EndsTheDialogWhenIdleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
        EndDialog(HWND(LOWORD(lParam)), 9);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// An owner may end the dialog when told it waits: it ends there, without
// waiting for another message first.
TEST_F(DialogManagerTest, AnOwnerThatEndsTheDialogWhenToldItWaitsEndsItThere) {
    ASSERT_TRUE(RegisterTestClass("EndsWhenIdle", EndsTheDialogWhenIdleProc));
    DestroyWindow(owner);
    owner = CreateWindow("EndsWhenIdle", "Owner", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, HWND(), HMENU(),
                         HINSTANCE(), nullptr);
    ShowWindow(owner, SW_SHOW);
    win16test::PumpUntilIdle();
    EXPECT_EQ(Run(kModal, kButtons, {}), 9);
}

// Keys typed into another window while a dialog is open are that window's:
// the dialog takes none of them for itself.
TEST_F(DialogManagerTest, KeysMeantForAnotherWindowAreNotTheDialogs) {
    HWND other = CreateWindow("Owner", "Other", WS_OVERLAPPEDWINDOW, 500, 100, 200, 150, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(Run(kModal, kButtons,
        {[&](HWND dialog) {
             SetFocus(other);
             win16test::ClearMessages();
             for (UINT vk : {UINT(VK_TAB), UINT(VK_RETURN), UINT(VK_ESCAPE), UINT(VK_DOWN)}) win16test::Key(other, vk);
             win16test::Char(other, 'g');
             win16test::Key(other, 'G', true);
             (void)dialog;
         },
         [&](HWND dialog) {
             // Tab, Enter and Escape have characters too.
             EXPECT_EQ(win16test::MessageCount(other, WM_KEYDOWN), 5);
             EXPECT_EQ(win16test::MessageCount(other, WM_CHAR), 4);
             EXPECT_EQ(win16test::MessageCount(other, WM_SYSCHAR), 1);
             EXPECT_EQ(GetFocus(), other);
             EXPECT_TRUE(Commands().empty()) << "nothing pushed, nothing cancelled";
             Done(dialog);
         }}),
        kDone) << "still open after the keys";
    DestroyWindow(other);
}

// Deactivated and activated again, the dialog gives the focus back to the
// control that had it, also after the focus was taken away with
// SetFocus(NULL).
TEST_F(DialogManagerTest, ReactivatedTheDialogFocusesTheControlThatHadItLast) {
    HWND other = CreateWindow("Owner", "Other", WS_OVERLAPPEDWINDOW, 500, 100, 200, 150, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(other, SW_SHOW);
    auto awayAndBack = [&](HWND) {
        SetActiveWindow(other);
        // A click on the disabled owner brings its dialog back.
        win16test::Click(owner, 10, 10);
    };
    EXPECT_EQ(Run(kModal, kButtons,
        {[&](HWND dialog) {
             SetFocus(Item(dialog, 11));
             awayAndBack(dialog);
         },
         [&](HWND dialog) {
             EXPECT_EQ(GetActiveWindow(), dialog);
             EXPECT_EQ(GetFocus(), Item(dialog, 11));
             SetFocus(HWND());
             awayAndBack(dialog);
         },
         [&](HWND dialog) {
             EXPECT_EQ(GetActiveWindow(), dialog);
             EXPECT_EQ(GetFocus(), Item(dialog, 11)) << "after SetFocus(NULL)";
             Done(dialog);
         }}),
        kDone);
    DestroyWindow(other);
}

LRESULT CALLBACK WantsCharsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETDLGCODE) return DLGC_WANTCHARS;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A control that wants characters gets the letters, which are then no
// mnemonics; Alt+letter still is one.
TEST_F(DialogManagerTest, AControlThatWantsCharactersGetsTheLetters) {
    RegisterTestClass("WantsChars", WantsCharsProc);
    HWND edit = HWND();
    onInit = [&](HWND dialog) {
        edit = CreateWindow("WantsChars", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 40, 40, 12, dialog, HMENU(30),
                            HINSTANCE(), nullptr);
        SetFocus(edit);
        return FALSE;
    };
    EXPECT_EQ(Run(kModal, kButtons,
                  {[&](HWND dialog) {
                       win16test::ClearMessages();
                       win16test::Char(dialog, 'a');
                   },
                   [&](HWND dialog) {
                       EXPECT_EQ(win16test::MessageCount(edit, WM_CHAR), 1);
                       EXPECT_EQ(GetFocus(), edit);
                       EXPECT_TRUE(Commands().empty());
                       win16test::Key(dialog, 'A', true);
                   },
                   [&](HWND dialog) {
                       EXPECT_EQ(Commands(), std::vector<WPARAM>{10});
                       EXPECT_EQ(IsDlgButtonChecked(dialog, 10), 1u);
                       Done(dialog);
                   }}),
              kDone);
}

// Of two controls with one mnemonic, each press reaches the next of them
// after the focus, which starts on the first.
TEST_F(DialogManagerTest, AMnemonicPressedAgainReachesTheNextControlWithIt) {
    EXPECT_EQ(Run(kModal,
                  {{kButton, "&Sun", BS_CHECKBOX | WS_TABSTOP, 10, 5, 5, 40, 12},
                   {kButton, "&Sea", BS_CHECKBOX | WS_TABSTOP, 11, 50, 5, 40, 12}},
                  {[](HWND dialog) {
                       for (int i = 0; i < 3; ++i) win16test::Key(dialog, 'S', true);
                   },
                   [](HWND dialog) {
                       EXPECT_EQ(GetFocus(), Item(dialog, 11));
                       Done(dialog);
                   }}),
              kDone);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{11, 10, 11})) << "round and round";
}

}  // namespace
