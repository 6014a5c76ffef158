// What the tests read of GDI: live objects and the record of calls.
#include "gdi/objects.h"
#include "gdi/record.h"
#include "testing.h"

#include <cstring>

namespace {

// Holds the list of GDI calls that tests read, and passes on the count of live objects. A call is
// appended only while recording is on and no pause is in force. Switching recording leaves earlier
// entries in place until they are cleared.
bool recording = false;
// A count rather than a flag, so nested pauses last until the outermost ends.
int paused = 0;
std::vector<win16test::GdiCall> calls;

}  // namespace

namespace win16 {

void RecordGdiCall(const char* name, std::initializer_list<LONG> args, const char* text,
                   short length) {
    if (!recording || paused) return;
    win16test::GdiCall call;
    call.name = name;
    call.args.assign(args.begin(), args.end());
    // A negative length means the text is zero-terminated.
    if (text) call.text.assign(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
    calls.push_back(std::move(call));
}

GdiRecordPause::GdiRecordPause() { ++paused; }
GdiRecordPause::~GdiRecordPause() { --paused; }

}  // namespace win16

namespace win16test {

int GdiObjectsAlive() { return win16::CreatedObjectsAlive(); }

void RecordGdiCalls(bool on) { recording = on; }

std::vector<GdiCall> GdiCalls() { return calls; }

void ClearGdiCalls() { calls.clear(); }

}  // namespace win16test
