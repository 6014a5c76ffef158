// Every name (file, section, key) comes from the string table and is freed
// right after its use. A name that cannot be loaded skips what needs it:
// passing NULL instead would make the profile code delete entries.
#include "core/settings.h"

#include "core/monitor_state.h"
#include "core/resource_text.h"
#include "res/resource.h"

// What GetPrivateProfileInt gives for a missing key; no setting accepts it.
#define SETTING_ABSENT (-1)
// Far more than the eight digits accepted, so an overlong value still shows its ninth character
// and is refused, not cut to a valid colour.
#define COLOR_TEXT_MAX 256

// Indexed by heap kind, so the order must match heapColors.
static const UINT ColorKeys[HEAP_COUNT] = {IDS_KEY_SYSCOLOR, IDS_KEY_GDICOLOR, IDS_KEY_USERCOLOR};

// A key name that fails to load and a missing entry both come back as SETTING_ABSENT, so callers
// need only their own range check.
static short ReadSettingInt(LPCSTR section, UINT keyId, LPCSTR file)
{
    LPSTR key = LoadResourceText(keyId);
    short value = SETTING_ABSENT;

    if (key != NULL)
        value = (short)GetPrivateProfileInt(section, key, SETTING_ABSENT, file);
    FreeResourceText(key);
    return value;
}

// The colour keeps its earlier value when the key is missing, empty or not valid hexadecimal,
// which is how the defaults survive.
static void ReadSettingColor(LPCSTR section, UINT keyId, LPCSTR file, COLORREF FAR* color)
{
    char text[COLOR_TEXT_MAX];
    LPSTR key = LoadResourceText(keyId);

    if (key != NULL) {
        // The empty default and the answer share the buffer.
        text[0] = '\0';
        if (GetPrivateProfileString(section, key, text, text, sizeof text, file) > 0)
            ParseHexColor(text, color);
    }
    FreeResourceText(key);
}

static void WriteSetting(LPCSTR section, UINT keyId, LPCSTR text, LPCSTR file)
{
    LPSTR key = LoadResourceText(keyId);

    if (key != NULL)
        WritePrivateProfileString(section, key, text, file);
    FreeResourceText(key);
}

static void WriteSettingInt(LPCSTR section, UINT keyId, short value, LPCSTR file)
{
    // The longest short, -32768, takes six characters and the terminator.
    char text[8];

    wsprintf(text, "%d", value);
    WriteSetting(section, keyId, text, file);
}

static void WriteSettingColor(LPCSTR section, UINT keyId, COLORREF color, LPCSTR file)
{
    char text[12];

    // Pads to six digits with red in the lowest byte: pure red 0x000000FF is written as 0000FF,
    // pure blue as FF0000. Even a full 32-bit value gives eight digits, which ParseHexColor still
    // accepts.
    wsprintf(text, "%06lX", (DWORD)color);
    WriteSetting(section, keyId, text, file);
}

// Keeps the flag, the menu check mark and the window's real position in step. The zero coordinates
// are ignored because of the SWP flags, and the window is not activated.
static void ApplyStoredAlwaysOnTop(HWND hwnd)
{
    MonitorState.alwaysOnTop = 1;
    CheckMenuItem(GetSystemMenu(hwnd, FALSE), IDM_ALWAYSONTOP, MF_CHECKED);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// Overwrites only what passes its check, so LoadSettings must have set the defaults first.
static void ReadSettings(HWND hwnd, LPCSTR section, LPCSTR file)
{
    short value;
    short heap;

    value = ReadSettingInt(section, IDS_KEY_ONTOP, file);
    if (value == 0)
        MonitorState.alwaysOnTop = 0;
    else if (value == 1)
        ApplyStoredAlwaysOnTop(hwnd);

    // A stored 0 or 100 is out of range and leaves the default of 10.
    value = ReadSettingInt(section, IDS_KEY_THRESHOLD, file);
    if (value >= 1 && value <= 99)
        MonitorState.threshold = value;

    value = ReadSettingInt(section, IDS_KEY_BEEP, file);
    if (value == 0 || value == 1)
        MonitorState.beepEnabled = (WORD)value;

    value = ReadSettingInt(section, IDS_KEY_FLASH, file);
    if (value == 0 || value == 1)
        MonitorState.flashEnabled = (WORD)value;

    for (heap = 0; heap < HEAP_COUNT; heap++)
        ReadSettingColor(section, ColorKeys[heap], file, &MonitorState.heapColors[heap]);
}

void LoadSettings(HWND hwnd)
{
    LPSTR section, file;

    // Set before any name is loaded, so they stand even if the string table or the file gives
    // nothing.
    MonitorState.threshold = 10;
    MonitorState.beepEnabled = 1;
    MonitorState.settingsChanged = 0;
    MonitorState.alwaysOnTop = 0;
    MonitorState.heap = HEAP_SYSTEM;
    MonitorState.flashEnabled = 0;
    MonitorState.heapColors[HEAP_SYSTEM] = 0x000000FFL;
    MonitorState.heapColors[HEAP_GDI] = 0x0000FF00L;
    MonitorState.heapColors[HEAP_USER] = 0x00FF0000L;

    section = LoadResourceText(IDS_APPTITLE);
    file = LoadResourceText(IDS_INIFILE);
    if (section != NULL && file != NULL)
        ReadSettings(hwnd, section, file);
    FreeResourceText(file);
    FreeResourceText(section);
}

void SaveSettings(void)
{
    LPSTR section, file;
    short heap;

    // Both names must load before anything is written; settingsChanged is neither tested nor
    // cleared here.
    section = LoadResourceText(IDS_APPTITLE);
    file = LoadResourceText(IDS_INIFILE);
    if (section != NULL && file != NULL) {
        WriteSettingInt(section, IDS_KEY_ONTOP, (short)MonitorState.alwaysOnTop, file);
        WriteSettingInt(section, IDS_KEY_THRESHOLD, MonitorState.threshold, file);
        WriteSettingInt(section, IDS_KEY_BEEP, (short)MonitorState.beepEnabled, file);
        WriteSettingInt(section, IDS_KEY_FLASH, (short)MonitorState.flashEnabled, file);
        for (heap = 0; heap < HEAP_COUNT; heap++)
            WriteSettingColor(section, ColorKeys[heap], MonitorState.heapColors[heap], file);
    }
    FreeResourceText(file);
    FreeResourceText(section);
}

// Gives 0 to 15, or -1 for anything else: 'b' is 98 - 97 + 10 = 11.
static short HexDigitValue(signed char c)
{
    if (c >= '0' && c <= '9')
        return (short)(c - '0');
    if (c >= 'a' && c <= 'f')
        return (short)(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return (short)(c - 'A' + 10);
    return -1;
}

short ParseHexColor(LPCSTR text, COLORREF FAR* value)
{
    // Gathered locally, so a bad digit found late leaves the caller's value intact.
    DWORD result = 0;
    short i, digit;

    // Bytes compare as signed, so nothing of 0x80 or above is a digit.
    for (i = 0; i < 8 && text[i] != '\0'; i++) {
        digit = HexDigitValue((signed char)text[i]);
        if (digit < 0)
            return 1;
        // Each digit shifts in four bits, so eight just fill the 32-bit result: "1F" gives 1, then
        // 16 + 15 = 31.
        result = (result << 4) + (DWORD)digit;
    }
    // Empty, or a ninth character.
    if (i == 0 || text[i] != '\0')
        return 1;
    *value = result;
    return 0;
}
