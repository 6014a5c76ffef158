// The one record of everything the program knows.
#ifndef HEAPDIAL_CORE_MONITOR_STATE_H
#define HEAPDIAL_CORE_MONITOR_STATE_H

#include "platform/win16.h"

// Which heap is watched. The value goes unchanged to GetFreeSystemResources
// and indexes heapColors; menu command = 100 + value, title label string = 8 + value.
typedef WORD HeapKind;
#define HEAP_SYSTEM ((HeapKind)GFSR_SYSTEMRESOURCES)
#define HEAP_GDI    ((HeapKind)GFSR_GDIRESOURCES)
#define HEAP_USER   ((HeapKind)GFSR_USERRESOURCES)
#define HEAP_COUNT  3

typedef struct tagALARMSNAPSHOT {
    WORD  beepEnabled;
    WORD  flashEnabled;
    short threshold;
} ALARMSNAPSHOT;

typedef struct tagMONITORSTATE {
    HINSTANCE     hInstance;
    HICON         hDragIcon;
    HMENU         hDetachedMenu;
    UINT          freePercent;
    ALARMSNAPSHOT AlarmSnapshot;
    WORD          settingsChanged;
    WORD          alwaysOnTop;
    HeapKind      heap;
    short         threshold;
    WORD          beepEnabled;
    WORD          flashEnabled;
    WORD          captionFlashed;  // 1 from an alarm's flash until a tick above the threshold restores the caption
    COLORREF      heapColors[HEAP_COUNT];
} MONITORSTATE;

// Program-wide, for the life of the instance; zero (its value before the
// settings are loaded) until start-up fills it.
extern MONITORSTATE MonitorState;

#endif
