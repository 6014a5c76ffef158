// ChooseColor: the "Color" dialog of Windows 3.1 in its short form, the 48
// basic colours and the caller's 16 custom colours, built on the platform's
// dialog machinery. The part that mixes new custom colours is not built, so
// its button stays grayed whatever the flags say.
#include "commdlg/color_dialog.h"
#include "commdlg/color_cells.h"
#include "user/dialog.h"
#include "gdi/font.h"
#include "gdi/record.h"
#include "kernel/module.h"

#include <map>
#include <vector>

namespace win16 {
namespace {

// The basic colours row by row, as 0xRRGGBB.
const DWORD kBasicColors[kBasicRows][kBasicColumns] = {
    {0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF},
    {0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF},
    {0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080},
    {0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF},
    {0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080},
    {0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF},
};

std::vector<COLORREF> BasicColors() {
    std::vector<COLORREF> colors;
    for (const auto& row : kBasicColors)
        for (DWORD rgb : row) colors.push_back(RGB(rgb >> 16, rgb >> 8, rgb));
    return colors;
}

struct OpenDialog {
    COLORREF chosen;  // what OK answers
    HWND basic, custom;
};

std::map<WORD, OpenDialog> openDialogs;

// A cell chosen in one grid leaves none selected in the other.
void OnCellChosen(HWND dialog, OpenDialog& d, HWND grid, WORD code) {
    short index = SelectedColorCell(grid);
    if (index < 0) return;
    d.chosen = ColorCellColor(grid, index);
    SelectColorCell(grid == d.basic ? d.custom : d.basic, -1);
    if (code == CCN_DOUBLECLICK) EndDialog(dialog, IDOK);
}

BOOL CALLBACK ColorDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    auto it = openDialogs.find(hwnd);
    if (it == openDialogs.end()) return FALSE;
    switch (wParam) {
    case IDOK:
    case IDCANCEL: EndDialog(hwnd, static_cast<short>(wParam)); return TRUE;
    case kBasicColorsId:
    case kCustomColorsId: OnCellChosen(hwnd, it->second, HWND(LOWORD(lParam)), HIWORD(lParam)); return TRUE;
    default: return FALSE;
    }
}

// Dialog units of the dialog's font, as a template would give them.
struct Units {
    short x, y;  // pixels per 4 horizontal and 8 vertical units
    RECT Map(short l, short t, short w, short h) const {
        return RECT{static_cast<short>(l * x / 4), static_cast<short>(t * y / 8), static_cast<short>((l + w) * x / 4),
                    static_cast<short>((t + h) * y / 8)};
    }
};

Units UnitsOf(HWND dialog, HFONT font) {
    GdiRecordPause pause;
    HDC hdc = GetDC(dialog);
    HGDIOBJ old = SelectObject(hdc, font);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    short width = static_cast<short>(LOWORD(GetTextExtent(hdc, kLetters, 52)));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(dialog, hdc);
    return Units{static_cast<short>((width / 26 + 1) / 2), tm.tmHeight};
}

// The layout, in dialog units: the labels over their grids, the button that
// would open the mixing part, then OK and Cancel.
struct Item {
    const char* cls;
    const char* text;
    DWORD style;
    short x, y, w, h;
    WORD id;
};

const Item kItems[] = {
    {"Static", "&Basic Colors:", SS_LEFT, 4, 4, 140, 9, 0xFFFF},
    {kColorCellsClass, "", WS_TABSTOP | WS_GROUP, 4, 14, 140, 86, kBasicColorsId},
    {"Static", "&Custom Colors:", SS_LEFT, 4, 106, 140, 9, 0xFFFF},
    {kColorCellsClass, "", WS_TABSTOP | WS_GROUP, 4, 116, 140, 28, kCustomColorsId},
    {"Button", "&Define Custom Colors >>", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_DISABLED, 4, 150, 140, 14,
     kDefineColorsId},
    {"Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 170, 44, 14, IDOK},
    {"Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 52, 170, 44, 14, IDCANCEL},
};
const short kClientWidth = 148, kClientHeight = 188;

BOOL RunColorDialog(CHOOSECOLOR FAR* cc) {
    RegisterColorCellsClass();
    HWND dialog = CreateDialogWindow(cc->hwndOwner, "Color", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     ColorDialogProc, CTLCOLOR_DLG);
    if (!dialog) return FALSE;
    // Windows 3.1 drew dialog text bold.
    HFONT font = CreateFontForDialog("Helv", 8, true);
    Units units = UnitsOf(dialog, font);
    for (const Item& item : kItems) {
        RECT r = units.Map(item.x, item.y, item.w, item.h);
        HWND control = CreateWindow(item.cls, item.text, WS_CHILD | WS_VISIBLE | item.style, r.left, r.top,
                                    static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top), dialog,
                                    HMENU(item.id), ModuleInstance(), nullptr);
        if (control) SendMessage(control, WM_SETFONT, font, FALSE);
    }
    OpenDialog& d = openDialogs[dialog];
    d.basic = GetDlgItem(dialog, kBasicColorsId);
    d.custom = GetDlgItem(dialog, kCustomColorsId);
    SetColorCells(d.basic, BasicColors(), kBasicColumns);
    SetColorCells(d.custom, std::vector<COLORREF>(cc->lpCustColors, cc->lpCustColors + kCustomColumns * kCustomRows),
                  kCustomColumns);

    // Without CC_RGBINIT the dialog starts on black. A colour in none of the
    // cells selects none, and is what OK answers until a cell is chosen.
    d.chosen = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0);
    short basicCell = FindColorCell(d.basic, d.chosen);
    if (basicCell >= 0) SelectColorCell(d.basic, basicCell);
    else SelectColorCell(d.custom, FindColorCell(d.custom, d.chosen));

    RECT client = units.Map(0, 0, kClientWidth, kClientHeight);
    RECT outer = CentredDialogRect(dialog, client.right, client.bottom, cc->hwndOwner);
    SetWindowPos(dialog, HWND(), outer.left, outer.top, static_cast<short>(outer.right - outer.left),
                 static_cast<short>(outer.bottom - outer.top), SWP_NOZORDER | SWP_NOACTIVATE);
    short answer = RunModalDialog(dialog, 0);
    COLORREF chosen = openDialogs[dialog].chosen;
    openDialogs.erase(dialog);
    DeleteObject(font);
    if (answer != IDOK) return FALSE;
    cc->rgbResult = chosen;
    return TRUE;
}

}  // namespace
}  // namespace win16

// Only the record at its 16-bit size is taken; any other size fails as
// Windows 3.1 failed it. The custom colours are read, never written back:
// nothing here changes them.
BOOL WINAPI ChooseColor(CHOOSECOLOR FAR* lpcc) {
    if (!lpcc || lpcc->lStructSize != CHOOSECOLOR_SIZE16 || !lpcc->lpCustColors) return FALSE;
    return win16::RunColorDialog(lpcc);
}
