// Private profile files: GetPrivateProfileInt, GetPrivateProfileString,
// WritePrivateProfileString, and the cache between the writes and the file.
//
// Where a file lives and how it is replaced is profile_file.cpp's business,
// how its text changes profile_text.cpp's.
#include "win16.h"
#include "kernel/profile.h"
#include "kernel/profile_file.h"
#include "kernel/profile_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using win16::ProfilePath;

struct CachedWrite {
    enum Kind { SetValue, RemoveKey, RemoveSection } kind;
    std::string section, key, value;
};

struct CachedFile {
    ProfilePath path;
    std::vector<CachedWrite> writes;
};

std::vector<CachedFile> cache;
bool holding = false;
// The failures already told: a line for each file and reason.
std::set<std::string> toldFailures;

CachedFile* CachedFor(const ProfilePath& path) {
    for (CachedFile& file : cache)
        if (file.path.File() == path.File()) return &file;
    return nullptr;
}

std::string WithWrites(std::string_view text, const std::vector<CachedWrite>& writes) {
    std::string result(text);
    for (const CachedWrite& write : writes) {
        switch (write.kind) {
        case CachedWrite::SetValue: result = win16::WithProfileValue(result, write.section, write.key, write.value); break;
        case CachedWrite::RemoveKey: result = win16::WithoutProfileKey(result, write.section, write.key); break;
        case CachedWrite::RemoveSection: result = win16::WithoutProfileSection(result, write.section); break;
        }
    }
    return result;
}

// What a reader sees: the file's text with the cached writes made, or
// nothing when there is no file to read.
std::string ProfileTextOf(LPCSTR lpszFilename) {
    ProfilePath path;
    if (!win16::LocateProfile(lpszFilename, &path)) return std::string();
    std::string text = win16::ReadProfile(path);
    if (const CachedFile* file = CachedFor(path)) return WithWrites(text, file->writes);
    return text;
}

// The program does not look at what a save returned; the user's session log
// still tells why the choices were not kept.
void SayNotSaved(const ProfilePath& path, const std::string& reason) {
    std::string line = "heapdial: cannot save " + path.File() + ": " + reason + "\n";
    if (!toldFailures.insert(line).second) return;
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

// Every file's writes in one save each; true when all of them were saved.
bool SaveCache() {
    std::vector<CachedFile> files;
    files.swap(cache);
    bool all = true;
    for (const CachedFile& file : files) {
        std::string reason;
        if (win16::SaveProfile(file.path, [&](std::string_view text) { return WithWrites(text, file.writes); },
                               &reason))
            continue;
        SayNotSaved(file.path, reason);
        all = false;
    }
    return all;
}

BOOL CacheWrite(LPCSTR lpszFilename, CachedWrite write) {
    ProfilePath path;
    if (!win16::LocateProfile(lpszFilename, &path)) return FALSE;
    CachedFile* file = CachedFor(path);
    if (!file) {
        cache.push_back(CachedFile{path, {}});
        file = &cache.back();
    }
    file->writes.push_back(std::move(write));
    if (!holding) return SaveCache() ? TRUE : FALSE;
    // What waits is saved however the process ends normally.
    static bool savedAtExit = std::atexit(win16::ReleaseProfileWrites) == 0;
    (void)savedAtExit;
    return TRUE;
}

// Leading blanks, an optional minus sign and the digits up to the first other
// character. A number beyond 16 bits stops at the nearest end of the range,
// so no stored text wraps round into a value the caller would accept.
short ProfileInt(std::string_view text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    bool negative = text[i] == '-';
    if (negative) ++i;
    long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 32768) magnitude = 32768;
    }
    long value = negative ? -magnitude : magnitude;
    return static_cast<short>(value > 32767 ? 32767 : value);
}

short CopyOut(std::string_view text, LPSTR lpszReturnBuffer, short cbReturnBuffer) {
    size_t count = text.size() < static_cast<size_t>(cbReturnBuffer - 1) ? text.size() : cbReturnBuffer - 1;
    // An empty view may have no pointer at all, which memcpy must not see.
    if (count > 0) std::memcpy(lpszReturnBuffer, text.data(), count);
    lpszReturnBuffer[count] = 0;
    return static_cast<short>(count);
}

// Each name ended by a 0, and one more 0 after the last. A list that does not
// fit is cut and still ends with two 0s.
short CopyOutList(const std::string& names, LPSTR lpszReturnBuffer, short cbReturnBuffer) {
    size_t size = static_cast<size_t>(cbReturnBuffer);
    if (names.size() + 1 <= size) {
        std::memcpy(lpszReturnBuffer, names.data(), names.size());
        lpszReturnBuffer[names.size()] = 0;
        return static_cast<short>(names.size());
    }
    if (size < 2) {
        lpszReturnBuffer[0] = 0;
        return 0;
    }
    std::memcpy(lpszReturnBuffer, names.data(), size - 2);
    lpszReturnBuffer[size - 2] = 0;
    lpszReturnBuffer[size - 1] = 0;
    return static_cast<short>(size - 2);
}

}  // namespace

UINT WINAPI GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, short nDefault, LPCSTR lpszFilename) {
    std::string_view value;
    if (!lpszSection || !lpszEntry) return static_cast<WORD>(nDefault);
    std::string text = ProfileTextOf(lpszFilename);
    if (!win16::FindProfileValue(text, lpszSection, lpszEntry, &value)) return static_cast<WORD>(nDefault);
    return static_cast<WORD>(ProfileInt(value));
}

// The default may be the destination itself (or overlap it), so it is taken
// before anything is written there. With a NULL entry the result is the list
// of the section's key names.
short WINAPI GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                                     LPSTR lpszReturnBuffer, short cbReturnBuffer, LPCSTR lpszFilename) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0) return 0;
    std::string fallback = lpszDefault ? lpszDefault : "";
    std::string text = lpszSection ? ProfileTextOf(lpszFilename) : std::string();
    if (!lpszEntry) {
        std::string names = lpszSection ? win16::ProfileKeyNames(text, lpszSection, cbReturnBuffer) : std::string();
        return CopyOutList(names, lpszReturnBuffer, cbReturnBuffer);
    }
    std::string_view value = fallback;
    if (lpszSection) win16::FindProfileValue(text, lpszSection, lpszEntry, &value);
    return CopyOut(value, lpszReturnBuffer, cbReturnBuffer);
}

namespace win16 {

void HoldProfileWrites() { holding = true; }

void ReleaseProfileWrites() {
    holding = false;
    SaveCache();
}

}  // namespace win16

// A NULL string deletes the entry and a NULL entry the whole section, as in
// Windows. Names or values that would read back as other lines are refused
// at once; the rest waits in the cache while writes are held, and is saved
// at once otherwise.
BOOL WINAPI WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                      LPCSTR lpszFilename) {
    if (!lpszSection || !win16::IsWritableProfileName(lpszSection, true)) return FALSE;
    if (!lpszEntry) return CacheWrite(lpszFilename, CachedWrite{CachedWrite::RemoveSection, lpszSection, "", ""});
    if (!win16::IsWritableProfileName(lpszEntry, false)) return FALSE;
    if (!lpszString) return CacheWrite(lpszFilename, CachedWrite{CachedWrite::RemoveKey, lpszSection, lpszEntry, ""});
    if (!win16::IsWritableProfileValue(lpszString)) return FALSE;
    return CacheWrite(lpszFilename, CachedWrite{CachedWrite::SetValue, lpszSection, lpszEntry, lpszString});
}
