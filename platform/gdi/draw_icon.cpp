// DrawIcon: an icon's image through its mask onto a DC.
#include "gdi/dc.h"
#include "gdi/record.h"
#include "user/icon.h"

using namespace win16;

// Copies an icon's unmasked pixels at their own size, clipping first so that only drawable
// positions are visited; an icon clipped away entirely still returns TRUE.
BOOL WINAPI DrawIcon(HDC hdc, short x, short y, HICON hicon) {
    RecordGdiCall("DrawIcon", {hdc, x, y, hicon});
    DeviceContext* dc = FindDrawingDC(hdc);
    const IconImage* icon = FindIcon(hicon);
    if (!dc || !icon) return FALSE;
    Box area = Intersect({x, y, x + icon->width, y + icon->height}, DrawableBox(*dc));
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column) {
            // Indexed from x and y, not from the clipped area: with x = -3, column 0 reads icon
            // column 3.
            size_t i = static_cast<size_t>(row - y) * icon->width + static_cast<size_t>(column - x);
            if (i < icon->mask.size() && icon->mask[i]) continue;  // the background shows through
            if (i < icon->pixels.size()) PixelAt(*dc, column, row) = icon->pixels[i];
        }
    }
    return TRUE;
}
