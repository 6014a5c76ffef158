// One sample per tick; the alarm fires on every tick the figure stays at or
// below the threshold. All it remembers is that it flashed, so that the
// caption gets its true look back once the figure recovers.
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

    if (percent > (UINT)MonitorState.threshold) {
        // An odd number of flashes leaves an active window looking inactive,
        // as if another window had the focus.
        if (MonitorState.captionFlashed == 1) {
            FlashWindow(hwnd, FALSE);
            MonitorState.captionFlashed = 0;
        }
        return;
    }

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
    if (MonitorState.flashEnabled == 1) {
        FlashWindow(hwnd, TRUE);
        MonitorState.captionFlashed = 1;
    }
}
