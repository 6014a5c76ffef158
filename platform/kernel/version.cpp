// GetVersion: the Windows and DOS versions the program is running on.
#include "win16.h"
#include "testing.h"

namespace {

// Low word: Windows 3.10 (major 3 in the low byte, minor 10 in the high
// byte). High word: MS-DOS 5.00, the DOS that Windows 3.1 shipped beside.
const DWORD kWindows310OnDos500 = 0x05000A03L;

DWORD g_version = kWindows310OnDos500;

}  // namespace

DWORD WINAPI GetVersion(void) {
    return g_version;
}

namespace win16test {

void SetVersion(DWORD version) {
    g_version = version;
}

}  // namespace win16test
