// USER's rectangle helpers, in 16-bit arithmetic: results wrap as they did.
#include "overlap.h"
#include "win16.h"

#include <algorithm>

// Sets, shifts, tests and combines rectangles whose right and bottom edges lie just outside their
// area. Corners are stored as given, never reordered, so left may exceed right. IntersectRect and
// UnionRect judge emptiness with IsRectEmpty and, when no area results, clear the destination
// through SetRectEmpty and return FALSE.
void WINAPI SetRect(RECT FAR* lprc, short left, short top, short right, short bottom) {
    *lprc = {left, top, right, bottom};
}

void WINAPI SetRectEmpty(RECT FAR* lprc) { *lprc = {0, 0, 0, 0}; }

void WINAPI CopyRect(RECT FAR* lprcDst, const RECT FAR* lprcSrc) { *lprcDst = *lprcSrc; }

void WINAPI InflateRect(RECT FAR* lprc, short xAmt, short yAmt) {
    // A negative amount shrinks and can cross the edges: left 10 and right 20 with xAmt -6 become
    // 16 and 14, which IsRectEmpty counts as empty.
    lprc->left = static_cast<short>(lprc->left - xAmt);
    lprc->top = static_cast<short>(lprc->top - yAmt);
    lprc->right = static_cast<short>(lprc->right + xAmt);
    lprc->bottom = static_cast<short>(lprc->bottom + yAmt);
}

void WINAPI OffsetRect(RECT FAR* lprc, short x, short y) {
    lprc->left = static_cast<short>(lprc->left + x);
    lprc->top = static_cast<short>(lprc->top + y);
    lprc->right = static_cast<short>(lprc->right + x);
    lprc->bottom = static_cast<short>(lprc->bottom + y);
}

BOOL WINAPI IsRectEmpty(const RECT FAR* lprc) {
    return lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL WINAPI PtInRect(const RECT FAR* lprc, POINT pt) {
    // From 0 to 10, 0 and 9 are inside but 10 is not, so rectangles sharing an edge never both
    // claim a point.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL WINAPI IntersectRect(RECT FAR* lprcDst, const RECT FAR* lprcSrc1, const RECT FAR* lprcSrc2) {
    // Built in a local, so lprcDst may be one of the sources.
    RECT meet = win16::Intersect(*lprcSrc1, *lprcSrc2);
    if (IsRectEmpty(&meet)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = meet;
    return TRUE;
}

BOOL WINAPI UnionRect(RECT FAR* lprcDst, const RECT FAR* lprcSrc1, const RECT FAR* lprcSrc2) {
    // An empty rectangle adds nothing to the other.
    bool empty1 = IsRectEmpty(lprcSrc1), empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Without this case, 0,0,0,0 joined with 50,50,60,60 would stretch to 0,0,60,60.
    if (empty1 || empty2) {
        *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
        return TRUE;
    }
    *lprcDst = {std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                std::max(lprcSrc1->right, lprcSrc2->right),
                std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}
