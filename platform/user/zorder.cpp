// The Z order of top-level windows, with its topmost band, and of a parent's
// children: raising, placing after another window, entering and leaving the band.
#include "user/window.h"
#include "x11/backend.h"

#include <algorithm>

namespace win16 {
namespace {

std::vector<HWND> zorder;  // top-level windows, top first; the topmost band leads

size_t FirstNonTopmost() {
    size_t i = 0;
    while (i < zorder.size()) {
        Window* window = FindWindowRecord(zorder[i]);
        if (!window || !window->topmost) break;
        ++i;
    }
    return i;
}

void Remove(HWND hwnd) { zorder.erase(std::remove(zorder.begin(), zorder.end(), hwnd), zorder.end()); }

void PlaceAtTop(Window* window) {
    Remove(window->hwnd);
    size_t at = window->topmost ? 0 : FirstNonTopmost();
    zorder.insert(zorder.begin() + static_cast<long>(at), window->hwnd);
}

// Owners chained deeper than this are taken for a loop made with SetWindowWord.
const int kOwnerDepth = 8;

// A window goes to the top of its band with the windows it owns, and theirs, above it.
void BringUp(Window* window, int depth = 0) {
    PlaceAtTop(window);
    if (depth == kOwnerDepth) return;
    std::vector<HWND> owned;
    for (HWND h : zorder)
        if (Window* other = FindWindowRecord(h))
            if (other->owner == window->hwnd && other != window && other->Visible()) owned.push_back(h);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) BringUp(FindWindowRecord(*it), depth + 1);
}

// Owned windows enter and leave the topmost band with their owner, or they
// would hide behind it.
void SetTopmost(Window* window, bool topmost, int depth = 0) {
    window->topmost = topmost;
    if (window->native) backend::SetAbove(window->native, topmost);
    if (depth == kOwnerDepth) return;
    for (Window* other : AllWindows())
        if (other->owner == window->hwnd && other != window && !other->IsChild()) SetTopmost(other, topmost, depth + 1);
}

}  // namespace

void InsertInZOrder(Window* window) {
    // A window owned by a topmost window is topmost too, or it would hide behind it.
    if (Window* owner = FindWindowRecord(window->owner)) window->topmost = owner->topmost;
    PlaceAtTop(window);
}

void RemoveFromZOrder(Window* window) { Remove(window->hwnd); }

const std::vector<HWND>& TopLevelZOrder() { return zorder; }

void RaiseInZOrder(Window* window, bool activate) {
    if (window->IsChild()) {
        if (Window* parent = FindWindowRecord(window->parent)) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window->hwnd), siblings.end());
            siblings.insert(siblings.begin(), window->hwnd);
            InvalidateWindow(window, nullptr, true);
        }
        return;
    }
    BringUp(window);
    if (window->native && window->mapped) backend::Raise(window->native, activate);
}

void PlaceInZOrder(Window* window, HWND insertAfter) {
    HWND hwnd = window->hwnd;
    if (window->IsChild()) {
        if (insertAfter == HWND_TOP) RaiseInZOrder(window, false);
    } else if (insertAfter == HWND_TOPMOST) {
        SetTopmost(window, true);
        RaiseInZOrder(window, false);
    } else if (insertAfter == HWND_NOTOPMOST) {
        if (window->topmost) {
            SetTopmost(window, false);
            RaiseInZOrder(window, false);
        }
    } else if (insertAfter == HWND_BOTTOM) {
        Remove(hwnd);
        zorder.push_back(hwnd);
    } else if (insertAfter == HWND_TOP) {
        RaiseInZOrder(window, false);
    } else {
        auto after = std::find(zorder.begin(), zorder.end(), insertAfter);
        if (after != zorder.end() && *after != hwnd) {
            Remove(hwnd);
            after = std::find(zorder.begin(), zorder.end(), insertAfter);
            zorder.insert(after + 1, hwnd);
        }
    }
}

}  // namespace win16
