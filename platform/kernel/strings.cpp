// The KERNEL string functions: length, comparison, copying.
#include "win16.h"
#include "kernel/ansi.h"

#include <cstring>

namespace {

// A NULL string compares as the empty one.
short Compare(LPCSTR lpsz1, LPCSTR lpsz2, bool foldCase) {
    // Bytes are compared unsigned, so accented letters sort after ASCII ones: 0xE9 (233) against
    // 'z' (122) gives 1, where signed chars would give -1.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(lpsz1 ? lpsz1 : "");
    const unsigned char* b = reinterpret_cast<const unsigned char*>(lpsz2 ? lpsz2 : "");
    for (;; ++a, ++b) {
        unsigned char ca = foldCase ? win16::FoldAnsiCase(*a) : *a;
        unsigned char cb = foldCase ? win16::FoldAnsiCase(*b) : *b;
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

}  // namespace

// The result is a short, so it holds true lengths only up to 32767.
short WINAPI lstrlen(LPCSTR lpsz) {
    return lpsz ? static_cast<short>(std::strlen(lpsz)) : 0;
}

short WINAPI lstrcmp(LPCSTR lpsz1, LPCSTR lpsz2) {
    return Compare(lpsz1, lpsz2, false);
}

short WINAPI lstrcmpi(LPCSTR lpsz1, LPCSTR lpsz2) {
    return Compare(lpsz1, lpsz2, true);
}

LPSTR WINAPI lstrcpy(LPSTR lpszDest, LPCSTR lpszSrc) {
    if (!lpszDest || !lpszSrc) return NULL;
    // The + 1 takes the terminator along, and memmove lets the two strings overlap. The
    // destination must have room for both.
    std::memmove(lpszDest, lpszSrc, std::strlen(lpszSrc) + 1);
    return lpszDest;
}

LPSTR WINAPI lstrcat(LPSTR lpszDest, LPCSTR lpszSrc) {
    if (!lpszDest || !lpszSrc) return NULL;
    // Both lengths are measured before any byte moves, so appending a string to itself works: "ab"
    // becomes "abab".
    std::memmove(lpszDest + std::strlen(lpszDest), lpszSrc, std::strlen(lpszSrc) + 1);
    return lpszDest;
}
