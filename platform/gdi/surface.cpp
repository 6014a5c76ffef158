// Pixel surfaces and the colour words that meet on them.
#include "gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace win16 {

// Resize and ShowOn both move the pixels through here. Nothing of the old contents is carried
// over, since all `count` pixels become `fill`; a caller that wants them copies them out first, as
// ShowOn does.
void Pixels::PlaceIn(uint32_t* memory, size_t count, uint32_t fill) {
    lent_ = memory;
    lentCount_ = memory ? count : 0;
    if (memory) {
        // Swapping with an empty vector gives the storage back, where clear() would keep its
        // capacity.
        std::vector<uint32_t>().swap(own_);
        std::fill(memory, memory + count, fill);
    } else {
        own_.assign(count, fill);
    }
}

void Surface::Resize(short w, short h, uint32_t fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    size_t count = static_cast<size_t>(width) * height;
    // Null, with no window or nothing to share, makes PlaceIn use the surface's own vector.
    uint32_t* shared = shownBy ? backend::SharedPixels(shownBy, width, height) : nullptr;
    pixels.PlaceIn(shared, count, fill);
    touched = RECT{0, 0, width, height};
}

uint32_t Surface::At(short x, short y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
}

void Surface::ShowOn(backend::NativeWindow* native) {
    if (native == shownBy) return;
    size_t count = static_cast<size_t>(width) * height;
    // Copied before PlaceIn, which frees or overwrites the old storage and fills the new with 0.
    std::vector<uint32_t> kept(pixels.data(), pixels.data() + count);
    backend::NativeWindow* before = shownBy;
    shownBy = native;
    uint32_t* shared = native ? backend::SharedPixels(native, width, height) : nullptr;
    pixels.PlaceIn(shared, count, 0);
    if (count) std::memcpy(pixels.data(), kept.data(), count * sizeof kept[0]);
    // The memory the old window lent goes back to it.
    if (before) backend::SharedPixels(before, 0, 0);
    touched = RECT{0, 0, width, height};
}

void Surface::Touch(short left, short top, short right, short bottom) {
    left = std::max<short>(left, 0);
    top = std::max<short>(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (right <= left || bottom <= top) return;
    if (pixels.Lent()) backend::AwaitPixelsRead(shownBy);
    // An empty rectangle is replaced, not joined: joining {0, 0, 0, 0} with {10, 10, 20, 20} would
    // give {0, 0, 20, 20}.
    if (touched.right <= touched.left || touched.bottom <= touched.top) {
        touched = RECT{left, top, right, bottom};
        return;
    }
    // One bounding box is kept, so it can cover unwritten pixels: {0, 0, 2, 2} and {8, 8, 10, 10}
    // become {0, 0, 10, 10}.
    touched.left = std::min(touched.left, left);
    touched.top = std::min(touched.top, top);
    touched.right = std::max(touched.right, right);
    touched.bottom = std::max(touched.bottom, bottom);
}

RECT Surface::TakeTouched() {
    RECT taken = touched;
    touched = RECT{0, 0, 0, 0};
    return taken;
}

void FillPixels(Surface& s, short left, short top, short right, short bottom, uint32_t color) {
    left = std::max<short>(left, 0);
    top = std::max<short>(top, 0);
    right = std::min<short>(right, s.width);
    bottom = std::min<short>(bottom, s.height);
    // Must precede the loop, as it waits until X has read lent pixels.
    s.Touch(left, top, right, bottom);
    for (short y = top; y < bottom; ++y)
        for (short x = left; x < right; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = color;
}

uint32_t PixelFromColor(COLORREF color) {
    // Red and blue trade places and green stays: 0x000080FF becomes 0x00FF8000.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

COLORREF ColorFromPixel(uint32_t pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace win16
