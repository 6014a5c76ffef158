// The twice-a-second sample and the low-resource alarm.
#ifndef HEAPDIAL_CORE_SAMPLING_H
#define HEAPDIAL_CORE_SAMPLING_H

#include "platform/win16.h"

// WM_TIMER of the main window: whatever the timer id.
void OnSampleTick(HWND hwnd);

#endif
