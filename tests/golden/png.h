// Pictures as PNG files, written and read without a library: indexed colour
// where the picture has 256 colours or fewer, packed as tightly as its count
// allows, else 8-bit RGB; the image data in stored (uncompressed) deflate
// blocks. The reader takes what the writer makes, and says so of any other PNG.
#ifndef HEAPDIAL_TESTS_GOLDEN_PNG_H
#define HEAPDIAL_TESTS_GOLDEN_PNG_H

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row from the top

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool WritePng(const std::string& path, const Picture& picture);

// False with the reason in *error when the file is missing or not of the kind
// WritePng makes.
bool ReadPng(const std::string& path, Picture* picture, std::string* error);

#endif
