// The record of GDI calls the tests read (see testing.h).
#ifndef HEAPDIAL_PLATFORM_GDI_RECORD_H
#define HEAPDIAL_PLATFORM_GDI_RECORD_H

#include "win16.h"

#include <initializer_list>

namespace win16 {

// Appends one call while recording is on. `text` with `length` -1 runs to
// its terminator.
void RecordGdiCall(const char* name, std::initializer_list<LONG> args, const char* text = nullptr,
                   short length = -1);

// While one of these lives, the platform is drawing for itself (a frame, a
// caption): those calls are not the program's and stay out of the record.
class GdiRecordPause {
public:
    GdiRecordPause();
    ~GdiRecordPause();
    GdiRecordPause(const GdiRecordPause&) = delete;
    GdiRecordPause& operator=(const GdiRecordPause&) = delete;
};

}  // namespace win16

#endif
