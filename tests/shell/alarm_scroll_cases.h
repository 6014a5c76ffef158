// The threshold's scroll table: where each scroll code takes it from a
// starting value. Shared by the tests on the record and on the controls.
#ifndef HEAPDIAL_TESTS_SHELL_ALARM_SCROLL_CASES_H
#define HEAPDIAL_TESTS_SHELL_ALARM_SCROLL_CASES_H

#include "platform/win16.h"

#include <ostream>

struct ScrollCase {
    const char* name;
    short start;
    UINT code;
    WORD thumb;
    short threshold;
};

inline void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

inline const ScrollCase kScrollCases[] = {
    {"LineUp", 10, SB_LINEUP, 0, 9},
    {"LineDown", 10, SB_LINEDOWN, 0, 11},
    {"PageUp", 10, SB_PAGEUP, 0, 5},
    {"PageDown", 10, SB_PAGEDOWN, 0, 15},
    {"ThumbTrack", 10, SB_THUMBTRACK, 42, 42},
    {"ThumbPosition", 10, SB_THUMBPOSITION, 77, 77},
    {"Top", 50, SB_TOP, 0, 1},
    {"Bottom", 50, SB_BOTTOM, 0, 99},
    {"EndScrollIgnoresTheThumb", 50, SB_ENDSCROLL, 20, 50},
    {"UnknownCode", 50, 200, 20, 50},
    {"LineUpAtOne", 1, SB_LINEUP, 0, 1},
    {"LineDownAt99", 99, SB_LINEDOWN, 0, 99},
    {"PageUpFromThree", 3, SB_PAGEUP, 0, 1},
    {"PageUpFromFive", 5, SB_PAGEUP, 0, 1},
    {"PageUpFromSix", 6, SB_PAGEUP, 0, 1},
    {"PageDownFrom95", 95, SB_PAGEDOWN, 0, 99},
    {"PageDownFrom97", 97, SB_PAGEDOWN, 0, 99},
    {"ThumbAtZero", 10, SB_THUMBTRACK, 0, 1},
    {"ThumbPast99", 10, SB_THUMBTRACK, 150, 99},
    // The position is a signed word: 0x8000 is far below 1, not above 99.
    {"ThumbNegative", 10, SB_THUMBTRACK, 0x8000, 1},
};

#endif
