// A platform surface (0x00RRGGBB words) as the RGB bytes FLTK draws.
#ifndef HEAPDIAL_PLATFORM_FLTK_RGB_H
#define HEAPDIAL_PLATFORM_FLTK_RGB_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace backend {

inline void RgbFromPixels(const uint32_t* pixels, short w, short h, std::vector<unsigned char>* rgb) {
    const size_t n = static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0);
    rgb->resize(n * 3);
    for (size_t i = 0; i < n; ++i) {
        (*rgb)[i * 3] = static_cast<unsigned char>(pixels[i] >> 16);
        (*rgb)[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
        (*rgb)[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
    }
}

}  // namespace backend

#endif
