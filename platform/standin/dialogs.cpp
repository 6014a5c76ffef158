// Stand-ins for the dialog and control functions this platform does not
// define yet, so that the program links. Each one is compiled only while no
// other platform source defines the function (see CMakeLists.txt); they fail
// the way Windows fails when there is no dialog to make.
#include "win16.h"

#ifdef HEAPDIAL_STANDIN_DialogBox
// As for a template that cannot be made: -1, and the procedure never runs.
short WINAPI DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }
#endif

#ifdef HEAPDIAL_STANDIN_EndDialog
void WINAPI EndDialog(HWND, short) {}
#endif

#ifdef HEAPDIAL_STANDIN_GetDlgItem
HWND WINAPI GetDlgItem(HWND, short) { return HWND(); }
#endif

#ifdef HEAPDIAL_STANDIN_CheckDlgButton
void WINAPI CheckDlgButton(HWND, short, UINT) {}
#endif

#ifdef HEAPDIAL_STANDIN_IsDlgButtonChecked
UINT WINAPI IsDlgButtonChecked(HWND, short) { return 0; }
#endif

#ifdef HEAPDIAL_STANDIN_SetDlgItemInt
void WINAPI SetDlgItemInt(HWND, short, UINT, BOOL) {}
#endif

#ifdef HEAPDIAL_STANDIN_SetScrollRange
void WINAPI SetScrollRange(HWND, short, short, short, BOOL) {}
#endif

#ifdef HEAPDIAL_STANDIN_SetScrollPos
short WINAPI SetScrollPos(HWND, short, short, BOOL) { return 0; }
#endif

#ifdef HEAPDIAL_STANDIN_ChooseColor
// As for a dialog that could not be made: the same answer as Cancel.
BOOL WINAPI ChooseColor(CHOOSECOLOR FAR*) { return FALSE; }
#endif
