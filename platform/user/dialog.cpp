// Dialog windows: the platform's dialog class and its default procedure, the
// keys a dialog takes for itself, and the modal loop that runs one.
#include "user/dialog.h"
#include "user/window.h"
#include "gdi/record.h"
#include "kernel/module.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace win16 {
namespace {

const char kDialogClass[] = "#32770";

struct DialogState {
    DLGPROC proc = nullptr;
    UINT colorType = CTLCOLOR_DLG;
    bool ended = false;
    short result = 0;
    HWND focus;        // the control that gets the focus when the dialog is activated
    WORD defaultId = IDOK;
    HFONT font;        // WM_SETFONT's; none is the system font
    HFONT ownFont;     // made for the template; the dialog deletes it when it goes
};

std::map<WORD, DialogState> dialogs;

DialogState* FindDialog(HWND hwnd) {
    auto it = dialogs.find(hwnd);
    return it == dialogs.end() ? nullptr : &it->second;
}

bool IsInside(HWND dialog, HWND hwnd) {
    for (Window* w = FindWindowRecord(hwnd); w; w = w->IsChild() ? FindWindowRecord(w->parent) : nullptr)
        if (w->hwnd == dialog) return true;
    return false;
}

// The controls in tab order, which is the order they were made in: children
// are kept top first and each new one goes to the bottom.
std::vector<HWND> Controls(HWND dialog) {
    Window* window = FindWindowRecord(dialog);
    if (!window) return {};
    return window->children;
}

bool IsTabStop(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && w->Visible() && !(w->style & WS_DISABLED) && (w->style & WS_TABSTOP);
}

// The tab stop after `from` (before it when backward), wrapping around; the
// first one when `from` is none of them.
HWND NextTabStop(HWND dialog, HWND from, bool backward) {
    std::vector<HWND> order = Controls(dialog);
    if (backward) std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), from);
    size_t start = at == order.end() ? order.size() - 1 : static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= order.size(); ++step) {
        HWND candidate = order[(start + step) % order.size()];
        if (IsTabStop(candidate)) return candidate;
    }
    return HWND();
}

WORD DefaultId(HWND dialog) {
    LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<WORD>(IDOK);
}

UINT DialogCode(HWND control) { return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)); }

bool IsPushButton(HWND control) { return (DialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

void Command(HWND dialog, WORD id) {
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(GetDlgItem(dialog, static_cast<short>(id)), BN_CLICKED));
}

// A button clicks itself; of a control of another class the dialog tells.
void Click(HWND dialog, HWND control) {
    if (!ClickButton(control)) Command(dialog, static_cast<WORD>(GetDlgCtrlID(control)));
}

// Arrows move within the group, wrapping, over the controls that can take
// the focus.
HWND NextInGroup(HWND from, bool backward) {
    std::vector<HWND> group = ControlsOfGroup(from);
    auto at = std::find(group.begin(), group.end(), from);
    if (at == group.end()) return HWND();
    size_t count = group.size(), index = static_cast<size_t>(at - group.begin());
    for (size_t step = 1; step < count; ++step) {
        size_t i = backward ? (index + count - step) % count : (index + step) % count;
        HWND candidate = group[i];
        Window* w = FindWindowRecord(candidate);
        if (!w || !w->Visible() || (w->style & WS_DISABLED)) continue;
        if (SendMessage(candidate, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) continue;
        return candidate;
    }
    return HWND();
}

// The letter after the text's lone '&', lowered; 0 when it has none.
char Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// The control whose mnemonic is `ch`, looking from the one after `from` on
// and wrapping around, as a second press reaches the next one.
HWND ControlWithMnemonic(HWND dialog, HWND from, char ch) {
    std::vector<HWND> order = Controls(dialog);
    if (order.empty()) return HWND();
    auto at = std::find(order.begin(), order.end(), from);
    size_t start = at == order.end() ? order.size() - 1 : static_cast<size_t>(at - order.begin());
    char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (size_t step = 1; step <= order.size(); ++step) {
        HWND candidate = order[(start + step) % order.size()];
        Window* w = FindWindowRecord(candidate);
        if (!w || !w->Visible() || (w->style & WS_DISABLED)) continue;
        UINT code = static_cast<UINT>(SendMessage(candidate, WM_GETDLGCODE, 0, 0));
        if ((code & DLGC_STATIC) && (w->style & SS_NOPREFIX)) continue;
        if (!(code & (DLGC_STATIC | DLGC_BUTTON))) continue;
        if (Mnemonic(w->text) == wanted) return candidate;
    }
    return HWND();
}

// A button's mnemonic focuses and clicks it; a static text's moves the
// focus to the tab stop after it, the control it names.
bool DialogMnemonic(HWND dialog, HWND focus, char ch) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
    HWND target = ControlWithMnemonic(dialog, focus, ch);
    if (!target) return false;
    UINT code = static_cast<UINT>(SendMessage(target, WM_GETDLGCODE, 0, 0));
    if (code & DLGC_STATIC) {
        if (HWND next = NextTabStop(dialog, target, false)) SetFocus(next);
        return true;
    }
    SetFocus(target);
    Click(dialog, target);
    return true;
}

// The keys a dialog takes before the focused control sees them, unless the
// control asks for them through WM_GETDLGCODE.
bool DialogKey(HWND dialog, const MSG& msg) {
    if (!IsInside(dialog, msg.hwnd)) return false;
    HWND focus = msg.hwnd;
    UINT code = focus != dialog ? static_cast<UINT>(SendMessage(focus, WM_GETDLGCODE, 0, 0)) : 0;
    // Alt+letter, and the plain letter where the control has no use for it.
    if (msg.message == WM_SYSCHAR) return DialogMnemonic(dialog, focus, static_cast<char>(msg.wParam));
    if (msg.message == WM_CHAR) {
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
        return DialogMnemonic(dialog, focus, static_cast<char>(msg.wParam));
    }
    if (msg.message != WM_KEYDOWN) return false;
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        if (HWND next = NextInGroup(focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP)) {
            SetFocus(next);
            // Onto a radio button, the arrow chooses it too.
            if (DialogCode(next) & DLGC_RADIOBUTTON) Click(dialog, next);
        }
        return true;
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        SendMessage(dialog, WM_NEXTDLGCTL, ShiftDown() ? 1 : 0, 0);
        return true;
    case VK_RETURN:
        // The focused push button wears the default border and is the one
        // Enter pushes; elsewhere the default one.
        if (code & DLGC_DEFPUSHBUTTON) {
            Command(dialog, static_cast<WORD>(GetDlgCtrlID(focus)));
        } else {
            WORD id = DefaultId(dialog);
            HWND button = GetDlgItem(dialog, static_cast<short>(id));
            if (!button || IsWindowEnabled(button)) Command(dialog, id);
        }
        return true;
    case VK_ESCAPE:
        Command(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

void FocusControl(HWND dialog, DialogState* state) {
    if (!IsInside(dialog, state->focus) || state->focus == dialog) state->focus = NextTabStop(dialog, HWND(), false);
    // With no control to take it the dialog keeps it, and hears the keys.
    SetFocus(state->focus ? state->focus : dialog);
}

LRESULT OnEraseBackground(HWND hwnd, const DialogState* state, HDC hdc) {
    LRESULT brush = SendMessage(hwnd, WM_CTLCOLOR, hdc, MAKELONG(hwnd, state->colorType));
    GdiRecordPause pause;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, HBRUSH(static_cast<WORD>(brush)));
    return TRUE;
}

// What a dialog does with what its procedure leaves.
LRESULT DefaultDialog(HWND hwnd, DialogState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, state, HDC(wParam));
    case WM_CLOSE:
        // The Close item, Alt+F4 and the window manager's close all cancel.
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hwnd, IDCANCEL), BN_CLICKED));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (IsInside(hwnd, focus) && focus != hwnd) state->focus = focus;
        } else {
            FocusControl(hwnd, state);
        }
        return 0;
    case WM_SETFOCUS: FocusControl(hwnd, state); return 0;
    case WM_CTLCOLOR: {
        GdiRecordPause pause;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_SETFONT: state->font = HFONT(wParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(static_cast<WORD>(state->font));
    case WM_NEXTDLGCTL: {
        // The control named, or the next or previous tab stop.
        HWND to = LOWORD(lParam) ? HWND(wParam) : NextTabStop(hwnd, GetFocus(), wParam != 0);
        if (to && IsInside(hwnd, to)) SetFocus(to);
        return 0;
    }
    case DM_GETDEFID: return MAKELONG(state->defaultId, DC_HASDEFID);
    case DM_SETDEFID: state->defaultId = wParam; return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = LPARAM_FARPTR(LPCREATESTRUCT, lParam);
        if (cs->lpCreateParams) dialogs[hwnd] = *static_cast<const DialogState*>(cs->lpCreateParams);
    }
    DialogState* state = FindDialog(hwnd);
    if (!state) return DefWindowProc(hwnd, msg, wParam, lParam);
    LRESULT answer = 0;
    if (state->proc) {
        // The procedure answers TRUE for what it handled; for WM_CTLCOLOR its
        // answer is the brush.
        BOOL handled = state->proc(hwnd, msg, wParam, lParam);
        if (handled) answer = msg == WM_CTLCOLOR ? static_cast<LRESULT>(static_cast<WORD>(handled)) : handled;
        state = FindDialog(hwnd);
        if (!state) return answer;
        if (!handled) answer = DefaultDialog(hwnd, state, msg, wParam, lParam);
    } else {
        answer = DefaultDialog(hwnd, state, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) {
        if (DialogState* gone = FindDialog(hwnd))
            if (gone->ownFont) DeleteObject(gone->ownFont);
        dialogs.erase(hwnd);
    }
    return answer;
}

}  // namespace

std::vector<HWND> ControlsOfGroup(HWND control) {
    Window* window = FindWindowRecord(control);
    Window* parent = window && window->IsChild() ? FindWindowRecord(window->parent) : nullptr;
    if (!parent) return {};
    const std::vector<HWND>& order = parent->children;
    auto starts = [](HWND hwnd) {
        Window* w = FindWindowRecord(hwnd);
        return w && (w->style & WS_GROUP);
    };
    size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), control) - order.begin());
    size_t first = at, end = at + 1;
    while (first > 0 && !starts(order[first])) --first;
    while (end < order.size() && !starts(order[end])) ++end;
    return std::vector<HWND>(order.begin() + static_cast<long>(first), order.begin() + static_cast<long>(end));
}

void DefaultFollowsFocus(HWND button, HWND focus) {
    HWND dialog = GetParent(button);
    if (!FindDialog(dialog) || focus == dialog || !IsInside(dialog, focus)) return;
    HWND wearer = IsPushButton(focus) ? focus : GetDlgItem(dialog, static_cast<short>(DefaultId(dialog)));
    for (HWND control : Controls(dialog)) {
        UINT code = DialogCode(control);
        if (control == wearer && (code & DLGC_UNDEFPUSHBUTTON))
            SendMessage(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        if (control != wearer && (code & DLGC_DEFPUSHBUTTON)) SendMessage(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

HWND CreateDialogWindow(HWND owner, LPCSTR caption, DWORD style, DLGPROC proc, UINT colorType, const RECT* client) {
    RegisterPlatformClass(kDialogClass, DialogWindowProc, CS_SAVEBITS);
    RegisterControlClasses();
    DialogState init;
    init.colorType = colorType;
    HWND dialog = CreateWindowEx((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0, kDialogClass, caption,
                                 style & ~WS_VISIBLE, 0, 0, 0, 0, owner, HMENU(), ModuleInstance(), &init);
    if (!dialog) return dialog;
    if (client) {
        FrameInsets f = ComputeFrame(FindWindowRecord(dialog));
        SetWindowPos(dialog, HWND(), static_cast<short>(client->left - f.left), static_cast<short>(client->top - f.top),
                     static_cast<short>(client->right - client->left + f.left + f.right),
                     static_cast<short>(client->bottom - client->top + f.top + f.bottom),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The procedure hears nothing of the making: the dialog class takes it.
    if (DialogState* state = FindDialog(dialog)) state->proc = proc;
    return dialog;
}

RECT CentredDialogRect(HWND dialog, short width, short height, HWND over) {
    Window* window = FindWindowRecord(dialog);
    FrameInsets f = window ? ComputeFrame(window) : FrameInsets{};
    short w = static_cast<short>(width + f.left + f.right), h = static_cast<short>(height + f.top + f.bottom);
    short sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT area = {0, 0, sw, sh};
    if (over && IsWindowVisible(over) && !IsIconic(over)) GetWindowRect(over, &area);
    short x = static_cast<short>(area.left + (area.right - area.left - w) / 2);
    short y = static_cast<short>(area.top + (area.bottom - area.top - h) / 2);
    x = std::max<short>(0, std::min<short>(x, static_cast<short>(sw - w)));
    y = std::max<short>(0, std::min<short>(y, static_cast<short>(sh - h)));
    return RECT{x, y, static_cast<short>(x + w), static_cast<short>(y + h)};
}

void SetDialogFont(HWND dialog, HFONT font) {
    DialogState* state = FindDialog(dialog);
    if (!state) return;
    state->ownFont = font;
    SendMessage(dialog, WM_SETFONT, font, 0);
}

void SetDefaultId(HWND dialog, WORD id) {
    if (DialogState* state = FindDialog(dialog)) state->defaultId = id;
}

short RunModalDialog(HWND dialog, LPARAM initParam) {
    Window* window = FindWindowRecord(dialog);
    if (!window || !FindDialog(dialog)) return -1;
    HWND owner = window->owner;
    HWND first = NextTabStop(dialog, HWND(), false);
    if (SendMessage(dialog, WM_INITDIALOG, first, initParam) && first) {
        // TRUE gives the focus to wParam's control, whatever the handler chose.
        if (DialogState* state = FindDialog(dialog)) state->focus = first;
        if (GetFocus() != first && IsInside(dialog, GetFocus())) SetFocus(first);
    }
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    if (DialogState* state = FindDialog(dialog))
        if (!state->ended) ShowWindow(dialog, SW_SHOW);

    // Every message goes on being dispatched, so the owner's timers run.
    for (;;) {
        DialogState* state = FindDialog(dialog);
        if (!state || state->ended) break;
        MSG msg;
        if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message is the main loop's.
                PostQuitMessage(static_cast<short>(msg.wParam));
                break;
            }
            if (!DialogKey(dialog, msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            continue;
        }
        // The owner hears that the dialog waits, unless the template says not.
        if (owner && !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG)) {
            SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, MAKELONG(dialog, 0));
            if (PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE)) continue;
            state = FindDialog(dialog);
            if (!state || state->ended) continue;
        }
        ModalIdle(dialog);
    }

    DialogState* state = FindDialog(dialog);
    short result = state && state->ended ? state->result : static_cast<short>(IDCANCEL);
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

}  // namespace win16

using namespace win16;

void WINAPI EndDialog(HWND hwndDlg, short nResult) {
    DialogState* state = FindDialog(hwndDlg);
    if (!state) return;
    state->ended = true;
    state->result = nResult;
}

HWND WINAPI GetDlgItem(HWND hwndDlg, short idControl) {
    Window* window = FindWindowRecord(hwndDlg);
    if (!window) return HWND();
    for (HWND child : window->children)
        if (Window* control = FindWindowRecord(child))
            if (control->id == static_cast<WORD>(idControl)) return child;
    return HWND();
}

short WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && window->IsChild() ? static_cast<short>(window->id) : 0;
}

void WINAPI CheckDlgButton(HWND hwndDlg, short idButton, UINT uCheck) {
    SendMessage(GetDlgItem(hwndDlg, idButton), BM_SETCHECK, uCheck, 0);
}

void WINAPI CheckRadioButton(HWND hwndDlg, short idFirstButton, short idLastButton, short idCheckButton) {
    for (long id = static_cast<WORD>(idFirstButton); id <= static_cast<WORD>(idLastButton); ++id)
        if (HWND button = GetDlgItem(hwndDlg, static_cast<short>(id)))
            SendMessage(button, BM_SETCHECK, id == static_cast<WORD>(idCheckButton) ? 1 : 0, 0);
}

UINT WINAPI IsDlgButtonChecked(HWND hwndDlg, short idButton) {
    HWND button = GetDlgItem(hwndDlg, idButton);
    return button ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}

void WINAPI SetDlgItemText(HWND hwndDlg, short idControl, LPCSTR lpsz) {
    if (HWND control = GetDlgItem(hwndDlg, idControl)) SetWindowText(control, lpsz);
}

short WINAPI GetDlgItemText(HWND hwndDlg, short idControl, LPSTR lpsz, short cbMax) {
    HWND control = GetDlgItem(hwndDlg, idControl);
    if (!control) {
        if (lpsz && cbMax > 0) lpsz[0] = '\0';
        return 0;
    }
    return GetWindowText(control, lpsz, cbMax);
}

void WINAPI SetDlgItemInt(HWND hwndDlg, short idControl, UINT uValue, BOOL fSigned) {
    char text[8];
    if (fSigned) std::snprintf(text, sizeof text, "%d", static_cast<short>(uValue));
    else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<WORD>(uValue)));
    SetDlgItemText(hwndDlg, idControl, text);
}
