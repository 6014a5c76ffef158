// The colour-cell grid: each cell a swatch with a black outline, the selected
// one framed in black, the focus a dotted frame around its cell.
#include "commdlg/color_cells.h"
#include "user/dialog.h"
#include "gdi/record.h"

#include <algorithm>
#include <map>

namespace win16 {

// Keeps the colours, selection and key position of each grid window in one map keyed by window
// handle, which the window procedure and the public functions share. Mouse and key messages are
// turned into a cell index, stored by Select, which also asks for a repaint, and then reported
// through Tell. The order matters: the parent reads the selection back while it handles the
// notification. Calls from outside go through the same Select but skip Tell, so a parent can clear
// one grid from inside another's notification without starting a loop.
const char kColorCellsClass[] = "HeapdialColorCells";

namespace {

struct Grid {
    std::vector<COLORREF> colors;
    short columns = 1;
    short selected = -1;
    short current = 0;  // the cell the keys work from and the focus frame shows
};

std::map<WORD, Grid> grids;

// Looks up without creating, unlike grids[hwnd], so a query about an unknown window leaves no
// entry behind.
Grid* Find(HWND hwnd) {
    auto it = grids.find(hwnd);
    return it == grids.end() ? nullptr : &it->second;
}

short Count(const Grid& g) { return static_cast<short>(g.colors.size()); }
// Rounds up so that a partly filled last row counts: 17 colours in 8 columns give (17 + 7) / 8 =
// 3. An empty grid gives 0, which CellRect raises to 1 before dividing.
short Rows(const Grid& g) { return static_cast<short>((Count(g) + g.columns - 1) / g.columns); }

// The cells share the client area evenly.
RECT CellRect(HWND hwnd, const Grid& g, short index) {
    RECT client;
    GetClientRect(hwnd, &client);
    short rows = std::max<short>(Rows(g), 1);
    short col = static_cast<short>(index % g.columns), row = static_cast<short>(index / g.columns);
    // Multiplying before dividing spreads the remainder and makes each right edge the next cell's
    // left edge. A client 100 wide with 8 columns gives 0-12, 12-25 and so on, ending exactly at
    // 100.
    return RECT{static_cast<short>(client.right * col / g.columns), static_cast<short>(client.bottom * row / rows),
                static_cast<short>(client.right * (col + 1) / g.columns),
                static_cast<short>(client.bottom * (row + 1) / rows)};
}

short CellAt(HWND hwnd, const Grid& g, LPARAM lParam) {
    // The casts to short keep the sign of coordinates left of or above the client area.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Just the existing cells are tried, so a click in the unfilled end of the last row finds
    // none.
    for (short i = 0; i < Count(g); ++i) {
        RECT cell = CellRect(hwnd, g, i);
        if (PtInRect(&cell, pt)) return i;
    }
    return -1;
}

// Room around each swatch for the selection frame and, outside it, the focus.
const short kSwatchInset = 4;

void Paint(HWND hwnd, const Grid& g) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // The background is the parent's, as behind a static control.
    HWND parent = GetParent(hwnd);
    LPARAM about = MAKELONG(hwnd, CTLCOLOR_STATIC);
    LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc, about) : 0;
    {
        GdiRecordPause pause;
        if (!brush) brush = DefWindowProc(hwnd, WM_CTLCOLOR, hdc, about);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, HBRUSH(static_cast<WORD>(brush)));
        HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
        bool focused = GetFocus() == hwnd;
        for (short i = 0; i < Count(g); ++i) {
            RECT cell = CellRect(hwnd, g, i);
            RECT swatch = cell;
            // The inset of 4 is used up from the outside in: the focus at 0, the selection's two
            // lines at 1 and 2, one blank pixel at 3, then the swatch's own outline. A smaller
            // inset would make them overlap.
            InflateRect(&swatch, static_cast<short>(-kSwatchInset), static_cast<short>(-kSwatchInset));
            FrameRect(hdc, &swatch, black);
            RECT inside = swatch;
            InflateRect(&inside, -1, -1);
            HBRUSH fill = CreateSolidBrush(g.colors[static_cast<size_t>(i)]);
            FillRect(hdc, &inside, fill);
            // Each cell makes its own brush, so it has to go before the next one is made; the
            // black one is a stock object and is not deleted.
            DeleteObject(fill);
            if (i == g.selected) {
                RECT frame = swatch;
                InflateRect(&frame, 2, 2);
                FrameRect(hdc, &frame, black);
                InflateRect(&frame, 1, 1);
                FrameRect(hdc, &frame, black);
            }
            if (focused && i == g.current) DrawFocusRect(hdc, &cell);
        }
    }
    EndPaint(hwnd, &ps);
}

void Tell(HWND hwnd, WORD code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELONG(hwnd, code));
}

void Select(HWND hwnd, Grid& g, short index) {
    g.selected = index;
    // Clearing the selection with -1 leaves the key position alone, so the arrows carry on from
    // the last cell.
    if (index >= 0) g.current = index;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The cell an arrow key moves to; it stops at the edges.
short Moved(const Grid& g, WPARAM vk) {
    short col = static_cast<short>(g.current % g.columns), row = static_cast<short>(g.current / g.columns);
    short lastRow = static_cast<short>(Rows(g) - 1);
    switch (vk) {
    case VK_LEFT: col = std::max<short>(0, static_cast<short>(col - 1)); break;
    case VK_RIGHT: col = std::min<short>(static_cast<short>(g.columns - 1), static_cast<short>(col + 1)); break;
    case VK_UP: row = std::max<short>(0, static_cast<short>(row - 1)); break;
    case VK_DOWN: row = std::min<short>(lastRow, static_cast<short>(row + 1)); break;
    default: break;
    }
    // The last row may be short. With 10 cells in 8 columns, Down from cell 5 computes 13 and is
    // held to 9. An empty grid would give -1 here, which is why OnKey returns early for one.
    return std::min<short>(static_cast<short>(row * g.columns + col), static_cast<short>(Count(g) - 1));
}

LRESULT OnKey(HWND hwnd, Grid& g, WPARAM vk) {
    if (Count(g) == 0) return 0;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_SPACE:
        // An arrow pressed at an edge selects the same cell again and the parent is still told.
        Select(hwnd, g, vk == VK_SPACE ? g.current : Moved(g, vk));
        Tell(hwnd, CCN_SELECTED);
        return 0;
    default: return 0;
    }
}

LRESULT OnButton(HWND hwnd, Grid& g, LPARAM lParam, bool doubleClick) {
    // Focus comes first because WM_SETFOCUS moves the key position to the old selection; Select
    // then puts it on the clicked cell. A click that hits no cell still takes the focus.
    SetFocus(hwnd);
    short index = CellAt(hwnd, g, lParam);
    if (index < 0) return 0;
    Select(hwnd, g, index);
    Tell(hwnd, doubleClick ? CCN_DOUBLECLICK : CCN_SELECTED);
    return 0;
}

LRESULT CALLBACK ColorCellsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the lookup below, which would create the entry anew. Erasing it keeps a
    // later window with the same handle from inheriting these colours.
    if (msg == WM_NCDESTROY) {
        grids.erase(hwnd);
        return 0;
    }
    Grid& g = grids[hwnd];
    switch (msg) {
    case WM_PAINT: Paint(hwnd, g); return 0;
    case WM_LBUTTONDOWN: return OnButton(hwnd, g, lParam, false);
    case WM_LBUTTONDBLCLK: return OnButton(hwnd, g, lParam, true);
    case WM_KEYDOWN: return OnKey(hwnd, g, wParam);
    case WM_SETFOCUS:
        // The focus lands on the selected cell when this grid holds it.
        if (g.selected >= 0) g.current = g.selected;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Without this the dialog's keyboard handling would use the arrows to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterColorCellsClass() { RegisterPlatformClass(kColorCellsClass, ColorCellsProc, CS_DBLCLKS); }

void SetColorCells(HWND grid, const std::vector<COLORREF>& colors, short columns) {
    Grid& g = grids[grid];
    g.colors = colors;
    // At least one column, since the layout divides by this number.
    g.columns = std::max<short>(columns, 1);
    g.selected = -1;
    g.current = 0;
    InvalidateRect(grid, nullptr, TRUE);
}

void SelectColorCell(HWND grid, short index) {
    Grid* g = Find(grid);
    // An index past the end is ignored, while one below -1 is treated as -1 further down.
    if (!g || index >= Count(*g)) return;
    if (g->selected == index) return;
    Select(grid, *g, std::max<short>(index, -1));
}

short SelectedColorCell(HWND grid) {
    Grid* g = Find(grid);
    return g ? g->selected : -1;
}

COLORREF ColorCellColor(HWND grid, short index) {
    Grid* g = Find(grid);
    // The 0 for a bad index is also black, so callers have to check the index themselves.
    return g && index >= 0 && index < Count(*g) ? g->colors[static_cast<size_t>(index)] : 0;
}

short FindColorCell(HWND grid, COLORREF color) {
    Grid* g = Find(grid);
    if (!g) return -1;
    // With duplicates the lower index wins: in the dialog's basic colours 0x400040 sits at 38 and
    // 46, and 38 is returned.
    auto at = std::find(g->colors.begin(), g->colors.end(), color);
    return at == g->colors.end() ? -1 : static_cast<short>(at - g->colors.begin());
}

}  // namespace win16
