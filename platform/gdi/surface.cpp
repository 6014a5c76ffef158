// Pixel surfaces and the colour words that meet on them.
#include "gdi/surface.h"

#include <algorithm>

namespace win16 {

// Keeps a surface's pixel array in step with its size: Resize sets width, height and array
// together, and reads and fills index it as y * width + x. Negative sizes become 0, giving an
// empty array. Reads outside return 0 and fills are cut to the edges first.
void Surface::Resize(short w, short h, uint32_t fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

uint32_t Surface::At(short x, short y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
}

void FillPixels(Surface& s, short left, short top, short right, short bottom, uint32_t color) {
    left = std::max<short>(left, 0);
    top = std::max<short>(top, 0);
    right = std::min<short>(right, s.width);
    bottom = std::min<short>(bottom, s.height);
    for (short y = top; y < bottom; ++y)
        for (short x = left; x < right; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = color;
}

uint32_t PixelFromColor(COLORREF color) {
    // Red and blue trade places while green stays: 0x00112233 becomes 0x00332211.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

COLORREF ColorFromPixel(uint32_t pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace win16
