// MessageBox: a platform dialog made of the icon of its kind, the text with
// word breaks and the buttons of its type, run modal like any dialog.
#include "user/dialog.h"
#include "user/window.h"
#include "gdi/record.h"
#include "kernel/module.h"
#include "testing.h"

#include <algorithm>
#include <vector>

namespace win16 {
namespace {

// Turns the style bits of a call into a button set, an optional stock icon and a default button,
// builds the child controls from them and waits for an answer. The index of the button set runs
// through it all: RunBox hands it to RunModalDialog, MessageBoxProc keeps the lParam of
// WM_INITDIALOG in openBoxes, and WM_COMMAND looks it up there to learn which ids may end the box.
// In test mode each call is recorded first, and unless boxes are to be shown the default answer
// comes back with no window made.
struct ButtonSet {
    UINT type;              // the MB_TYPEMASK bits
    std::vector<WORD> ids;  // left to right
    WORD onCancel;          // the answer to Escape and Close; 0 when they do nothing
};

// Escape answers Cancel where there is one; a lone OK takes it too.
const ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {MB_YESNO, {IDYES, IDNO}, 0},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
};

struct ButtonName {
    WORD id;
    const char* text;
};

const ButtonName kButtonNames[] = {
    {IDOK, "OK"},       {IDCANCEL, "Cancel"}, {IDABORT, "&Abort"}, {IDRETRY, "&Retry"},
    {IDIGNORE, "&Ignore"}, {IDYES, "&Yes"},   {IDNO, "&No"},
};

struct IconKind {
    UINT style;  // the MB_ICONMASK bits
    WORD stockIcon;
};

const IconKind kIcons[] = {
    {MB_ICONHAND, IDI_HAND_ID},
    {MB_ICONQUESTION, IDI_QUESTION_ID},
    {MB_ICONEXCLAMATION, IDI_EXCLAMATION_ID},
    {MB_ICONASTERISK, IDI_ASTERISK_ID},
};

// Unnumbered statics, as in a template: no answer's id may find them.
const WORD kStaticId = 0xFFFF;

// Grows only in test mode, and nothing here empties it.
std::vector<win16test::MessageBoxRecord> records;
bool showBoxes = false;

// Gives an index rather than a pointer, so that it can travel in an LPARAM.
LPARAM SetIndexFor(UINT style) {
    for (size_t i = 0; i < sizeof kButtonSets / sizeof kButtonSets[0]; ++i)
        if (kButtonSets[i].type == (style & MB_TYPEMASK)) return static_cast<LPARAM>(i);
    return 0;
}

// 0 means no icon, and RunBox then leaves out the image, its column and the beep.
WORD IconFor(UINT style) {
    for (const IconKind& kind : kIcons)
        if (kind.style == (style & MB_ICONMASK)) return kind.stockIcon;
    return 0;
}

const char* NameOf(WORD id) {
    for (const ButtonName& name : kButtonNames)
        if (name.id == id) return name.text;
    return "";
}

// The default button sits in the bits from 8 up: MB_DEFBUTTON2 is 0x0100, which gives index 1. In
// a set of one button that is held to index 0.
size_t DefaultButton(const ButtonSet& set, UINT style) {
    size_t index = (style & MB_DEFMASK) >> 8;
    return std::min(index, set.ids.size() - 1);
}

// The boxes open now, each with the index of its button set.
std::vector<std::pair<HWND, LPARAM>> openBoxes;

// Null for a box that has not yet had WM_INITDIALOG or is already past WM_NCDESTROY.
const ButtonSet* SetOf(HWND box) {
    for (const auto& open : openBoxes)
        if (open.first == box) return &kButtonSets[open.second];
    return nullptr;
}

BOOL CALLBACK MessageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        openBoxes.emplace_back(hwnd, lParam);
        // The default button starts with the focus.
        SetFocus(GetDlgItem(hwnd, static_cast<short>(LOWORD(SendMessage(hwnd, DM_GETDEFID, 0, 0)))));
        return FALSE;
    case WM_COMMAND: {
        const ButtonSet* set = SetOf(hwnd);
        if (!set) return FALSE;
        WORD answer = wParam == IDCANCEL ? set->onCancel : 0;
        if (std::find(set->ids.begin(), set->ids.end(), wParam) != set->ids.end()) answer = wParam;
        if (answer) EndDialog(hwnd, static_cast<short>(answer));
        return TRUE;
    }
    case WM_NCDESTROY:
        openBoxes.erase(std::remove_if(openBoxes.begin(), openBoxes.end(),
                                       [&](const std::pair<HWND, LPARAM>& open) { return open.first == hwnd; }),
                        openBoxes.end());
        return FALSE;
    default: return FALSE;
    }
}

// The box laid out from the system font's character cell, as Windows 3.1
// did: the icon and the text side by side with the text as wide as needed up
// to five eighths of the screen, the buttons in a row centred below.
struct Layout {
    RECT icon, text;
    std::vector<RECT> buttons;
    short width, height;  // the client area
};

// Works in client coordinates and needs at least one button. The icon rectangle is filled in even
// without an icon, but then has no meaning.
Layout LayOut(HWND box, LPCSTR text, bool hasIcon, size_t buttonCount) {
    GdiRecordPause pause;
    HDC hdc = GetDC(box);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    short cx = tm.tmAveCharWidth, cy = static_cast<short>(tm.tmHeight + tm.tmExternalLeading);
    short margin = static_cast<short>(cx * 2);
    short iconSize = GetSystemMetrics(SM_CXICON);
    short textLeft = static_cast<short>(hasIcon ? margin + iconSize + margin : margin);
    // On a 640 pixel screen with characters 8 wide and an icon, the text starts at 16 + 32 + 16 =
    // 64 and may be 400 - 64 - 16 = 320 wide.
    short maxText = static_cast<short>(GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - textLeft - margin);
    // At least one character wide, so that a very narrow screen cannot make the width zero or
    // negative.
    RECT measured = {0, 0, std::max<short>(maxText, cx), 0};
    // DT_CALCRECT draws nothing and writes the wrapped size back. As left and top are 0, right and
    // bottom are then the width and height.
    DrawText(hdc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ReleaseDC(box, hdc);

    Layout l;
    short textW = measured.right, textH = measured.bottom;
    short bw = static_cast<short>(cx * 9), bh = static_cast<short>(cy * 7 / 4), gap = static_cast<short>(cx * 2);
    short n = static_cast<short>(buttonCount);
    short row = static_cast<short>(n * bw + (n - 1) * gap);
    short content = static_cast<short>(textLeft + textW + margin);
    // With characters 8 wide, no icon and a text of 40, the content is 72 but one button needs 72
    // + 32 = 104, so the box is 104 wide and the text shifts right by 16.
    l.width = std::max<short>(content, static_cast<short>(row + 2 * margin));
    // The taller of icon and text sets the height, and the other is centred against it.
    short bodyH = std::max<short>(textH, hasIcon ? iconSize : 0);
    short top = cy;
    // A content narrower than the buttons sits in the middle.
    short shift = static_cast<short>((l.width - content) / 2);
    short iconTop = static_cast<short>(top + (bodyH - iconSize) / 2);
    l.icon = RECT{static_cast<short>(margin + shift), iconTop, static_cast<short>(margin + shift + iconSize),
                  static_cast<short>(iconTop + iconSize)};
    short textTop = static_cast<short>(top + (bodyH - textH) / 2);
    l.text = RECT{static_cast<short>(textLeft + shift), textTop, static_cast<short>(textLeft + shift + textW),
                  static_cast<short>(textTop + textH)};
    short buttonTop = static_cast<short>(top + bodyH + cy);
    short x = static_cast<short>((l.width - row) / 2);
    for (short i = 0; i < n; ++i) {
        l.buttons.push_back(RECT{x, buttonTop, static_cast<short>(x + bw), static_cast<short>(buttonTop + bh)});
        x = static_cast<short>(x + bw + gap);
    }
    l.height = static_cast<short>(buttonTop + bh + cy * 3 / 4);
    return l;
}

HWND Control(HWND box, LPCSTR cls, LPCSTR text, DWORD style, const RECT& r, WORD id) {
    // As a template's controls, they tell the box nothing of their lives.
    return CreateWindowEx(WS_EX_NOPARENTNOTIFY, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                          static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top), box, HMENU(id),
                          ModuleInstance(), nullptr);
}

short RunBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    LPARAM setIndex = SetIndexFor(style);
    const ButtonSet& set = kButtonSets[setIndex];
    WORD icon = IconFor(style);
    HWND box = CreateDialogWindow(owner, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, MessageBoxProc,
                                  CTLCOLOR_MSGBOX);
    if (!box) return 0;
    Layout l = LayOut(box, text, icon != 0, set.ids.size());
    if (icon) {
        HWND image = Control(box, "Static", "", SS_ICON, l.icon, kStaticId);
        SendMessage(image, STM_SETICON, LoadIcon(HINSTANCE(), MAKEINTRESOURCE(icon)), 0);
    }
    Control(box, "Static", text, (icon ? SS_LEFT : SS_CENTER) | SS_NOPREFIX, l.text, kStaticId);
    size_t chosen = DefaultButton(set, style);
    for (size_t i = 0; i < set.ids.size(); ++i) {
        DWORD kind = (i == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        Control(box, "Button", NameOf(set.ids[i]), kind, l.buttons[i], set.ids[i]);
    }
    SendMessage(box, DM_SETDEFID, set.ids[chosen], 0);
    RECT outer = CentredDialogRect(box, l.width, l.height, owner);
    SetWindowPos(box, HWND(), outer.left, outer.top, static_cast<short>(outer.right - outer.left),
                 static_cast<short>(outer.bottom - outer.top), SWP_NOZORDER | SWP_NOACTIVATE);
    if (icon) MessageBeep(style & MB_ICONMASK);
    short answer = RunModalDialog(box, setIndex);
    // Ended by the quit message without an answer: as if cancelled.
    return answer == IDCANCEL && set.onCancel ? static_cast<short>(set.onCancel) : answer;
}

}  // namespace
}  // namespace win16

using namespace win16;

// Null strings are replaced before anything else, so the test record and the real box get the same
// text and title.
short WINAPI MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    if (!lpszText) lpszText = "";
    if (!lpszTitle) lpszTitle = "Error";
    if (TestMode()) {
        records.push_back(win16test::MessageBoxRecord{hwndParent, lpszText, lpszTitle, fuStyle});
        if (!showBoxes) {
            // The same choice RunBox makes for its default button, so a test gets the answer that
            // Enter would give at the start.
            const ButtonSet& set = kButtonSets[SetIndexFor(fuStyle)];
            return static_cast<short>(set.ids[DefaultButton(set, fuStyle)]);
        }
    }
    return RunBox(hwndParent, lpszText, lpszTitle, fuStyle);
}

namespace win16test {

// Returns a copy, which later boxes do not change.
std::vector<MessageBoxRecord> MessageBoxes() { return records; }

void ShowMessageBoxes(bool show) { showBoxes = show; }

}  // namespace win16test
