/*
 * Gives the gauge tests a real window with an exact client size, whose procedure passes paints and
 * timer ticks to the gauge code, and measures the label band for the font in use. Both functions
 * register the shared window class before they create a window. The caller owns the window that
 * CreateGaugeWindow returns.
 */
#include "gauge_window.h"

#include "core/gauge.h"
#include "core/sampling.h"
#include "platform/kernel/module.h"
#include "platform/testing.h"

namespace {

const char kClass[] = "GaugeTest";

LRESULT CALLBACK GaugeTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintGauge(hwnd);
        return 0;
    case WM_TIMER:
        OnSampleTick(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterGaugeClass()
{
    // A second registration of the same class name would fail; the flag is set only on success, so
    // a failure is tried again.
    static bool registered = false;
    if (registered) return;
    WNDCLASS wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GaugeTestProc;
    wc.hInstance = win16::ModuleInstance();
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = kClass;
    registered = RegisterClass(&wc) != 0;
}

}  // namespace

HWND CreateGaugeWindow(short width, short height, BOOL show)
{
    RegisterGaugeClass();
    HWND hwnd = CreateWindow(kClass, "Gauge", WS_OVERLAPPEDWINDOW, 10, 10, width, height, NULL, NULL,
                             win16::ModuleInstance(), NULL);
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    // Borders and caption are measured, not assumed: an outer width of 250 with a client of 242
    // gives 8, and resizing to 258 yields a client of 250.
    short extraX = (short)((outer.right - outer.left) - client.right);
    short extraY = (short)((outer.bottom - outer.top) - client.bottom);
    SetWindowPos(hwnd, NULL, 0, 0, (short)(width + extraX), (short)(height + extraY),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (show) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        win16test::PumpUntilIdle();
    }
    return hwnd;
}

short LabelBand()
{
    RegisterGaugeClass();
    HWND hwnd = CreateWindow(kClass, "Measure", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL,
                             win16::ModuleInstance(), NULL);
    HDC hdc = GetDC(hwnd);
    // The old font goes back before the context is released.
    HGDIOBJ old = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    DestroyWindow(hwnd);
    // A text height of 14 without external leading gives a band of 15.
    return (short)(tm.tmHeight + tm.tmExternalLeading + 1);
}
