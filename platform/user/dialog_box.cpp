// DialogBox: a dialog laid out from its template in dialog units of the
// template's font, then run modal.
#include "user/dialog.h"
#include "user/window.h"
#include "gdi/font.h"
#include "gdi/record.h"
#include "kernel/module.h"
#include "kernel/resources.h"

namespace win16 {

// A null face or a zero size gives the stock system font, so a caller passes 0 to say that the
// template names no font.
HFONT DialogFontFor(const char* face, WORD pointSize) {
    if (face && pointSize) return CreateFontForDialog(face, static_cast<short>(pointSize), false);
    return HFONT(GetStockObject(SYSTEM_FONT));
}

// Measures by selecting the font into a screen DC. The old font goes back before the release,
// since a font still selected in a DC cannot be deleted later.
void DialogBaseUnits(HFONT font, short* cx, short* cy) {
    GdiRecordPause pause;
    HDC hdc = GetDC(HWND());
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(HWND(), hdc);
    *cx = tm.tmAveCharWidth;
    *cy = tm.tmHeight;
}

// With base units of 8 by 16, x 10 and width 50 give left 20 and right 20 + 100 = 120. The width
// is scaled on its own and then added, so controls of equal width stay equal in pixels wherever
// they start.
RECT DialogUnitsToPixels(HFONT font, short x, short y, short width, short height) {
    short cx, cy;
    DialogBaseUnits(font, &cx, &cy);
    short left = MulDiv(x, cx, 4), top = MulDiv(y, cy, 8);
    return RECT{left, top, static_cast<short>(left + MulDiv(width, cx, 4)),
                static_cast<short>(top + MulDiv(height, cy, 8))};
}

HWND CreateDialogFromTemplate(const DialogTemplate& dlg, HINSTANCE hinst, HWND owner, DLGPROC proc) {
    RegisterControlClasses();
    bool setFont = (dlg.style & DS_SETFONT) != 0;
    HFONT font = DialogFontFor(dlg.faceName.c_str(), setFont ? dlg.pointSize : 0);

    // The template's place is over the owner's client area. Always a
    // top-level window owned by the owner, whatever the template says.
    RECT client = DialogUnitsToPixels(font, dlg.x, dlg.y, dlg.cx, dlg.cy);
    POINT origin = {0, 0};
    if (owner) ClientToScreen(owner, &origin);
    OffsetRect(&client, origin.x, origin.y);
    DWORD style = (dlg.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    HWND dialog = CreateDialogWindow(owner, dlg.caption.c_str(), style, proc, CTLCOLOR_DLG, &client);
    if (!dialog) {
        if (setFont) DeleteObject(font);
        return HWND();
    }
    // The procedure hears of the font before any control exists; without
    // one the controls draw in the system font and hear nothing.
    if (setFont) SetDialogFont(dialog, font);

    for (const DialogItemTemplate& item : dlg.items) {
        RECT r = DialogUnitsToPixels(font, item.x, item.y, item.cx, item.cy);
        // An icon control names its icon by number.
        std::string text = item.text.isOrdinal ? "#" + std::to_string(item.text.ordinal) : item.text.name;
        HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(),
                                      (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top,
                                      static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top),
                                      dialog, HMENU(item.id), hinst, nullptr);
        if (!control) {  // a class the platform does not have
            DestroyWindow(dialog);
            return HWND();
        }
        if (setFont) SendMessage(control, WM_SETFONT, font, 0);
        if (item.className == "BUTTON" && (item.style & 0x0F) == BS_DEFPUSHBUTTON) SetDefaultId(dialog, item.id);
    }
    return dialog;
}

}  // namespace win16

using namespace win16;

short WINAPI DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    DialogTemplate dlg;
    if (!LoadDialogTemplate(hinst, lpszDlgTemp, &dlg)) return -1;
    HWND dialog = CreateDialogFromTemplate(dlg, hinst ? hinst : ModuleInstance(), hwndOwner, dlgprc);
    if (!dialog) return -1;
    // The modal loop destroys the dialog itself, so nothing is left to clean up here.
    return RunModalDialog(dialog, 0);
}
