// Private profile files on disk.
//
// A save reads the file, changes the text, writes the result to a temporary
// file in the settings file's own folder, flushes it and renames it over the
// file, all under a lock on that folder. Neither a crash nor a second
// instance leaves a damaged or half-merged file, and the lock itself leaves
// nothing behind.
#include "kernel/profile_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace win16 {
namespace {

// A profile is a few lines. Anything much bigger is not one, and is neither
// read nor rewritten.
const off_t kLargestProfile = 64L * 1024 * 1024;

// A file made by a save is private to its owner, as is the folder.
const mode_t kNewFileMode = 0600;
const mode_t kNewDirectoryMode = 0700;

// How long a save waits for another one to finish before it gives up.
const int kLockWaitSeconds = 3;

std::string InFolder(const std::string& directory, const std::string& leaf) {
    return directory == "/" ? "/" + leaf : directory + "/" + leaf;
}

bool Failed(std::string* reason, const char* why) {
    *reason = why;
    return false;
}

bool FailedWith(std::string* reason, int error) { return Failed(reason, std::strerror(error)); }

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

enum ReadResult { Read, Absent, Unreadable };

// Only a regular file is read: a FIFO or device in its place must not hang
// or feed the program.
ReadResult ReadProfileFile(const std::string& file, std::string* text, struct stat* info, std::string* reason) {
    text->clear();
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return Absent;
        FailedWith(reason, errno);
        return Unreadable;
    }
    const char* why = nullptr;
    if (fstat(fd, info) != 0) why = std::strerror(errno);
    else if (!S_ISREG(info->st_mode)) why = "Not a regular file";
    else if (info->st_size > kLargestProfile) why = std::strerror(EFBIG);
    char chunk[65536];
    while (!why) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) why = std::strerror(errno);
        else if (text->size() + static_cast<size_t>(got) > static_cast<size_t>(kLargestProfile)) why = std::strerror(EFBIG);
        else if (got == 0) break;
        else text->append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    if (!why) return Read;
    text->clear();
    Failed(reason, why);
    return Unreadable;
}

// mkdir -p, every folder made private. A file where the folder should be
// shows when the folder is opened.
bool MakeDirectories(const std::string& directory) {
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), kNewDirectoryMode) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

volatile sig_atomic_t lockWaitOver = 0;

void OnLockWaitOver(int) { lockWaitOver = 1; }

// The lock is the folder itself: the file is replaced by every save, and a
// lock on a replaced file guards nothing, while a lock file of its own would
// stay behind. The wait ends after a few seconds, or when a signal comes:
// the session's handlers do not restart the call.
bool LockFolder(int folder, std::string* reason) {
    if (flock(folder, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return FailedWith(reason, errno);
    struct sigaction timeout = {}, previous;
    timeout.sa_handler = OnLockWaitOver;
    sigemptyset(&timeout.sa_mask);
    lockWaitOver = 0;
    sigaction(SIGALRM, &timeout, &previous);
    struct itimerval wait = {}, none = {};
    wait.it_value.tv_sec = kLockWaitSeconds;
    setitimer(ITIMER_REAL, &wait, nullptr);
    int locked = flock(folder, LOCK_EX);
    int error = errno;
    setitimer(ITIMER_REAL, &none, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    if (locked == 0) return true;
    if (error != EINTR) return FailedWith(reason, error);
    return Failed(reason, lockWaitOver ? "Timed out waiting for the lock" : "Interrupted waiting for the lock");
}

// A temporary file carries the id of the process that made it, so one whose
// process is gone is known for what a killed save left.
std::string TemporaryName(const std::string& name, pid_t pid) {
    return "." + name + "." + std::to_string(pid) + ".tmp";
}

bool LeftByTheDead(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".", suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string digits = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveLeftovers(int folder, const std::string& name) {
    int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (!entries) {
        close(listing);
        return;
    }
    while (const struct dirent* entry = readdir(entries))
        if (LeftByTheDead(entry->d_name, name)) unlinkat(folder, entry->d_name, 0);
    closedir(entries);
}

// A profile reached through a symbolic link is rewritten where the link
// points, so the link stays a link.
bool LinkTarget(const ProfilePath& path, std::string* target) {
    *target = path.File();
    struct stat info;
    if (lstat(target->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char* resolved = realpath(target->c_str(), nullptr);
    if (!resolved) return false;
    *target = resolved;
    std::free(resolved);
    return true;
}

// Windows refuses to write a read-only profile, and so does a user without
// the right: no write bit is read-only even for root.
bool Writable(const std::string& file, const struct stat& info, std::string* reason) {
    if (access(file.c_str(), W_OK) != 0) return FailedWith(reason, errno);
    if ((info.st_mode & 0222) == 0) return FailedWith(reason, EACCES);
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = ENOSPC;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// A link's target is a whole path, as realpath gives it.
void FlushFolderOf(const std::string& target) {
    size_t slash = target.rfind('/');
    std::string directory = slash == 0 ? "/" : target.substr(0, slash);
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The new text goes to a temporary file in the settings file's own folder,
// never beside a link's target, and replaces the target only once it is
// complete and on disk. Whatever fails, the temporary file goes.
bool ReplaceProfileFile(int folder, const ProfilePath& path, const std::string& target, const std::string& text,
                        mode_t mode, std::string* reason) {
    std::string temporary = TemporaryName(path.name, getpid());
    unlinkat(folder, temporary.c_str(), 0);
    int fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0) return FailedWith(reason, errno);
    bool done = WriteAll(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && renameat(folder, temporary.c_str(), AT_FDCWD, target.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlinkat(folder, temporary.c_str(), 0);
        return FailedWith(reason, error);
    }
    // The rename is done; flushing the folder only makes it survive a power
    // cut, so its failure does not undo the save.
    if (target == path.File()) fsync(folder);
    else FlushFolderOf(target);
    return true;
}

bool SaveLocked(int folder, const ProfilePath& path, const std::function<std::string(std::string_view)>& change,
                std::string* reason) {
    RemoveLeftovers(folder, path.name);
    std::string target;
    if (!LinkTarget(path, &target)) return FailedWith(reason, errno);
    std::string text;
    struct stat info = {};
    ReadResult read = ReadProfileFile(target, &text, &info, reason);
    if (read == Unreadable) return false;
    std::string changed = change(text);
    if (changed == text && (read == Read || changed.empty())) return true;
    if (read == Read && !Writable(target, info, reason)) return false;
    return ReplaceProfileFile(folder, path, target, changed, read == Read ? info.st_mode & 07777 : kNewFileMode,
                              reason);
}

}  // namespace

std::string ProfilePath::File() const { return InFolder(directory, name); }

bool LocateProfile(LPCSTR lpszFilename, ProfilePath* path) {
    if (!lpszFilename || !lpszFilename[0]) return false;
    std::string file = lpszFilename;
    size_t slash = file.rfind('/');
    path->bare = slash == std::string::npos;
    if (path->bare) {
        path->name = file;
        return ProfileDirectory(&path->directory);
    }
    path->directory = slash == 0 ? "/" : file.substr(0, slash);
    path->name = file.substr(slash + 1);
    return !path->name.empty();
}

std::string ReadProfile(const ProfilePath& path) {
    std::string text, reason;
    struct stat info;
    ReadProfileFile(path.File(), &text, &info, &reason);
    return text;
}

bool SaveProfile(const ProfilePath& path, const std::function<std::string(std::string_view)>& change,
                 std::string* reason) {
    if (path.bare && !MakeDirectories(path.directory)) return FailedWith(reason, errno);
    int folder = open(path.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return FailedWith(reason, errno);
    bool saved = LockFolder(folder, reason) && SaveLocked(folder, path, change, reason);
    close(folder);
    return saved;
}

}  // namespace win16
