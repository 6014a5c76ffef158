/*
 * Works out a dialog's top-left corner from the window, owner and screen rectangles, moves it
 * there with one SetWindowPos, and fills dialog backgrounds with a stock brush that needs no
 * deleting.
 */
#include "shell/dialog_placement.h"

void CenterOverOwner(HWND hwnd)
{
    RECT rc, owner;
    short w, h, sw, sh, x, y;
    HWND hOwner;

    GetWindowRect(hwnd, &rc);
    w = (short)(rc.right - rc.left);
    h = (short)(rc.bottom - rc.top);
    sw = GetSystemMetrics(SM_CXSCREEN);
    sh = GetSystemMetrics(SM_CYSCREEN);

    hOwner = (HWND)GetWindowWord(hwnd, GWW_HWNDPARENT);
    if (hOwner == NULL) {
        x = (short)((sw - w) / 2);
        y = (short)((sh - h) / 2);
    } else {
        // Only the part of the owner on the screen counts.
        GetWindowRect(hOwner, &owner);
        if (owner.left < 0)
            owner.left = 0;
        if (owner.top < 0)
            owner.top = 0;
        if (owner.right > sw)
            owner.right = sw;
        if (owner.bottom > sh)
            owner.bottom = sh;

        // On a screen 640 wide, an owner at 600..700 counts as 600..640. A dialog 200 wide gets
        // 600 + (40 - 200) / 2 = 520, would end at 720, and so moves to 640 - 200 = 440.
        x = (short)(owner.left + (owner.right - owner.left - w) / 2);
        if (x + w > sw)
            x = (short)(owner.right - w);
        // Tested last, so the left edge wins when the dialog is too wide.
        if (x < 0)
            x = 0;

        y = (short)(owner.top + (owner.bottom - h - owner.top) / 2);
        if (y + h > sh)
            y = (short)(owner.bottom - h);
        if (y < 0)
            y = 0;
    }

    // No SWP_NOZORDER: the dialog also goes to the top.
    SetWindowPos(hwnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL PaintDialogBackground(HWND hwnd, HDC hdc)
{
    RECT rc;

    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    return 1;
}
