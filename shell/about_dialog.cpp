#include "shell/about_dialog.h"

#include "res/resource.h"
#include "shell/dialog_placement.h"

// The lines below the name panel stand on the grey background; the panel's
// own lines (the title, id -1, and the date) keep the default white.
static BOOL OnCtlColor(HDC hdc, HWND hctl, UINT type)
{
    UINT id;

    if (type != CTLCOLOR_STATIC)
        return 0;
    id = GetWindowWord(hctl, GWW_ID);
    if (id <= IDC_ABOUT_DATE || id > IDC_ABOUT_CONTACT5)
        return 0;
    SetBkMode(hdc, TRANSPARENT);
    return (BOOL)(WORD)GetStockObject(LTGRAY_BRUSH);
}

BOOL CALLBACK AboutDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterOverOwner(hdlg);
        return 1;

    case WM_ERASEBKGND:
        return PaintDialogBackground(hdlg, (HDC)wParam);

    case WM_CTLCOLOR:
        return OnCtlColor((HDC)wParam, (HWND)LOWORD(lParam), HIWORD(lParam));

    case WM_COMMAND:
        // OK, and Cancel for Escape and Close, whatever the notification.
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hdlg, 1);
            return 1;
        }
        return 0;
    }
    return 0;
}
