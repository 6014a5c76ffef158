// Text metrics, extents and TextOut on the fonts the backend renders.
#include "gdi/text.h"
#include "gdi/objects.h"
#include "gdi/record.h"

#include <cstring>
#include <vector>

namespace win16 {

backend::FontSpec FontOf(const DeviceContext& dc) {
    GdiObject* font = FindGdiObject(dc.font);
    // A handle that finds nothing, or finds a brush or pen, falls back to the system font.
    if (!font || font->kind != GdiObject::Font) font = FindGdiObject(StockObject(SYSTEM_FONT));
    return font->font;
}

namespace {

// Mixes each 8-bit channel by itself: coverage 0 gives `under`, 255 gives `ink`. Adding 127 rounds
// to nearest, so ink 255 over 0 at coverage 128 is (32640 + 127) / 255 = 128. The top byte comes
// out 0.
uint32_t Blend(uint32_t under, uint32_t ink, unsigned coverage) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned a = (under >> shift) & 0xFF, b = (ink >> shift) & 0xFF;
        out |= ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

void DrawRun(DeviceContext& dc, int x, int y, const char* text, int length, const Box& limit) {
    short width, height;
    std::vector<uint8_t> coverage;
    backend::RenderText(FontOf(dc), text, length, &width, &height, &coverage);
    if (width <= 0 || height <= 0) return;  // an empty run: no cell, no coverage to index
    Box cell = {x, y, x + width, y + height};
    // The background goes down before the glyphs because Blend reads the pixel beneath; in the
    // other order the fill would cover the text.
    if (dc.bkMode == OPAQUE) FillBox(dc, cell, limit, PixelFromColor(dc.bkColor));
    // The cell is part of the intersection, so row - y and column - x stay inside the coverage
    // array. With x = -3 and a left limit of 0, drawing starts at coverage column 3.
    Box area = Intersect(Intersect(cell, limit), DrawableBox(dc));
    uint32_t ink = PixelFromColor(dc.textColor);
    for (int row = area.top; row < area.bottom; ++row) {
        const uint8_t* line = &coverage[static_cast<size_t>(row - y) * width];
        for (int column = area.left; column < area.right; ++column) {
            unsigned c = line[column - x];
            if (c) PixelAt(dc, column, row) = Blend(PixelAt(dc, column, row), ink, c);
        }
    }
}

}  // namespace win16

using namespace win16;

BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* lptm) {
    RecordGdiCall("GetTextMetrics", {hdc});
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !lptm) return FALSE;
    backend::FontSpec font = FontOf(*dc);
    backend::FontMetrics metrics = backend::MeasureFont(font);
    bool mono = std::strcmp(font.face, "mono") == 0;
    // Fields not assigned below are left at 0.
    std::memset(lptm, 0, sizeof *lptm);
    lptm->tmHeight = static_cast<short>(metrics.ascent + metrics.descent);
    lptm->tmAscent = metrics.ascent;
    lptm->tmDescent = metrics.descent;
    lptm->tmAveCharWidth = metrics.averageWidth;
    lptm->tmMaxCharWidth = metrics.maxWidth;
    lptm->tmWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lptm->tmFirstChar = 0x20;
    lptm->tmLastChar = 0xFF;
    lptm->tmDefaultChar = 0x80;
    lptm->tmBreakChar = 0x20;
    // Family in the high nibble (modern, swiss); the low bit set means
    // variable pitch.
    lptm->tmPitchAndFamily = mono ? 0x30 : 0x21;
    lptm->tmDigitizedAspectX = 96;
    lptm->tmDigitizedAspectY = 96;
    return TRUE;
}

// Width goes in the low word and height in the high word, so a run 40 wide in a font 13 high
// returns 0x000D0028. The height is the same ascent plus descent that GetTextMetrics reports as
// tmHeight, whatever the text. A bad DC or null string gives 0.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, short cbString) {
    RecordGdiCall("GetTextExtent", {hdc, cbString}, lpszString, cbString);
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !lpszString) return 0;
    backend::FontSpec font = FontOf(*dc);
    backend::FontMetrics metrics = backend::MeasureFont(font);
    short width = backend::TextWidth(font, lpszString, cbString);
    return static_cast<DWORD>(MAKELONG(width, metrics.ascent + metrics.descent));
}

BOOL WINAPI TextOut(HDC hdc, short nXStart, short nYStart, LPCSTR lpszString, short cbString) {
    // Recorded ahead of the checks, so a call that then returns FALSE is passed to the record too.
    RecordGdiCall("TextOut", {hdc, nXStart, nYStart, cbString}, lpszString, cbString);
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc || !lpszString) return FALSE;
    DrawRun(*dc, nXStart, nYStart, lpszString, cbString, DrawableBox(*dc));
    return TRUE;
}
