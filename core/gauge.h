// The gauge: a wedge of the watched heap's colour in a half-disc, with the
// free percentage underneath. Also paints the minimised window.
#ifndef HEAPDIAL_CORE_GAUGE_H
#define HEAPDIAL_CORE_GAUGE_H

#include "platform/win16.h"

// One point per whole percentage on the upper half of a circle of radius 100
// centred at (100, 100): 0 % at the left end, 50 % at the top, 100 % at the
// right end.
#define SEMICIRCLE_POINTS 101
extern const POINT SemicirclePoints[SEMICIRCLE_POINTS];

// Where one paint puts things, in device units.
typedef struct tagGAUGELAYOUT {
    RECT  client;  // the client rectangle as given
    RECT  area;    // after the inset, above the label band
    short radius;  // of the half-disc
    short width;   // of the ellipse box: 2 * radius, or one more when the area was tall and odd
    short dx;      // centring offsets within area
    short dy;
    RECT  box;     // the ellipse box; twice as tall as the half-disc shown
    RECT  label;   // the band under the flat edge, down to the client's bottom
} GAUGELAYOUT;

// Fits the half-disc into client above a band of textHeight + 1, inset by 1,
// or by 2 inside the black frame of the minimised form.
void ComputeGaugeLayout(const RECT FAR* client, BOOL iconic, short textHeight, GAUGELAYOUT FAR* layout);

// WM_PAINT of the main window, open or minimised.
void PaintGauge(HWND hwnd);

#endif
