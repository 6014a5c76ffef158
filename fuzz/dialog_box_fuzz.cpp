// A dialog built from a damaged template, shown and closed: it opens and
// ends, or DialogBox fails; either way no window and no GDI object is left.
// Runs on an X server, as the program does.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"
#include "support/resource_script.h"
#include "user/window.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace resource_script;

const short kEnded = 7;

BOOL CALLBACK EndingDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    win16test::UseManualClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const size_t windowsAtStart = win16::AllWindows().size();
    static const int gdiAtStart = win16test::GdiObjectsAlive();
    Bytes script = Script({{RT_DIALOG, IDD_ABOUT, Bytes(data, data + size)}});
    win16test::UseResources(script.data(), static_cast<DWORD>(script.size()));

    // Once shown and painted, the dialog is ended from its modal loop. A
    // dialog that failed before its loop leaves the action for the next one.
    static bool queued = false, ended = false;
    ended = false;
    if (!queued) {
        queued = true;
        win16test::WhenModalIdle([](HWND modal) {
            queued = false;
            ended = true;
            EndDialog(modal, kEnded);
        });
    }
    short result = DialogBox(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), HWND(), EndingDialogProc);
    win16test::UseResources(nullptr, 0);
    win16test::ClearMessages();

    if (result != (ended ? kEnded : -1)) std::abort();
    if (win16::AllWindows().size() != windowsAtStart) std::abort();
    if (win16test::GdiObjectsAlive() != gdiAtStart) std::abort();
    return 0;
}
