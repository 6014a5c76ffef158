// Private profile files: GetPrivateProfileInt, GetPrivateProfileString,
// WritePrivateProfileString.
//
// A bare file name lives in the directory for such files,
// ${XDG_CONFIG_HOME:-$HOME/.config}; a name with a '/' is used as given. A
// write reads the file, changes the text, writes the result to a temporary
// file beside it, flushes it and renames it over the old one, all under an
// advisory lock, so neither a crash nor a second instance leaves a damaged or
// half-merged file, and two writers never lose each other's keys.
#include "win16.h"
#include "kernel/profile_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A profile is a few lines. Anything much bigger is not one, and is neither
// read nor rewritten.
const off_t kLargestProfile = 64L * 1024 * 1024;

// A file made by a write is private to its owner, as is the directory.
const mode_t kNewFileMode = 0600;
const mode_t kNewDirectoryMode = 0700;

struct ProfilePath {
    std::string directory;
    std::string name;

    std::string In(const std::string& leaf) const {
        return directory == "/" ? "/" + leaf : directory + "/" + leaf;
    }
    std::string File() const { return In(name); }
};

// A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
bool ProfileDirectory(std::string* directory) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') {
        *directory = config;
        return true;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const struct passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return false;
    *directory = std::string(home) + "/.config";
    return true;
}

bool LocateProfile(LPCSTR lpszFilename, ProfilePath* path, bool* bare) {
    if (!lpszFilename || !lpszFilename[0]) return false;
    std::string file = lpszFilename;
    size_t slash = file.rfind('/');
    *bare = slash == std::string::npos;
    if (*bare) {
        path->name = file;
        return ProfileDirectory(&path->directory);
    }
    path->directory = slash == 0 ? "/" : file.substr(0, slash);
    path->name = file.substr(slash + 1);
    return !path->name.empty();
}

enum ReadResult { Read, Absent, Unreadable };

// Only a regular file is read: a FIFO or device in its place must not hang
// or feed the program.
ReadResult ReadProfileFile(const std::string& file, std::string* text, mode_t* mode) {
    text->clear();
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? Absent : Unreadable;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestProfile) {
        close(fd);
        return Unreadable;
    }
    *mode = info.st_mode & 07777;
    char chunk[65536];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || text->size() + static_cast<size_t>(got) > static_cast<size_t>(kLargestProfile)) {
            close(fd);
            text->clear();
            return Unreadable;
        }
        if (got == 0) break;
        text->append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    return Read;
}

// What a reader sees: the file's text, or nothing when there is no file to read.
std::string ProfileTextOf(LPCSTR lpszFilename) {
    ProfilePath path;
    bool bare;
    std::string text;
    mode_t mode;
    if (LocateProfile(lpszFilename, &path, &bare)) ReadProfileFile(path.File(), &text, &mode);
    return text;
}

// mkdir -p, every directory made private.
bool MakeDirectories(const std::string& directory) {
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), kNewDirectoryMode) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A profile reached through a symbolic link is rewritten where the link
// points, so the link stays a link.
bool FollowLink(ProfilePath* path) {
    struct stat info;
    if (lstat(path->File().c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char* target = realpath(path->File().c_str(), nullptr);
    if (!target) return false;
    std::string resolved = target;
    std::free(target);
    size_t slash = resolved.rfind('/');
    path->directory = slash == 0 ? "/" : resolved.substr(0, slash);
    path->name = resolved.substr(slash + 1);
    return true;
}

// The lock lives in a file of its own beside the profile: the profile itself
// is replaced by every write, and a lock on a replaced file guards nothing.
int LockProfile(const ProfilePath& path) {
    std::string lockFile = path.In("." + path.name + ".lock");
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0) return -1;
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(fd);
            return -1;
        }
    }
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// The new text goes to a temporary file that replaces the profile only once
// it is complete and on disk.
bool ReplaceProfileFile(const ProfilePath& path, const std::string& text, mode_t mode) {
    std::string temporary = path.In("." + path.name + ".XXXXXX");
    int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.File().c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is done; flushing the directory only makes it survive a
    // power cut, so its failure does not undo the write.
    int directory = open(path.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return true;
}

BOOL ChangeProfile(LPCSTR lpszFilename, const std::function<std::string(std::string_view)>& change) {
    ProfilePath path;
    bool bare;
    if (!LocateProfile(lpszFilename, &path, &bare)) return FALSE;
    if (bare && !MakeDirectories(path.directory)) return FALSE;
    if (!FollowLink(&path)) return FALSE;
    int lock = LockProfile(path);
    if (lock < 0) return FALSE;
    std::string text;
    mode_t mode = kNewFileMode;
    ReadResult read = ReadProfileFile(path.File(), &text, &mode);
    bool ok = read != Unreadable;
    if (ok) {
        std::string changed = change(text);
        bool nothingToDo = changed == text && (read == Read || changed.empty());
        ok = nothingToDo || ReplaceProfileFile(path, changed, mode);
    }
    close(lock);
    return ok ? TRUE : FALSE;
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

// A NULL string deletes the entry and a NULL entry the whole section, as in
// Windows. Names or values that would read back as other lines are refused.
BOOL WINAPI WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                      LPCSTR lpszFilename) {
    if (!lpszSection || !win16::IsWritableProfileName(lpszSection, true)) return FALSE;
    std::string section = lpszSection;
    if (!lpszEntry) {
        return ChangeProfile(lpszFilename,
                             [&](std::string_view text) { return win16::WithoutProfileSection(text, section); });
    }
    std::string entry = lpszEntry;
    if (!win16::IsWritableProfileName(entry, false)) return FALSE;
    if (!lpszString) {
        return ChangeProfile(lpszFilename,
                             [&](std::string_view text) { return win16::WithoutProfileKey(text, section, entry); });
    }
    std::string value = lpszString;
    if (!win16::IsWritableProfileValue(value)) return FALSE;
    return ChangeProfile(lpszFilename,
                         [&](std::string_view text) { return win16::WithProfileValue(text, section, entry, value); });
}
