// MessageBox, for now without a window: tests record and answer it, a run
// says it on standard error.
#include "user/window.h"
#include "testing.h"

#include <cstdio>

namespace {

std::vector<win16test::MessageBoxRecord> boxes;

}  // namespace

short WINAPI MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    if (win16::TestMode()) {
        boxes.push_back(win16test::MessageBoxRecord{hwndParent, lpszText ? lpszText : "",
                                                    lpszTitle ? lpszTitle : "", fuStyle});
        return IDOK;
    }
    std::fprintf(stderr, "%s: %s\n", lpszTitle ? lpszTitle : "", lpszText ? lpszText : "");
    return IDOK;
}

namespace win16test {

std::vector<MessageBoxRecord> MessageBoxes() { return boxes; }

}  // namespace win16test
