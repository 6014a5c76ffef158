#include "shell/alarm_dialog.h"

#include "core/monitor_state.h"
#include "res/resource.h"
#include "shell/dialog_placement.h"

#define THRESHOLD_MIN  1
#define THRESHOLD_MAX  99
#define THRESHOLD_PAGE 5

// Between WM_INITDIALOG and OK or Cancel: the snapshot is the confirmed state.
static BOOL dialogOpen = 0;

static void RestoreSnapshot(void)
{
    MonitorState.beepEnabled = MonitorState.AlarmSnapshot.beepEnabled;
    MonitorState.flashEnabled = MonitorState.AlarmSnapshot.flashEnabled;
    MonitorState.threshold = MonitorState.AlarmSnapshot.threshold;
}

void DropUnconfirmedAlarmEdits(void)
{
    if (dialogOpen)
        RestoreSnapshot();
}

static BOOL OnInitDialog(HWND hdlg)
{
    HWND hBar = GetDlgItem(hdlg, IDC_THRESHOLDBAR);

    CenterOverOwner(hdlg);
    MonitorState.AlarmSnapshot.beepEnabled = MonitorState.beepEnabled;
    MonitorState.AlarmSnapshot.flashEnabled = MonitorState.flashEnabled;
    MonitorState.AlarmSnapshot.threshold = MonitorState.threshold;
    dialogOpen = 1;

    CheckDlgButton(hdlg, IDC_BEEP, MonitorState.beepEnabled);
    CheckDlgButton(hdlg, IDC_FLASH, MonitorState.flashEnabled);
    // The number alone, in place of the template's "%".
    SetDlgItemInt(hdlg, IDC_THRESHOLDVALUE, (UINT)MonitorState.threshold, FALSE);
    SetScrollRange(hBar, SB_CTL, THRESHOLD_MIN, THRESHOLD_MAX, FALSE);
    SetScrollPos(hBar, SB_CTL, MonitorState.threshold, TRUE);
    return 1;
}

// The text controls and check boxes stand on the grey background.
static BOOL OnCtlColor(HDC hdc, UINT type)
{
    if (type != CTLCOLOR_STATIC && type != CTLCOLOR_BTN)
        return 0;
    SetBkMode(hdc, TRANSPARENT);
    return (BOOL)(WORD)GetStockObject(LTGRAY_BRUSH);
}

// The boxes do not check themselves: the box, not the record, says what a
// click turns it into.
static WORD ToggleBox(HWND hdlg, short id)
{
    WORD enabled = IsDlgButtonChecked(hdlg, id) == 0 ? 1 : 0;

    CheckDlgButton(hdlg, id, enabled);
    return enabled;
}

static BOOL OnCommand(HWND hdlg, UINT id)
{
    switch (id) {
    case IDC_BEEP:
        MonitorState.beepEnabled = ToggleBox(hdlg, IDC_BEEP);
        return 1;

    case IDC_FLASH:
        MonitorState.flashEnabled = ToggleBox(hdlg, IDC_FLASH);
        return 1;

    case IDOK:
        // Also when nothing changed.
        MonitorState.settingsChanged = 1;
        dialogOpen = 0;
        EndDialog(hdlg, 1);
        return 1;

    case IDCANCEL:
        RestoreSnapshot();
        dialogOpen = 0;
        EndDialog(hdlg, 0);
        return 1;
    }
    return 0;
}

static BOOL OnHScroll(HWND hdlg, UINT code, short thumb)
{
    short v = MonitorState.threshold;

    switch (code) {
    case SB_LINEUP:        v = (short)(v - 1); break;
    case SB_LINEDOWN:      v = (short)(v + 1); break;
    case SB_PAGEUP:        v = (short)(v - THRESHOLD_PAGE); break;
    case SB_PAGEDOWN:      v = (short)(v + THRESHOLD_PAGE); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:    v = thumb; break;
    case SB_TOP:           v = THRESHOLD_MIN; break;
    case SB_BOTTOM:        v = THRESHOLD_MAX; break;
    default:               break;  // SB_ENDSCROLL and anything after it
    }
    if (v < THRESHOLD_MIN)
        v = THRESHOLD_MIN;
    if (v > THRESHOLD_MAX)
        v = THRESHOLD_MAX;

    // The thumb moves only when we move it, and only for a new value.
    if (v != MonitorState.threshold) {
        MonitorState.threshold = v;
        SetScrollPos(GetDlgItem(hdlg, IDC_THRESHOLDBAR), SB_CTL, v, TRUE);
        SetDlgItemInt(hdlg, IDC_THRESHOLDVALUE, (UINT)v, FALSE);
    }
    return 1;
}

BOOL CALLBACK AlarmDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(hdlg);

    case WM_ERASEBKGND:
        return PaintDialogBackground(hdlg, (HDC)wParam);

    case WM_CTLCOLOR:
        return OnCtlColor((HDC)wParam, HIWORD(lParam));

    case WM_COMMAND:
        return OnCommand(hdlg, wParam);

    case WM_HSCROLL:
        return OnHScroll(hdlg, wParam, (short)LOWORD(lParam));
    }
    return 0;
}
