// The golden pictures' PNG files: what WritePng makes, ImageMagick decodes to
// the same pixels, and ReadPng reads back; a damaged file is refused.
#include "golden/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A picture of `colours` different colours, spread over rows of an odd width
// so that packed rows end part way through a byte.
Picture Sample(int width, int height, int colours) {
    Picture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i) {
        uint32_t k = static_cast<uint32_t>(i * 7 % colours);
        p.pixels.push_back(((k & 0xFF) << 16) | (k >> 8 << 8) | 0x55);
    }
    return p;
}

std::string TempPath(const char* name) { return std::string(::testing::TempDir()) + name + std::to_string(getpid()); }

// The pixels as ImageMagick decodes the file.
std::vector<uint32_t> Decoded(const std::string& path) {
    std::vector<uint32_t> pixels;
    if (FILE* p = popen(("convert 'png:" + path + "' -depth 8 rgb:- 2>/dev/null").c_str(), "r")) {
        int r, g, b;
        while ((r = fgetc(p)) != EOF && (g = fgetc(p)) != EOF && (b = fgetc(p)) != EOF)
            pixels.push_back((uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b));
        pclose(p);
    }
    return pixels;
}

TEST(Png, WrittenPicturesDecodeAndReadBackToTheirPixels) {
    // Each depth of the palette, a palette of 256, and RGB past it.
    const int colours[] = {1, 2, 3, 4, 5, 16, 17, 256, 257};
    std::string path = TempPath("png-round-trip");
    for (int n : colours) {
        SCOPED_TRACE(n);
        Picture p = Sample(n > 16 ? 61 : 13, n > 16 ? 7 : 5, n);
        ASSERT_TRUE(WritePng(path, p));
        EXPECT_EQ(Decoded(path), p.pixels) << "as ImageMagick reads the file";
        Picture back;
        std::string error;
        ASSERT_TRUE(ReadPng(path, &back, &error)) << error;
        EXPECT_EQ(back.width, p.width);
        EXPECT_EQ(back.height, p.height);
        EXPECT_EQ(back.pixels, p.pixels);
    }
    // More than one stored block.
    Picture big = Sample(300, 300, 257);
    ASSERT_TRUE(WritePng(path, big));
    Picture back;
    std::string error;
    ASSERT_TRUE(ReadPng(path, &back, &error)) << error;
    EXPECT_EQ(back.pixels, big.pixels);
    std::remove(path.c_str());
}

TEST(Png, ADamagedFileIsRefused) {
    std::string path = TempPath("png-damaged");
    ASSERT_TRUE(WritePng(path, Sample(9, 4, 3)));
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 70, SEEK_SET);  // inside the image data
    int c = std::fgetc(f);
    std::fseek(f, 70, SEEK_SET);
    std::fputc(c ^ 0x10, f);
    std::fclose(f);
    Picture back;
    std::string error;
    EXPECT_FALSE(ReadPng(path, &back, &error));
    EXPECT_FALSE(error.empty());
    std::remove(path.c_str());
    EXPECT_FALSE(ReadPng(path, &back, &error)) << "a missing file";

    // Sound, but compressed by another tool: refused, with the reason.
    std::string original = TempPath("png-original");
    ASSERT_TRUE(WritePng(original, Sample(40, 40, 3)));
    ASSERT_EQ(std::system(("convert 'png:" + original + "' -define png:compression-level=9 'png:" + path + "'").c_str()), 0);
    error.clear();
    EXPECT_FALSE(ReadPng(path, &back, &error));
    EXPECT_FALSE(error.empty());
    std::remove(original.c_str());
    std::remove(path.c_str());
}

}  // namespace
