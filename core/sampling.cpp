// One sample per tick; the alarm has no memory and fires on every tick the
// figure stays at or below the threshold.
#include "core/sampling.h"

#include "core/monitor_state.h"

void OnSampleTick(HWND hwnd)
{
    UINT percent = GetFreeSystemResources(MonitorState.heap);
    HWND hwndRaise;

    // Repaint only when the figure moved; the paint reads freePercent.
    if (percent != MonitorState.freePercent) {
        MonitorState.freePercent = percent;
        InvalidateRect(hwnd, NULL, TRUE);
    }

    if (percent > (UINT)MonitorState.threshold)
        return;

    // A window that is always on top is already in sight. While a dialog is
    // open it is the last active popup, and it is what must come up.
    if (MonitorState.alwaysOnTop == 0) {
        hwndRaise = GetLastActivePopup(hwnd);
        if (hwndRaise == NULL)
            hwndRaise = hwnd;
        BringWindowToTop(hwndRaise);
    }
    if (MonitorState.beepEnabled == 1)
        MessageBeep(MB_ICONASTERISK);
    if (MonitorState.flashEnabled == 1)
        FlashWindow(hwnd, TRUE);
}
