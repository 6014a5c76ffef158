// The settings file as the program writes it with every default, as a
// person reading it would see it.
#ifndef HEAPDIAL_TESTS_SUPPORT_DEFAULT_SETTINGS_H
#define HEAPDIAL_TESTS_SUPPORT_DEFAULT_SETTINGS_H

inline constexpr char kDefaultSettings[] =
    "[Heapdial]\n"
    "Always On Top=0\n"
    "Threshold=10\n"
    "Beep Enabled=1\n"
    "Flash Enabled=0\n"
    "System Color=0000FF\n"
    "GDI Color=00FF00\n"
    "User Color=FF0000\n";

#endif
