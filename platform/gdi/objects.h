// GDI objects as the platform keeps them behind their handles.
#ifndef HEAPDIAL_PLATFORM_GDI_OBJECTS_H
#define HEAPDIAL_PLATFORM_GDI_OBJECTS_H

#include "fonts/fonts.h"
#include "x11/backend.h"
#include "win16.h"

namespace win16 {

struct GdiObject {
    enum Kind { Brush, Pen, Font } kind = Brush;
    bool stock = false;
    bool hollow = false;       // NULL_BRUSH, NULL_PEN, PS_NULL: draws nothing
    COLORREF color = 0;        // brushes and pens, high byte cleared
    short penWidth = 1;
    backend::FontSpec font = {"sans", 13, false};
};

GdiObject* FindGdiObject(HGDIOBJ handle);

// GetStockObject without the record of calls, for the platform's own use.
HGDIOBJ StockObject(short index);

// Whether any device context has the object selected.
bool IsSelectedAnywhere(HGDIOBJ handle);

// Objects created and not yet deleted; stock objects do not count.
int CreatedObjectsAlive();

}  // namespace win16

#endif
