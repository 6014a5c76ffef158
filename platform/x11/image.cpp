// Pixels on their way to X: the surface's 0x00RRGGBB words as the screen's
// pixel values, and the images that carry them.
//
// A 24-bit TrueColor screen takes the words as they are. Another TrueColor
// screen (16 bits) gets each channel rounded to its bits. A screen of a
// colour map (8-bit PseudoColor) gets cells allocated for the colours the
// program draws, the twenty system colours of Windows 3.1 first; once the
// map is full, a colour takes the nearest of the cells we hold.
//
// No image handed to Xlib is larger than kMostBytes: a larger rectangle goes
// in pieces, so no size product of a huge window overflows, and no buffer
// grows with the window.
#include "x11/image.h"
#include "x11/xlib.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace backend {

namespace {

constexpr size_t kMostBytes = size_t(1) << 20;

enum class Kind { Direct, Masks, Map };

struct Channel {
    int shift = 0;
    unsigned long most = 0;  // the mask shifted down: 31 for five bits
};

struct Format {
    Kind kind = Kind::Direct;
    Channel red, green, blue;
    Colormap map = 0;
};

Format format;

// The colours the program asked for and the pixel values they became; a
// small direct-mapped cache in front, for drawing.
struct CacheEntry {
    uint32_t key = 0;  // the colour + 1, 0 for an empty entry
    unsigned long value = 0;
};
CacheEntry cache[1024];
// What each value was last made from, for reading the screen back.
std::unordered_map<unsigned long, uint32_t> madeFrom;
constexpr size_t kMostRemembered = 4096;

// Cells of the colour map we hold, with the colour each was allocated for.
struct Cell {
    uint32_t rgb;
    unsigned long pixel;
};
std::vector<Cell> cells;
bool mapFull = false;

Channel ChannelOf(unsigned long mask) {
    Channel c;
    if (!mask) return c;
    while (!((mask >> c.shift) & 1)) ++c.shift;
    c.most = mask >> c.shift;
    return c;
}

unsigned long Encode(const Channel& c, unsigned value) { return ((value * c.most + 127) / 255) << c.shift; }

unsigned Decode(const Channel& c, unsigned long pixel) {
    if (!c.most) return 0;
    unsigned long v = (pixel >> c.shift) & c.most;
    return static_cast<unsigned>((v * 255 + c.most / 2) / c.most);
}

int Distance(uint32_t a, uint32_t b) {
    int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

bool Allocate(uint32_t rgb, unsigned long* pixel) {
    XColor color;
    std::memset(&color, 0, sizeof color);
    color.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
    color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
    color.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
    color.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, format.map, &color)) return false;
    cells.push_back(Cell{rgb, color.pixel});
    *pixel = color.pixel;
    return true;
}

unsigned long FromMap(uint32_t rgb) {
    unsigned long pixel = 0;
    if (!mapFull) {
        if (Allocate(rgb, &pixel)) return pixel;
        // A full map stays full: no round trip for each colour after it.
        mapFull = true;
    }
    const Cell* best = &cells.front();
    for (const Cell& cell : cells)
        if (Distance(cell.rgb, rgb) < Distance(best->rgb, rgb)) best = &cell;
    return best->pixel;
}

unsigned long Convert(uint32_t rgb) {
    switch (format.kind) {
    case Kind::Direct: return rgb;
    case Kind::Masks:
        return Encode(format.red, (rgb >> 16) & 0xFF) | Encode(format.green, (rgb >> 8) & 0xFF) |
               Encode(format.blue, rgb & 0xFF);
    case Kind::Map: return FromMap(rgb);
    }
    return 0;
}

// The twenty colours Windows 3.1 keeps in every palette.
const uint32_t kSystemColours[20] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

bool NativeIsLsbFirst() {
    const uint32_t one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) != 0;
}

}  // namespace

bool PrepareColours(std::string* error) {
    Visual* visual = DefaultVisual(display, screen);
    int depth = DefaultDepth(display, screen);
    // Once a display: the cache starts empty, and on a TrueColor screen of
    // 24 bits stays untouched (no memory of ours for it).
    format = Format();
    format.map = DefaultColormap(display, screen);
    format.red = ChannelOf(visual->red_mask);
    format.green = ChannelOf(visual->green_mask);
    format.blue = ChannelOf(visual->blue_mask);
    int visualClass = visual->c_class;
    if (visualClass == TrueColor || visualClass == DirectColor) {
        bool standard = depth == 24 && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                        visual->blue_mask == 0xFF;
        format.kind = standard ? Kind::Direct : Kind::Masks;
        return true;
    }
    format.kind = Kind::Map;
    for (uint32_t rgb : kSystemColours) {
        unsigned long pixel;
        if (!Allocate(rgb, &pixel)) mapFull = true;
    }
    if (cells.empty()) {
        if (error) *error = "no colour can be allocated in the X screen's colour map";
        return false;
    }
    return true;
}

unsigned long PixelValue(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (format.kind == Kind::Direct) return rgb;
    CacheEntry& entry = cache[(rgb * 0x9E3779B1u) >> 22];
    if (entry.key == rgb + 1) return entry.value;
    unsigned long value = Convert(rgb);
    entry.key = rgb + 1;
    entry.value = value;
    if (madeFrom.size() < kMostRemembered || madeFrom.count(value)) madeFrom[value] = rgb;
    return value;
}

uint32_t RgbOfPixel(unsigned long value) {
    uint32_t shown;
    int step;  // how far apart two neighbouring colours of the screen may be
    if (format.kind == Kind::Direct) return static_cast<uint32_t>(value & 0xFFFFFF);
    if (format.kind == Kind::Masks) {
        shown = (Decode(format.red, value) << 16) | (Decode(format.green, value) << 8) | Decode(format.blue, value);
        unsigned long fewest = std::min({format.red.most, format.green.most, format.blue.most});
        step = fewest ? static_cast<int>(255 / fewest) + 1 : 255;
    } else {
        XColor color;
        std::memset(&color, 0, sizeof color);
        color.pixel = value;
        XQueryColor(display, format.map, &color);
        shown = ((color.red >> 8) << 16) | ((color.green >> 8) << 8) | (color.blue >> 8);
        step = 1 << std::max(0, 8 - DefaultVisual(display, screen)->bits_per_rgb);
    }
    // The program's colour that became this value, where the screen shows
    // it within its precision: the colour as the program drew it.
    auto made = madeFrom.find(value);
    if (made != madeFrom.end()) {
        uint32_t c = made->second;
        int half = step / 2 + 1;
        bool near = std::abs(int((c >> 16) & 0xFF) - int((shown >> 16) & 0xFF)) <= half &&
                    std::abs(int((c >> 8) & 0xFF) - int((shown >> 8) & 0xFF)) <= half &&
                    std::abs(int(c & 0xFF) - int(shown & 0xFF)) <= half;
        if (near) return c;
    }
    return shown;
}

bool WordsGoAsTheyAre() { return format.kind == Kind::Direct; }

// The display is opened once a process.
GC ImageGc() {
    static GC gc = nullptr;
    if (!gc) gc = XCreateGC(display, RootWindow(display, screen), 0, nullptr);
    return gc;
}

namespace {

// Writes `count` pixels of `from` as values of T, each `scale` times.
template <typename T>
void ConvertRow(const uint32_t* from, int count, T* to) {
    uint32_t last = ~0u;
    T value = 0;
    for (int i = 0; i < count; ++i) {
        if (from[i] != last) {
            last = from[i];
            value = static_cast<T>(PixelValue(last));
        }
        for (int k = 0; k < scale; ++k) *to++ = value;
    }
}

// A rectangle of at most kMostBytes once converted and scaled: the surface's
// (x, y, w, h) to X's (toX, toY).
void PutPiece(::Window target, const uint32_t* pixels, int width, int x, int y, int w, int h, XImage* image,
              char* buffer) {
    int bigWidth = w * scale, bigHeight = h * scale;
    image->width = bigWidth;
    image->height = bigHeight;
    int bpp = image->bits_per_pixel;
    image->bytes_per_line = ((bigWidth * bpp + 31) / 32) * 4;
    image->data = buffer;
    for (int row = 0; row < h; ++row) {
        const uint32_t* from = pixels + static_cast<size_t>(y + row) * width + x;
        char* line = buffer + static_cast<size_t>(row) * scale * image->bytes_per_line;
        if (bpp == 32) {
            if (format.kind == Kind::Direct) {
                auto* to = reinterpret_cast<uint32_t*>(line);
                for (int col = 0; col < w; ++col)
                    for (int k = 0; k < scale; ++k) *to++ = from[col];
            } else {
                ConvertRow(from, w, reinterpret_cast<uint32_t*>(line));
            }
        } else if (bpp == 16) {
            ConvertRow(from, w, reinterpret_cast<uint16_t*>(line));
        } else if (bpp == 8) {
            ConvertRow(from, w, reinterpret_cast<uint8_t*>(line));
        } else {
            // Packed or sub-byte pixels: Xlib's own, slow and rare.
            int line0 = row * scale;
            for (int col = 0; col < w; ++col) {
                unsigned long value = PixelValue(from[col]);
                for (int k = 0; k < scale; ++k) XPutPixel(image, col * scale + k, line0, value);
            }
        }
        for (int k = 1; k < scale; ++k)
            std::memcpy(line + static_cast<size_t>(k) * image->bytes_per_line, line, image->bytes_per_line);
    }
    XPutImage(display, target, ImageGc(), image, 0, 0, ToX(x), ToX(y), bigWidth, bigHeight);
    image->data = nullptr;
}

}  // namespace

void PutPixels(::Window target, const uint32_t* pixels, short width, short height, int x, int y, int w, int h) {
    if (!IsOpen() || width <= 0 || height <= 0) return;
    int right = std::min<int>(x + w, width), bottom = std::min<int>(y + h, height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right <= x || bottom <= y) return;
    w = right - x;
    h = bottom - y;
    Visual* visual = DefaultVisual(display, screen);
    int depth = DefaultDepth(display, screen);
    if (format.kind == Kind::Direct && scale == 1) {
        // The words as they are, straight from the surface, a band of rows
        // at a time.
        int rows = static_cast<int>(std::max<size_t>(1, kMostBytes / (static_cast<size_t>(width) * 4)));
        for (int first = y; first < bottom; first += rows) {
            int count = std::min(rows, bottom - first);
            XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0,
                                         reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)) +
                                             static_cast<size_t>(first) * width * 4,
                                         width, count, 32, width * 4);
            if (!image) return;
            // The words are in this machine's order; Xlib swaps for a server of the other.
            image->byte_order = NativeIsLsbFirst() ? LSBFirst : MSBFirst;
            XPutImage(display, target, ImageGc(), image, x, 0, x, first, w, count);
            image->data = nullptr;
            XDestroyImage(image);
        }
        return;
    }
    // Anything else is converted or grown into a buffer of pieces: at most
    // kMostBytes, whatever the window's size and the factor.
    XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, 1, 1, 32, 0);
    if (!image) return;
    image->byte_order = NativeIsLsbFirst() ? LSBFirst : MSBFirst;
    size_t bytesPerPixel = std::max(1, (image->bits_per_pixel + 7) / 8);
    size_t square = static_cast<size_t>(scale) * scale * bytesPerPixel;
    int pieceWidth = static_cast<int>(std::min<size_t>(w, std::max<size_t>(1, kMostBytes / square)));
    int pieceRows = static_cast<int>(
        std::min<size_t>(h, std::max<size_t>(1, kMostBytes / (square * static_cast<size_t>(pieceWidth)))));
    // Room for a piece's rows, each padded to 32 bits; every byte of it is
    // written before it is sent.
    size_t line = ((static_cast<size_t>(pieceWidth) * scale * image->bits_per_pixel + 31) / 32) * 4;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[line * pieceRows * scale]);
    if (buffer) {
        for (int top = y; top < bottom; top += pieceRows)
            for (int left = x; left < right; left += pieceWidth)
                PutPiece(target, pixels, width, left, top, std::min(pieceWidth, right - left),
                         std::min(pieceRows, bottom - top), image, buffer.get());
    }
    XDestroyImage(image);
}

void PutExposed(const XExposeEvent& ev, const uint32_t* pixels, short width, short height) {
    // Every surface pixel the exposed area touches, even in part.
    int left = FromX(ev.x), top = FromX(ev.y);
    int right = std::min<int>(FromX(ev.x + ev.width + scale - 1), width);
    int bottom = std::min<int>(FromX(ev.y + ev.height + scale - 1), height);
    if (right > left && bottom > top)
        PutPixels(ev.window, pixels, width, height, left, top, right - left, bottom - top);
}

}  // namespace backend
