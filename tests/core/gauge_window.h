// A window that paints and samples as the main window does, for the tests of
// the monitor core.
#ifndef HEAPDIAL_TESTS_CORE_GAUGE_WINDOW_H
#define HEAPDIAL_TESTS_CORE_GAUGE_WINDOW_H

#include "platform/win16.h"

// A visible overlapped window whose client area is width x height, with the
// light-grey class background, PaintGauge on WM_PAINT and OnSampleTick on
// WM_TIMER. Shown and painted once before it returns, unless show is FALSE.
HWND CreateGaugeWindow(short width, short height, BOOL show = TRUE);

// The height of the label band the gauge keeps under the half-disc: the
// text height of the gauge's font plus one.
short LabelBand();

#endif
