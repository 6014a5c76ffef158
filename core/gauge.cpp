// Drawing the gauge. All arithmetic is signed 16-bit, as the layout always was.
#include "core/gauge.h"

#include "core/monitor_state.h"

void ComputeGaugeLayout(const RECT FAR* client, BOOL iconic, short textHeight, GAUGELAYOUT FAR* layout)
{
    RECT area = *client;
    short radius, width, dx = 0, dy = 0;

    if (iconic)
        InflateRect(&area, -2, -2);
    else
        InflateRect(&area, -1, -1);
    area.bottom = (short)(area.bottom - (textHeight + 1));

    radius = (short)(area.bottom - area.top);
    width = (short)(area.right - area.left);
    // The half-disc is twice as wide as tall; centre it along the spare side.
    if ((short)(2 * radius) > width) {
        dy = (short)((radius - width / 2) / 2);
        radius = (short)(width / 2);
    } else if ((short)(2 * radius) < width) {
        dx = (short)((width - 2 * radius) / 2);
        width = (short)(2 * radius);
    }

    layout->client = *client;
    layout->area = area;
    layout->radius = radius;
    layout->width = width;
    layout->dx = dx;
    layout->dy = dy;
    layout->box.left = (short)(area.left + dx);
    layout->box.right = (short)(layout->box.left + width);
    layout->box.top = (short)(area.top + dy);
    layout->box.bottom = (short)(layout->box.top + 2 * radius);
    layout->label = *client;
    layout->label.top = (short)(layout->box.top + radius + 1);
}

void PaintGauge(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT client;
    TEXTMETRIC tm;
    GAUGELAYOUT layout;
    char label[6];
    HDC hdc;
    BOOL iconic;
    HFONT hOldFont;
    HBRUSH hBrush, hOldBrush;
    UINT percent;
    short xStart, yStart, oldMode;

    hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &client);
    iconic = IsIconic(hwnd);
    if (iconic)
        FrameRect(hdc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));

    hOldFont = (HFONT)SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    GetTextMetrics(hdc, &tm);
    ComputeGaugeLayout(&client, iconic, (short)(tm.tmHeight + tm.tmExternalLeading), &layout);

    // The platform never reports more than 100; should it, show a full gauge
    // rather than read past the table or the label buffer.
    percent = MonitorState.freePercent;
    if (percent > 100)
        percent = 100;

    // The start point's vertical scale is the radius over 200, half the
    // horizontal one, so the wedge never quite reaches the diameter.
    xStart = (short)(layout.box.left + MulDiv(layout.width, SemicirclePoints[percent].x, 200));
    yStart = (short)(layout.box.top + MulDiv(layout.radius, SemicirclePoints[percent].y, 200));

    hBrush = CreateSolidBrush(MonitorState.heapColors[MonitorState.heap]);
    hOldBrush = (HBRUSH)SelectObject(hdc, hBrush);
    Pie(hdc, layout.box.left, layout.box.top, layout.box.right, layout.box.bottom, xStart, yStart,
        layout.box.left, (short)(layout.box.top + layout.radius - 1));
    SelectObject(hdc, hOldBrush);
    DeleteObject(hBrush);

    wsprintf(label, "%u%%", percent);
    oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, label, -1, &layout.label, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SetBkMode(hdc, oldMode);

    SelectObject(hdc, hOldFont);
    EndPaint(hwnd, &ps);
}
