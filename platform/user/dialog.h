// The platform's dialog machinery, shared by the message box, the common
// dialogs and the dialogs built from templates: the dialog window, its
// controls and its modal loop.
//
// A dialog made in code: CreateDialogWindow, then its controls with
// CreateWindow as children of it (ids in the menu argument, "Static",
// "Button", "ScrollBar"...), in tab order; DialogFontFor for a template's
// font and DialogUnitsToPixels to place them as a template would, and
// WM_SETFONT to give each control a font; move it into place with
// SetWindowPos and call RunModalDialog. CreateDialogFromTemplate does all of
// that from a template.
#ifndef HEAPDIAL_PLATFORM_USER_DIALOG_H
#define HEAPDIAL_PLATFORM_USER_DIALOG_H

#include "win16.h"

#include <vector>

namespace win16 {

// A hidden top-level window of the dialog class, owned by `owner`, with its
// client area at `client` (screen coordinates) when given, that hands its
// messages to `proc` first once it is made. `colorType` is what it reports
// in WM_CTLCOLOR when it erases its background (CTLCOLOR_DLG, CTLCOLOR_MSGBOX).
HWND CreateDialogWindow(HWND owner, LPCSTR caption, DWORD style, DLGPROC proc, UINT colorType,
                        const RECT* client = nullptr);

// Where a dialog whose client area is `width` x `height` goes: its outer
// rectangle, centred over `over` (the screen when NULL) and kept on the screen.
RECT CentredDialogRect(HWND dialog, short width, short height, HWND over);

// Sends WM_INITDIALOG, disables the owner, shows the dialog and runs its
// modal loop until EndDialog; then enables and activates the owner again,
// destroys the dialog and returns what EndDialog was given.
short RunModalDialog(HWND dialog, LPARAM initParam);

// A template's font (DS_SETFONT), or the stock system font; the dialog
// that gets the made one with SetDialogFont deletes it.
HFONT DialogFontFor(const char* face, WORD pointSize);
// The base units of a font: the average width of the 52 Latin letters and
// the font's height. Dialog units are a quarter and an eighth of them.
void DialogBaseUnits(HFONT font, short* cx, short* cy);
// A rectangle in dialog units of the font, in pixels.
RECT DialogUnitsToPixels(HFONT font, short x, short y, short width, short height);
// Gives the dialog the font made for its template (WM_SETFONT); the dialog
// deletes it when it is destroyed.
void SetDialogFont(HWND dialog, HFONT font);
// The id DM_GETDEFID answers, set as a template's BS_DEFPUSHBUTTON gives it.
void SetDefaultId(HWND dialog, WORD id);

// The dialog of a template with its controls, hidden, owned by `owner` and
// placed at the template's position over the owner's client area. NULL
// when a control's class is unknown or a control cannot be made.
HWND CreateDialogFromTemplate(const struct DialogTemplate& dlg, HINSTANCE hinst, HWND owner, DLGPROC proc);

// WM_CTLCOLOR of a control's parent, asked before the control draws: the
// brush it chose (the default one where it answers 0), with the DC's
// colours set as it left them.
HBRUSH AskColors(HWND control, HDC hdc, UINT type);

// The control's group among its siblings, in order: from the WS_GROUP
// control at or before it to the one before the next WS_GROUP control.
std::vector<HWND> ControlsOfGroup(HWND control);

// A push button gained or lost the focus, which went to `focus`: within
// its dialog, the focused push button takes the default style
// (BS_DEFPUSHBUTTON), and off the push buttons the button of DM_GETDEFID
// takes it back.
void DefaultFollowsFocus(HWND button, HWND focus);

// Clicks a button as the mouse would: an automatic check box or radio
// button changes its check, and the parent hears BN_CLICKED. False when
// `button` is not of the "Button" class.
bool ClickButton(HWND button);

// The classes of the controls dialogs are made of: "Static" and "Button".
void RegisterControlClasses();
// Registers one of the platform's own classes, once.
void RegisterPlatformClass(const char* name, WNDPROC proc, UINT style);

}  // namespace win16

#endif
