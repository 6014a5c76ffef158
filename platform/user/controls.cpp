// The controls dialogs are made of: child windows with ids that ask their
// parent for colours before they draw. Static text, icons, rectangles and
// frames, push buttons and check boxes drawn and worked as in Windows 3.1.
#include "user/dialog.h"
#include "user/scrollbar.h"
#include "user/window.h"
#include "gdi/record.h"
#include "kernel/module.h"

#include <map>

namespace win16 {
namespace {

struct ControlState {
    HFONT font;             // WM_SETFONT; none is the system font
    HICON icon;             // SS_ICON
    bool pushed = false;    // a button drawn pressed in
    bool tracking = false;  // the mouse pressed the button and holds the capture
    bool spaceDown = false; // Space pressed the button
    UINT check = 0;         // a check box: BST_ 0 unchecked, 1 checked, 2 indeterminate
};

std::map<WORD, ControlState> controls;

ControlState& StateOf(HWND hwnd) { return controls[hwnd]; }

void Fill(HDC hdc, short l, short t, short r, short b, short stock) {
    RECT rc = {l, t, r, b};
    FillRect(hdc, &rc, HBRUSH(GetStockObject(stock)));
}

LRESULT OnSetFont(HWND hwnd, WPARAM font, LPARAM redraw) {
    StateOf(hwnd).font = HFONT(font);
    if (LOWORD(redraw)) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Text in the control's font.
short DrawControlText(HWND hwnd, HDC hdc, const std::string& text, RECT* rc, UINT format) {
    HFONT font = StateOf(hwnd).font;
    HGDIOBJ old = font ? SelectObject(hdc, font) : HGDIOBJ();
    short height = DrawText(hdc, text.c_str(), static_cast<short>(text.size()), rc, format);
    if (old) SelectObject(hdc, old);
    return height;
}

// A control paints on the brush its parent chose for its type; the parent's
// own calls are the program's, the control's drawing is the platform's.
template <class Draw>
void PaintControl(Window* window, UINT type, Draw draw) {
    HWND hwnd = window->hwnd;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HBRUSH brush = AskColors(hwnd, hdc, type);
    {
        GdiRecordPause pause;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(hdc, &rc, brush);
        draw(hdc, &rc);
    }
    EndPaint(hwnd, &ps);
}

// ---- Static controls ------------------------------------------------------

UINT StaticTextFormat(DWORD style) {
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    if ((style & 0x0F) == SS_CENTER) format |= DT_CENTER;
    if ((style & 0x0F) == SS_RIGHT) format |= DT_RIGHT;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

void PaintStatic(Window* window, HDC hdc, RECT* rc) {
    HWND hwnd = window->hwnd;
    switch (window->style & 0x0F) {
    case SS_ICON:
        if (HICON icon = StateOf(hwnd).icon) DrawIcon(hdc, 0, 0, icon);
        break;
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
        if (window->style & WS_DISABLED) SetTextColor(hdc, RGB(128, 128, 128));
        DrawControlText(hwnd, hdc, window->text, rc, StaticTextFormat(window->style));
        break;
    default: break;
    }
}

// Rectangles and frames are drawn in the window frame's and the window's
// colours, without asking the parent; a frame leaves its inside alone.
bool PaintShape(Window* window) {
    short stock;
    bool frame = false;
    switch (window->style & 0x0F) {
    case SS_BLACKRECT: stock = BLACK_BRUSH; break;
    case SS_GRAYRECT: stock = GRAY_BRUSH; break;
    case SS_WHITERECT: stock = WHITE_BRUSH; break;
    case SS_BLACKFRAME: stock = BLACK_BRUSH; frame = true; break;
    case SS_GRAYFRAME: stock = GRAY_BRUSH; frame = true; break;
    case SS_WHITEFRAME: stock = WHITE_BRUSH; frame = true; break;
    default: return false;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window->hwnd, &ps);
    {
        GdiRecordPause pause;
        RECT rc;
        GetClientRect(window->hwnd, &rc);
        HBRUSH brush = HBRUSH(GetStockObject(stock));
        if (frame) FrameRect(hdc, &rc, brush);
        else FillRect(hdc, &rc, brush);
    }
    EndPaint(window->hwnd, &ps);
    return true;
}

// An icon control names its icon in its text, "#100" or a name, as a
// template gives it.
void LoadNamedIcon(Window* window) {
    if (window->text.empty()) return;
    StateOf(window->hwnd).icon = LoadIcon(window->instance ? window->instance : ModuleInstance(), window->text.c_str());
}

LRESULT OnSetIcon(Window* window, HICON icon) {
    ControlState& state = StateOf(window->hwnd);
    HICON old = state.icon;
    state.icon = icon;
    InvalidateRect(window->hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(static_cast<WORD>(old));
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (msg) {
    case WM_CREATE:
        // An icon control is the size of an icon.
        if ((window->style & 0x0F) == SS_ICON) {
            LoadNamedIcon(window);
            SetWindowPos(hwnd, HWND(), 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_PAINT:
        if (!PaintShape(window))
            PaintControl(window, CTLCOLOR_STATIC, [&](HDC hdc, RECT* rc) { PaintStatic(window, hdc, rc); });
        return 0;

    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT: return OnSetFont(hwnd, wParam, lParam);
    case WM_GETFONT: return static_cast<WORD>(StateOf(hwnd).font);
    case STM_SETICON: return OnSetIcon(window, HICON(wParam));
    case STM_GETICON: return static_cast<WORD>(StateOf(hwnd).icon);
    case WM_NCDESTROY: controls.erase(hwnd); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ---- Push buttons ---------------------------------------------------------

bool IsDefault(const Window* window) { return (window->style & 0x0F) == BS_DEFPUSHBUTTON; }

bool IsPushButton(const Window* window) { return (window->style & 0x0F) == BS_PUSHBUTTON || IsDefault(window); }

// The 3.1 push button: a black outline with its corners left out (two pixels
// thick on the default button), a grey face lit from the top left with a
// two-pixel shadow, pressed in with the shadow on top and the text moved down
// and right, and the focus as a dotted frame around the text.
void DrawPushButton(Window* window, HDC hdc, const RECT& rc, bool pushed, bool focused) {
    short w = rc.right, h = rc.bottom;
    Fill(hdc, 1, 0, static_cast<short>(w - 1), 1, BLACK_BRUSH);
    Fill(hdc, 1, static_cast<short>(h - 1), static_cast<short>(w - 1), h, BLACK_BRUSH);
    Fill(hdc, 0, 1, 1, static_cast<short>(h - 1), BLACK_BRUSH);
    Fill(hdc, static_cast<short>(w - 1), 1, w, static_cast<short>(h - 1), BLACK_BRUSH);
    short b = 1;
    if (IsDefault(window)) {
        RECT inner = {1, 1, static_cast<short>(w - 1), static_cast<short>(h - 1)};
        FrameRect(hdc, &inner, HBRUSH(GetStockObject(BLACK_BRUSH)));
        b = 2;
    }
    short l = b, t = b, r = static_cast<short>(w - b), bt = static_cast<short>(h - b);
    Fill(hdc, l, t, r, bt, LTGRAY_BRUSH);
    short shift = 0;
    if (pushed) {
        Fill(hdc, l, t, r, static_cast<short>(t + 1), GRAY_BRUSH);
        Fill(hdc, l, t, static_cast<short>(l + 1), bt, GRAY_BRUSH);
        shift = 1;
    } else {
        Fill(hdc, l, t, static_cast<short>(r - 1), static_cast<short>(t + 1), WHITE_BRUSH);
        Fill(hdc, l, t, static_cast<short>(l + 1), static_cast<short>(bt - 1), WHITE_BRUSH);
        Fill(hdc, l, static_cast<short>(bt - 2), r, bt, GRAY_BRUSH);
        Fill(hdc, static_cast<short>(r - 2), t, r, bt, GRAY_BRUSH);
    }

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, (window->style & WS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
    RECT text = {0, 0, 0, 0};
    DrawControlText(window->hwnd, hdc, window->text, &text, DT_SINGLELINE | DT_CALCRECT);
    short tw = text.right, th = text.bottom;
    short x = static_cast<short>((w - tw) / 2 + shift), y = static_cast<short>((h - th) / 2 + shift);
    text = RECT{x, y, static_cast<short>(x + tw), static_cast<short>(y + th)};
    RECT shown = text;
    DrawControlText(window->hwnd, hdc, window->text, &shown, DT_SINGLELINE | DT_NOCLIP);
    if (focused) {
        InflateRect(&text, 2, 1);
        DrawFocusRect(hdc, &text);
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Check boxes and radio buttons ---------------------------------------

bool IsRadioButton(const Window* window) {
    DWORD kind = window->style & 0x0F;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Check boxes and radio buttons: a mark beside a text, with a check state.
bool IsCheckBox(const Window* window) {
    DWORD kind = window->style & 0x0F;
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE ||
           IsRadioButton(window);
}

const short kCheckSize = 12;

// The 3.1 check box: a square with a black border on white, crossed when
// checked, grey when indeterminate, its border doubled while pressed.
void DrawCheckMark(HDC hdc, const RECT& box, const ControlState& state) {
    Fill(hdc, box.left, box.top, box.right, box.bottom, state.check == 2 ? GRAY_BRUSH : WHITE_BRUSH);
    FrameRect(hdc, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
    if (state.pushed) {
        RECT inner = box;
        InflateRect(&inner, -1, -1);
        FrameRect(hdc, &inner, HBRUSH(GetStockObject(BLACK_BRUSH)));
    }
    if (state.check == 1) {
        for (short i = 2; i < kCheckSize - 2; ++i) {
            SetPixel(hdc, static_cast<short>(box.left + i), static_cast<short>(box.top + i), RGB(0, 0, 0));
            SetPixel(hdc, static_cast<short>(box.right - 1 - i), static_cast<short>(box.top + i), RGB(0, 0, 0));
        }
    }
}

// The 3.1 radio button: a black circle on white, a round black dot inside
// when checked, the circle doubled while pressed.
void DrawRadioMark(HDC hdc, const RECT& box, const ControlState& state) {
    static const char* const kCircle[kCheckSize] = {
        "....oooo....", "..oo----oo..", ".o--------o.", ".o--------o.", "o----------o", "o----------o",
        "o----------o", "o----------o", ".o--------o.", ".o--------o.", "..oo----oo..", "....oooo....",
    };
    static const char* const kDot[4] = {".xx.", "xxxx", "xxxx", ".xx."};
    for (short y = 0; y < kCheckSize; ++y)
        for (short x = 0; x < kCheckSize; ++x) {
            char c = kCircle[y][x];
            if (c == '.') continue;
            bool inner = c == '-' && state.pushed && x > 0 && y > 0 && x < kCheckSize - 1 && y < kCheckSize - 1 &&
                         (kCircle[y - 1][x] == 'o' || kCircle[y + 1][x] == 'o' || kCircle[y][x - 1] == 'o' ||
                          kCircle[y][x + 1] == 'o');
            bool dot = state.check && x >= 4 && x < 8 && y >= 4 && y < 8 && kDot[y - 4][x - 4] == 'x';
            COLORREF colour = c == 'o' || inner || dot ? RGB(0, 0, 0) : RGB(255, 255, 255);
            SetPixel(hdc, static_cast<short>(box.left + x), static_cast<short>(box.top + y), colour);
        }
}

// A check box or radio button: the mark, the text beside it in the DC's
// colours as the parent left them, and the focus as a dotted frame around
// the text.
void DrawCheckBox(Window* window, HDC hdc, const RECT& rc, const ControlState& state, bool focused) {
    bool leftText = (window->style & BS_LEFTTEXT) != 0;
    short top = static_cast<short>((rc.bottom - kCheckSize) / 2);
    short left = leftText ? static_cast<short>(rc.right - kCheckSize) : 0;
    RECT box = {left, top, static_cast<short>(left + kCheckSize), static_cast<short>(top + kCheckSize)};
    if (IsRadioButton(window)) DrawRadioMark(hdc, box, state);
    else DrawCheckMark(hdc, box, state);

    if (window->style & WS_DISABLED) SetTextColor(hdc, RGB(128, 128, 128));
    RECT text = {0, 0, 0, 0};
    DrawControlText(window->hwnd, hdc, window->text, &text, DT_SINGLELINE | DT_CALCRECT);
    short tw = text.right, th = text.bottom;
    short x = leftText ? static_cast<short>(box.left - 3 - tw) : static_cast<short>(box.right + 3);
    short y = static_cast<short>((rc.bottom - th) / 2);
    text = RECT{x, y, static_cast<short>(x + tw), static_cast<short>(y + th)};
    RECT shown = text;
    DrawControlText(window->hwnd, hdc, window->text, &shown, DT_SINGLELINE | DT_NOCLIP);
    if (focused) {
        InflateRect(&text, 1, 0);
        DrawFocusRect(hdc, &text);
    }
}

LRESULT OnSetCheck(Window* window, WPARAM check) {
    ControlState& state = StateOf(window->hwnd);
    if (!IsCheckBox(window) || state.check == check) return 0;
    state.check = check;
    InvalidateRect(window->hwnd, nullptr, FALSE);
    return 0;
}

void SetPushed(HWND hwnd, bool pushed) {
    ControlState& state = StateOf(hwnd);
    if (state.pushed == pushed) return;
    state.pushed = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// An automatic radio button is checked and the others of its group cleared.
void CheckInGroup(Window* window) {
    for (HWND other : ControlsOfGroup(window->hwnd)) {
        Window* w = FindWindowRecord(other);
        if (w && w != window && w->proc == ButtonProc && (w->style & 0x0F) == BS_AUTORADIOBUTTON) OnSetCheck(w, 0);
    }
    OnSetCheck(window, 1);
}

// A non-automatic check box or radio button only reports the click; the
// parent checks it.
void Clicked(Window* window) {
    DWORD kind = window->style & 0x0F;
    if (kind == BS_AUTOCHECKBOX) OnSetCheck(window, StateOf(window->hwnd).check ? 0 : 1);
    if (kind == BS_AUTO3STATE) OnSetCheck(window, (StateOf(window->hwnd).check + 1) % 3);
    if (kind == BS_AUTORADIOBUTTON) CheckInGroup(window);
    SendMessage(GetParent(window->hwnd), WM_COMMAND, window->id, MAKELONG(window->hwnd, BN_CLICKED));
}

bool InClient(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&rc, pt) != 0;
}

// A press that ends without a click: the pointer left, the focus went, or
// the system took the mouse.
void CancelPress(HWND hwnd) {
    ControlState& state = StateOf(hwnd);
    if (state.tracking) ReleaseCapture();
    state.tracking = false;
    state.spaceDown = false;
    SetPushed(hwnd, false);
}

LRESULT OnButtonDown(HWND hwnd) {
    SetFocus(hwnd);
    SetCapture(hwnd);
    StateOf(hwnd).tracking = true;
    SetPushed(hwnd, true);
    return 0;
}

LRESULT OnButtonUp(Window* window, LPARAM lParam) {
    HWND hwnd = window->hwnd;
    ControlState& state = StateOf(hwnd);
    if (!state.tracking) return 0;
    bool inside = InClient(hwnd, lParam);
    CancelPress(hwnd);
    if (inside) Clicked(window);
    return 0;
}

LRESULT OnSetStyle(Window* window, WPARAM style, LPARAM redraw) {
    window->style = (window->style & ~0x0FL) | (style & 0x0F);
    if (LOWORD(redraw)) InvalidateRect(window->hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (msg) {
    case WM_PAINT:
        // The parent's brush shows at the cut corners.
        PaintControl(window, CTLCOLOR_BTN, [&](HDC hdc, RECT* rc) {
            if (IsCheckBox(window)) DrawCheckBox(window, hdc, *rc, StateOf(hwnd), GetFocus() == hwnd);
            else DrawPushButton(window, hdc, *rc, StateOf(hwnd).pushed, GetFocus() == hwnd);
        });
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(hwnd);
    case WM_MOUSEMOVE:
        if (StateOf(hwnd).tracking) SetPushed(hwnd, InClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: return OnButtonUp(window, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !StateOf(hwnd).tracking) {
            StateOf(hwnd).spaceDown = true;
            SetPushed(hwnd, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && StateOf(hwnd).spaceDown) {
            CancelPress(hwnd);
            Clicked(window);
        }
        return 0;
    case WM_SETFOCUS:
        if (IsPushButton(window)) DefaultFollowsFocus(hwnd, hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        if (IsPushButton(window)) DefaultFollowsFocus(hwnd, HWND(wParam));
        CancelPress(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_CANCELMODE:
        CancelPress(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_GETDLGCODE:
        if (IsRadioButton(window)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (IsCheckBox(window)) return DLGC_BUTTON;
        return DLGC_BUTTON | (IsDefault(window) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK: return IsCheckBox(window) ? StateOf(hwnd).check : 0;
    case BM_SETCHECK: return OnSetCheck(window, wParam);
    case BM_GETSTATE:
        return StateOf(hwnd).check | (StateOf(hwnd).pushed ? 0x0004 : 0) | (GetFocus() == hwnd ? 0x0008 : 0);
    case BM_SETSTATE: SetPushed(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE: return OnSetStyle(window, wParam, lParam);
    case WM_SETFONT: return OnSetFont(hwnd, wParam, lParam);
    case WM_GETFONT: return static_cast<WORD>(StateOf(hwnd).font);
    case WM_NCDESTROY:
        if (GetCapture() == hwnd) ReleaseCapture();
        controls.erase(hwnd);
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

bool ClickButton(HWND button) {
    Window* window = FindWindowRecord(button);
    if (!window || window->proc != ButtonProc) return false;
    Clicked(window);
    return true;
}

// The brush the parent chooses, with the DC's colours set as it left them.
HBRUSH AskColors(HWND hwnd, HDC hdc, UINT type) {
    LPARAM about = MAKELONG(hwnd, type);
    HWND parent = GetParent(hwnd);
    LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc, about) : 0;
    if (!brush) {
        GdiRecordPause pause;
        brush = DefWindowProc(hwnd, WM_CTLCOLOR, hdc, about);
    }
    return HBRUSH(static_cast<WORD>(brush));
}

void RegisterPlatformClass(const char* name, WNDPROC proc, UINT style) {
    if (FindClass(name)) return;
    WNDCLASS wc = {};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

void RegisterControlClasses() {
    RegisterPlatformClass("Static", StaticProc, 0);
    RegisterPlatformClass("Button", ButtonProc, CS_DBLCLKS);
    RegisterScrollBarClass();
}

}  // namespace win16

// The focus as Windows 3.1 shows it: a dotted rectangle, one pixel in two.
void WINAPI DrawFocusRect(HDC hdc, const RECT FAR* lprc) {
    if (!lprc) return;
    const RECT& r = *lprc;
    for (short x = r.left; x < r.right; x = static_cast<short>(x + 2)) {
        SetPixel(hdc, x, r.top, RGB(0, 0, 0));
        SetPixel(hdc, x, static_cast<short>(r.bottom - 1), RGB(0, 0, 0));
    }
    for (short y = r.top; y < r.bottom; y = static_cast<short>(y + 2)) {
        SetPixel(hdc, r.left, y, RGB(0, 0, 0));
        SetPixel(hdc, static_cast<short>(r.right - 1), y, RGB(0, 0, 0));
    }
}
