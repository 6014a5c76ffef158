// The Alarm Settings dialog: beep, flash and the threshold, edited live.
#ifndef HEAPDIAL_SHELL_ALARM_DIALOG_H
#define HEAPDIAL_SHELL_ALARM_DIALOG_H

#include "platform/win16.h"

BOOL CALLBACK AlarmDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);

// While the dialog is open, puts back the values it found when it opened, as
// Cancel would: edits the user has not confirmed are never saved.
void DropUnconfirmedAlarmEdits(void);

#endif
