// The control ids of the colour dialog, for whoever works it from outside.
#ifndef HEAPDIAL_PLATFORM_COMMDLG_COLOR_DIALOG_H
#define HEAPDIAL_PLATFORM_COMMDLG_COLOR_DIALOG_H

#include "win16.h"

namespace win16 {

const WORD kBasicColorsId = 720;   // the grid of 48 basic colours
const WORD kCustomColorsId = 721;  // the grid of 16 custom colours
const WORD kDefineColorsId = 719;  // "Define Custom Colors", never available here

const short kBasicColumns = 8;
const short kBasicRows = 6;
const short kCustomColumns = 8;
const short kCustomRows = 2;

}  // namespace win16

#endif
