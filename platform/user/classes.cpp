// Window classes.
#include "user/window.h"
#include "user/dialog.h"
#include "testing.h"

#include <memory>
#include <strings.h>
#include <vector>

namespace win16 {
namespace {

// Each record has its own allocation, so its address holds while the vector grows. Windows keep
// pointers to their class, and menuName may point into its own record.
std::vector<std::unique_ptr<WindowClass>> classes;
bool failNextRegisterClass = false;
// Advances only when a registration succeeds; 0 is kept for failure.
ATOM nextAtom = 0xC000;

}  // namespace

WindowClass* FindClass(LPCSTR name) {
    // Classes are found by text only; a numeric name, such as an atom, finds nothing.
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    for (auto& cls : classes)
        if (strcasecmp(cls->name.c_str(), name) == 0) return cls.get();
    return nullptr;
}

WindowClass* FindClassOrSystem(LPCSTR name) {
    // The program's own classes come first. Registering the control classes again on a later miss
    // is harmless, since names already present are skipped.
    if (WindowClass* cls = FindClass(name)) return cls;
    // The system's control classes are there for every program, dialog or not.
    RegisterControlClasses();
    return FindClass(name);
}

}  // namespace win16

using namespace win16;

ATOM WINAPI RegisterClass(const WNDCLASS FAR* lpwc) {
    // The flag is spent on the next call even if its arguments are invalid.
    if (failNextRegisterClass) {
        failNextRegisterClass = false;
        return 0;
    }
    if (!lpwc || !lpwc->lpszClassName || IS_INTRESOURCE(lpwc->lpszClassName) || !lpwc->lpszClassName[0] ||
        !lpwc->lpfnWndProc)
        return 0;
    // Names match without regard to case, so "BUTTON" is refused once "Button" exists.
    if (FindClass(lpwc->lpszClassName)) return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->name = lpwc->lpszClassName;
    cls->style = lpwc->style;
    cls->proc = lpwc->lpfnWndProc;
    cls->instance = lpwc->hInstance;
    cls->icon = lpwc->hIcon;
    cls->cursor = lpwc->hCursor;
    cls->background = lpwc->hbrBackground;
    // A text menu name is copied, so the caller's string need not outlive the call; a number is
    // kept in the pointer itself.
    if (lpwc->lpszMenuName && !IS_INTRESOURCE(lpwc->lpszMenuName)) {
        cls->menuNameText = lpwc->lpszMenuName;
        cls->menuName = nullptr;  // points into menuNameText once the record has its home
    } else {
        cls->menuName = lpwc->lpszMenuName;
    }
    classes.push_back(std::move(cls));
    WindowClass* stored = classes.back().get();
    if (!stored->menuNameText.empty()) stored->menuName = stored->menuNameText.c_str();
    return nextAtom++;
}

// The instance is ignored. A class that still has windows stays registered, because they point to
// its record; erasing it ends every pointer FindClass gave out for it.
BOOL WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE) {
    for (size_t i = 0; i < classes.size(); ++i) {
        if (lpszClassName && !IS_INTRESOURCE(lpszClassName) &&
            strcasecmp(classes[i]->name.c_str(), lpszClassName) == 0) {
            for (Window* window : AllWindows())
                if (window->cls == classes[i].get()) return FALSE;
            classes.erase(classes.begin() + i);
            return TRUE;
        }
    }
    return FALSE;
}

namespace win16test {

void FailNextRegisterClass() { failNextRegisterClass = true; }

}  // namespace win16test
