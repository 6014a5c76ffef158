// Stock and created GDI objects: brushes, pens and fonts.
#include "gdi/font.h"
#include "gdi/objects.h"
#include "gdi/record.h"
#include "gdi/surface.h"
#include "handle_table.h"

#include <memory>
#include <strings.h>

namespace win16 {

namespace {

// Keeps stock and created brushes, pens and fonts in one handle table, so lookup, selection and
// deletion treat their handles alike. The Make functions build an object and the table takes
// ownership of it. Stock objects are added together on the first StockObject call with a valid
// index, and their stock flag later keeps them from being deleted or counted.
HandleTable<HGDIOBJ, GdiObject>& Objects() {
    static HandleTable<HGDIOBJ, GdiObject> table("GDI objects");
    return table;
}

// The table is indexed directly by stock number, so it needs one slot more than its highest index.
const short kStockCount = SYSTEM_FIXED_FONT + 1;

std::unique_ptr<GdiObject> MakeBrush(COLORREF color, bool hollow) {
    auto brush = std::make_unique<GdiObject>();
    brush->kind = GdiObject::Brush;
    brush->color = color & 0x00FFFFFF;
    brush->hollow = hollow;
    return brush;
}

// Of the style only PS_NULL has an effect, making the pen hollow. Widths of zero or less become 1,
// so a visible pen covers at least one pixel.
std::unique_ptr<GdiObject> MakePen(short style, short width, COLORREF color) {
    auto pen = std::make_unique<GdiObject>();
    pen->kind = GdiObject::Pen;
    pen->color = color & 0x00FFFFFF;
    pen->hollow = style == PS_NULL;
    pen->penWidth = width < 1 ? 1 : width;
    return pen;
}

std::unique_ptr<GdiObject> MakeFont(const char* face, short pixelHeight, bool bold) {
    auto font = std::make_unique<GdiObject>();
    font->kind = GdiObject::Font;
    font->font = {face, pixelHeight, bold};
    return font;
}

// The stock objects of Windows, made once. Index 9 was never used and the
// default palette is not kept here, so both stay NULL.
const HGDIOBJ* StockTable() {
    static HGDIOBJ table[kStockCount];
    static bool made = false;
    if (made) return table;
    made = true;
    auto add = [](short index, std::unique_ptr<GdiObject> object) {
        // Without this flag DeleteObject would remove the shared object and CreatedObjectsAlive
        // would count it.
        object->stock = true;
        table[index] = Objects().Add(std::move(object));
    };
    add(WHITE_BRUSH, MakeBrush(0xFFFFFF, false));
    add(LTGRAY_BRUSH, MakeBrush(0xC0C0C0, false));
    add(GRAY_BRUSH, MakeBrush(0x808080, false));
    add(DKGRAY_BRUSH, MakeBrush(0x404040, false));
    add(BLACK_BRUSH, MakeBrush(0x000000, false));
    add(NULL_BRUSH, MakeBrush(0x000000, true));
    add(WHITE_PEN, MakePen(PS_SOLID, 1, 0xFFFFFF));
    add(BLACK_PEN, MakePen(PS_SOLID, 1, 0x000000));
    add(NULL_PEN, MakePen(PS_NULL, 1, 0x000000));
    // Cell heights of the Windows 3.1 fonts at 96 dpi.
    add(OEM_FIXED_FONT, MakeFont("mono", 12, false));
    add(ANSI_FIXED_FONT, MakeFont("mono", 13, false));
    add(ANSI_VAR_FONT, MakeFont("sans", 13, false));
    add(SYSTEM_FONT, MakeFont("sans", 16, true));
    add(DEVICE_DEFAULT_FONT, MakeFont("sans", 16, true));
    add(SYSTEM_FIXED_FONT, MakeFont("mono", 16, false));
    return table;
}

}  // namespace

GdiObject* FindGdiObject(HGDIOBJ handle) { return Objects().Find(handle); }

HGDIOBJ StockObject(short index) {
    // Rejects indices outside the table before it is read; the gaps inside it give a null handle
    // as well.
    if (index < 0 || index >= kStockCount) return HGDIOBJ();
    return StockTable()[index];
}

int CreatedObjectsAlive() {
    int alive = 0;
    Objects().ForEach([&](HGDIOBJ, const GdiObject& object) { alive += object.stock ? 0 : 1; });
    return alive;
}

// On false the colour is left unwritten, so callers have to test the result before using it.
bool BrushColor(HBRUSH brush, COLORREF* color) {
    GdiObject* object = FindGdiObject(brush);
    if (!object || object->kind != GdiObject::Brush || object->hollow) return false;
    *color = object->color;
    return true;
}

HFONT CreateFontForDialog(const char* face, short pointSize, bool bold) {
    // A null or unlisted face keeps this family; the listed names match whatever their case.
    const char* family = "sans";
    for (const char* known : {"MS Sans Serif", "Helv", "Arial"}) {
        if (face && strcasecmp(face, known) == 0) family = "Arial";
    }
    // Points to pixels at 96 dpi, rounded; negative asks for character height.
    short pixels = static_cast<short>((pointSize * 96 + 36) / 72);
    // For 10 points, (960 + 36) / 72 is 13, passed on as -13; the 36 is half the divisor and does
    // the rounding.
    return HFONT(Objects().Add(MakeFont(family, static_cast<short>(-pixels), bold)));
}

}  // namespace win16

using namespace win16;

HGDIOBJ WINAPI GetStockObject(short fnObject) {
    RecordGdiCall("GetStockObject", {fnObject});
    return StockObject(fnObject);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF clrref) {
    RecordGdiCall("CreateSolidBrush", {static_cast<LONG>(clrref)});
    return HBRUSH(Objects().Add(MakeBrush(clrref, false)));
}

// The caller owns the new pen and frees it with DeleteObject once no context has it selected.
HPEN WINAPI CreatePen(short fnPenStyle, short nWidth, COLORREF clrref) {
    RecordGdiCall("CreatePen", {fnPenStyle, nWidth, static_cast<LONG>(clrref)});
    return HPEN(Objects().Add(MakePen(fnPenStyle, nWidth, clrref)));
}

BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj) {
    RecordGdiCall("DeleteObject", {hgdiobj});
    GdiObject* object = FindGdiObject(hgdiobj);
    if (!object) return FALSE;
    // Reports success but leaves the object in place, since its handle is shared by everyone who
    // asks for that stock index.
    if (object->stock) return TRUE;
    // Deleting what a DC still holds would leave it drawing with nothing;
    // refuse, so the leak shows.
    if (IsSelectedAnywhere(hgdiobj)) return FALSE;
    // Reached only for a created object that no context holds, so no selected handle is left
    // without its object.
    Objects().Remove(hgdiobj);
    return TRUE;
}
