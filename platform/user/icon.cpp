// Icons: the module's icon resources decoded into pixels, the stock icons
// USER draws itself, the stock arrow cursor, and DrawIcon.
#include "user/icon.h"

#include "gdi/dc.h"
#include "gdi/record.h"
#include "handle_table.h"
#include "kernel/module.h"
#include "kernel/resources.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace win16 {
namespace {

const short kIconSize = 32;

struct IconObject {
    IconImage image;
    bool stock = false;
};

HandleTable<HICON, IconObject>& Icons() {
    static HandleTable<HICON, IconObject> table("icons");
    return table;
}

// ---- Decoding ---------------------------------------------------------------

// An RT_ICON image: BITMAPINFOHEADER, palette, XOR bits, AND mask, each
// bitmap bottom-up with rows padded to four bytes. The header's height
// counts both bitmaps.
bool DecodeIcon(const BYTE* data, DWORD size, IconImage* out) {
    ResourceReader r(data, size);
    DWORD headerSize = r.Dword();
    long width = static_cast<LONG>(r.Dword());
    long height = static_cast<LONG>(r.Dword()) / 2;
    r.Word();  // planes
    WORD bits = r.Word();
    DWORD compression = r.Dword();
    r.Skip(12);  // image size, resolution
    DWORD colours = r.Dword();
    if (!r.Ok() || headerSize < 40 || compression != 0 || width <= 0 || height <= 0 || width > 256 ||
        height > 256 || (bits != 1 && bits != 4 && bits != 8))
        return false;
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    r.Skip(headerSize - 36);  // important colours, and the rest of a longer header
    std::vector<uint32_t> palette;
    for (DWORD i = 0; i < colours; ++i) palette.push_back(r.Dword() & 0x00FFFFFF);  // B, G, R, 0

    DWORD xorStride = (static_cast<DWORD>(width) * bits + 31) / 32 * 4;
    DWORD andStride = (static_cast<DWORD>(width) + 31) / 32 * 4;
    DWORD xorStart = r.Offset();
    DWORD andStart = xorStart + xorStride * height;
    if (!r.Ok() || andStart + andStride * height > size) return false;

    IconImage image;
    image.width = static_cast<short>(width);
    image.height = static_cast<short>(height);
    image.pixels.resize(width * height);
    image.mask.resize(width * height);
    for (long y = 0; y < height; ++y) {
        const BYTE* xorRow = data + xorStart + xorStride * (height - 1 - y);
        const BYTE* andRow = data + andStart + andStride * (height - 1 - y);
        for (long x = 0; x < width; ++x) {
            DWORD bit = static_cast<DWORD>(x) * bits;
            unsigned index = (xorRow[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            image.pixels[y * width + x] = index < palette.size() ? palette[index] : 0;
            image.mask[y * width + x] = (andRow[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    *out = std::move(image);
    return true;
}

// The RT_GROUP_ICON directory lists the images of one icon; the one of the
// system's icon size is taken, else the first.
bool LoadIconResource(LPCSTR name, IconImage* out) {
    const BYTE* data;
    DWORD size;
    if (!FindResourceBytes(MAKEINTRESOURCE(RT_GROUP_ICON), name, &data, &size)) return false;
    ResourceReader r(data, size);
    r.Word();  // reserved
    WORD type = r.Word();
    WORD count = r.Word();
    WORD chosen = 0;
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        BYTE width = static_cast<BYTE>(r.Word() & 0xFF);  // width, height
        r.Skip(10);                                       // colours, planes, bits, bytes
        WORD id = r.Word();
        if (i == 0 || width == kIconSize) chosen = id;
        if (width == kIconSize) break;
    }
    if (!r.Ok() || type != 1 || count == 0) return false;
    return FindResourceBytes(MAKEINTRESOURCE(RT_ICON), MAKEINTRESOURCE(chosen), &data, &size) &&
           DecodeIcon(data, size, out);
}

// ---- The stock icons ----------------------------------------------------------

const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kYellow = 0xFFFF00,
               kBlue = 0x0000FF, kNavy = 0x000080;

IconImage BlankIcon() {
    IconImage image;
    image.width = image.height = kIconSize;
    image.pixels.assign(kIconSize * kIconSize, 0);
    image.mask.assign(kIconSize * kIconSize, 1);
    return image;
}

void Plot(IconImage* image, int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    image->pixels[y * image->width + x] = colour;
    image->mask[y * image->width + x] = 0;
}

void Fill(IconImage* image, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) Plot(image, x, y, colour);
}

// A shape filled with a colour and ringed with a black line one pixel wide,
// drawn on the pixels just outside it. Coordinates are in half pixels from
// the icon's centre, so the shapes are symmetric.
template <class Inside>
void Outlined(IconImage* image, Inside inside, uint32_t colour) {
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kIconSize && y < kIconSize && inside(2 * x + 1 - kIconSize, 2 * y + 1 - kIconSize);
    };
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            if (in(x, y)) Plot(image, x, y, colour);
            else if (in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1)) Plot(image, x, y, kBlack);
        }
}

// 5 x 7 marks, each cell drawn scale pixels square from (left, top).
void Mark(IconImage* image, const char* const rows[7], int left, int top, int scale, uint32_t colour) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (rows[y][x] == '#')
                Fill(image, left + scale * x, top + scale * y, left + scale * (x + 1), top + scale * (y + 1), colour);
}

// A stop sign: a red octagon, "STOP" across it in white capitals.
void StopSign(IconImage* image) {
    static const char* const kLetters[4][7] = {
        {".####", "#....", "#....", ".###.", "....#", "....#", "####."},
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
        {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
        {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
    };
    // Its eight sides at an equal distance from the centre: the slanted ones
    // where |x| + |y| reaches that distance times the square root of 2.
    Outlined(image, [](int x, int y) { return std::abs(x) <= 29 && std::abs(y) <= 29 && std::abs(x) + std::abs(y) <= 41; },
             kRed);
    for (int i = 0; i < 4; ++i) Mark(image, kLetters[i], 4 + 6 * i, 12, 1, kWhite);
}

// A speech balloon, its tail to the lower left, as the information and the
// question of Windows 3.1 are drawn.
void Balloon(IconImage* image) {
    Outlined(image,
             [](int x, int y) {
                 double dx = x / 29.0, dy = (y + 6) / 20.0;  // above the centre, the tail below
                 bool body = dx * dx + dy * dy <= 1.04;
                 // The tail: a triangle from the body's lower left down to its point.
                 auto side = [&](int ax, int ay, int bx, int by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax) <= 0; };
                 bool tail = side(-18, 6, -24, 26) && side(-24, 26, -2, 12) && side(-2, 12, -18, 6);
                 return body || tail;
             },
             kWhite);
}

IconImage StockIcon(WORD id) {
    static const char* const kQuestion[7] = {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."};
    static const char* const kExclamation[7] = {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."};
    static const char* const kInformation[7] = {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."};
    IconImage image = BlankIcon();
    switch (id) {
    case IDI_HAND_ID:
        StopSign(&image);
        break;
    case IDI_QUESTION_ID:
        Balloon(&image);
        Mark(&image, kQuestion, 11, 6, 2, kBlue);
        break;
    case IDI_EXCLAMATION_ID:  // a black exclamation mark on a yellow disc
        Outlined(&image, [](int x, int y) { return x * x + y * y <= 29 * 29; }, kYellow);
        Mark(&image, kExclamation, 11, 9, 2, kBlack);
        break;
    case IDI_ASTERISK_ID:  // a lowercase "i"
        Balloon(&image);
        Mark(&image, kInformation, 11, 6, 2, kBlue);
        break;
    default:  // IDI_APPLICATION: an empty window with its caption
        Fill(&image, 2, 4, 30, 28, kBlack);
        Fill(&image, 3, 5, 29, 9, kNavy);
        Fill(&image, 3, 10, 29, 27, kWhite);
        break;
    }
    return image;
}

// One handle per stock icon or cursor, made when first asked for.
HICON StockHandle(WORD id, bool cursor) {
    static HICON handles[2][5];
    if (id < IDI_APPLICATION_ID || id > IDI_ASTERISK_ID || (cursor && id != IDC_ARROW_ID)) return HICON();
    HICON& handle = handles[cursor ? 1 : 0][id - IDI_APPLICATION_ID];
    if (Icons().Find(handle) == nullptr) {
        std::unique_ptr<IconObject> object(new IconObject);
        if (!cursor) object->image = StockIcon(id);
        object->stock = true;
        handle = Icons().Add(std::move(object));
    }
    return handle;
}

}  // namespace

const IconImage* FindIcon(HICON hicon) {
    IconObject* object = Icons().Find(hicon);
    return object ? &object->image : nullptr;
}

HICON LoadModuleIcon() {
    NameOrOrdinal name;
    if (!FirstResourceName(MAKEINTRESOURCE(RT_GROUP_ICON), &name)) return HICON();
    return LoadIcon(ModuleInstance(), name.isOrdinal ? MAKEINTRESOURCE(name.ordinal) : name.name.c_str());
}

}  // namespace win16

using namespace win16;

// A resource is loaded once: the same name gives the same handle until
// DestroyIcon frees it, so a dialog opened again and again leaves no icons
// behind. The stock icons last as long as the process.
HICON WINAPI LoadIcon(HINSTANCE hinst, LPCSTR pszIcon) {
    if (pszIcon == nullptr) return HICON();
    if (!hinst) {
        if (!IS_INTRESOURCE(pszIcon)) return HICON();
        return StockHandle(static_cast<WORD>(reinterpret_cast<uintptr_t>(pszIcon)), false);
    }
    static std::map<std::string, HICON> loaded;
    std::string key = IS_INTRESOURCE(pszIcon) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(pszIcon)) : pszIcon;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto known = loaded.find(key);
    if (known != loaded.end() && Icons().Find(known->second)) return known->second;
    std::unique_ptr<IconObject> object(new IconObject);
    if (!LoadIconResource(pszIcon, &object->image)) return HICON();
    HICON icon = Icons().Add(std::move(object));
    loaded[key] = icon;
    return icon;
}

BOOL WINAPI DestroyIcon(HICON hicon) {
    IconObject* object = Icons().Find(hicon);
    if (object == nullptr || object->stock) return FALSE;
    Icons().Remove(hicon);
    return TRUE;
}

// Only the stock arrow exists; the module has no cursors of its own.
HCURSOR WINAPI LoadCursor(HINSTANCE hinst, LPCSTR pszCursor) {
    if (hinst || pszCursor == nullptr || !IS_INTRESOURCE(pszCursor)) return HCURSOR();
    return StockHandle(static_cast<WORD>(reinterpret_cast<uintptr_t>(pszCursor)), true);
}

// The icon's image through its mask, onto the DC's pixels.
BOOL WINAPI DrawIcon(HDC hdc, short x, short y, HICON hicon) {
    RecordGdiCall("DrawIcon", {hdc, x, y, hicon});
    DeviceContext* dc = FindDrawingDC(hdc);
    const IconImage* icon = FindIcon(hicon);
    if (!dc || !icon) return FALSE;
    Box area = Intersect({x, y, x + icon->width, y + icon->height}, DrawableBox(*dc));
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column) {
            size_t i = static_cast<size_t>(row - y) * icon->width + static_cast<size_t>(column - x);
            if (i < icon->mask.size() && icon->mask[i]) continue;  // the background shows through
            if (i < icon->pixels.size()) PixelAt(*dc, column, row) = icon->pixels[i];
        }
    }
    return TRUE;
}
