// A grid of colour cells, the control the colour dialog picks colours from:
// one cell selected at most, worked by mouse and by the arrow keys.
#ifndef HEAPDIAL_PLATFORM_COMMDLG_COLOR_CELLS_H
#define HEAPDIAL_PLATFORM_COMMDLG_COLOR_CELLS_H

#include "win16.h"

#include <vector>

namespace win16 {

// The grid's class, registered once.
extern const char kColorCellsClass[];
void RegisterColorCellsClass();

// What the grid tells its parent in WM_COMMAND (the code in HIWORD(lParam)).
const WORD CCN_SELECTED = 1;     // a click, Space or an arrow selected a cell
const WORD CCN_DOUBLECLICK = 2;  // a double click selected a cell

// The cells, left to right and top to bottom, `columns` to a row.
void SetColorCells(HWND grid, const std::vector<COLORREF>& colors, short columns);
// Selects the cell (no cell for -1) without telling the parent.
void SelectColorCell(HWND grid, short index);
// The selected cell, or -1.
short SelectedColorCell(HWND grid);
COLORREF ColorCellColor(HWND grid, short index);
// The first cell of exactly this colour, or -1.
short FindColorCell(HWND grid, COLORREF color);

}  // namespace win16

#endif
