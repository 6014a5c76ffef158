// GetFreeSystemResources on Linux.
//
// Windows 3.1 reported how much of its small USER and GDI heaps was free. The
// nearest things a Linux desktop runs short of are memory and swap, so:
//   User   = available memory, MemAvailable of MemTotal, or of the cgroup's
//            memory.max where that limit is lower than MemTotal;
//   GDI    = free swap, SwapFree of SwapTotal (100 with no swap at all);
//   System = the lower of the two, as Windows 3.1 gave the lower heap.
//
// Where a figure cannot be worked out (no /proc/meminfo, a zero total, numbers
// that do not parse) it is 100: a gauge that reads full raises no alarm, and
// we would rather stay quiet than cry wolf over something we do not know.
#include "host/free_resources.h"

#include "testing.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <unistd.h>

namespace win16 {
namespace host {
namespace {

const UINT kUnknown = 100;

// A decimal number at `pos`, then blanks, an optional unit "kB" (which makes
// it kibibytes) and blanks to the end of the line. Anything else is garbage.
bool ParseAmount(const std::string& text, size_t pos, uint64_t* bytes)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) pos++;
    uint64_t value = 0;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        unsigned digit = static_cast<unsigned>(text[pos] - '0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
        pos++;
        digits++;
    }
    if (digits == 0) return false;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) pos++;
    if (text.compare(pos, 2, "kB") == 0) {
        if (value > UINT64_MAX / 1024) return false;
        value *= 1024;
        pos += 2;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r')) pos++;
    if (pos < text.size() && text[pos] != '\n') return false;
    *bytes = value;
    return true;
}

// The value of "Key:" at the start of a line of /proc/meminfo.
bool MeminfoField(const std::string& meminfo, const char* key, uint64_t* bytes)
{
    std::string label = std::string(key) + ":";
    size_t line = 0;
    while (line < meminfo.size()) {
        if (meminfo.compare(line, label.size(), label) == 0)
            return ParseAmount(meminfo, line + label.size(), bytes);
        size_t end = meminfo.find('\n', line);
        if (end == std::string::npos) break;
        line = end + 1;
    }
    return false;
}

UINT Percent(uint64_t part, uint64_t whole)
{
    if (whole == 0) return kUnknown;
    if (part >= whole) return 100;
    // Only absurd totals come near overflowing part * 100.
    while (whole > UINT64_MAX / 100) {
        part /= 2;
        whole /= 2;
    }
    return static_cast<UINT>(part * 100 / whole);
}

UINT UserFigure(const MemoryTexts& texts)
{
    uint64_t total = 0, available = 0;
    if (texts.meminfo == nullptr || !MeminfoField(*texts.meminfo, "MemTotal", &total) ||
        !MeminfoField(*texts.meminfo, "MemAvailable", &available))
        return kUnknown;

    // "max" (no limit) does not parse as an amount and leaves MemTotal in force.
    uint64_t limit = 0;
    if (texts.cgroupMax != nullptr && ParseAmount(*texts.cgroupMax, 0, &limit) && limit < total) {
        total = limit;
        uint64_t used = 0;
        uint64_t headroom = limit;
        if (texts.cgroupCurrent != nullptr && ParseAmount(*texts.cgroupCurrent, 0, &used))
            headroom = used >= limit ? 0 : limit - used;
        if (headroom < available) available = headroom;
    }
    return Percent(available, total);
}

UINT GdiFigure(const MemoryTexts& texts)
{
    uint64_t total = 0, free = 0;
    if (texts.meminfo == nullptr || !MeminfoField(*texts.meminfo, "SwapTotal", &total) || total == 0)
        return 100;
    if (!MeminfoField(*texts.meminfo, "SwapFree", &free)) return kUnknown;
    return Percent(free, total);
}

// The whole text of an open file, read from its start. Files of /proc and
// /sys are made afresh on each read from the start, and a read shorter than
// asked is the whole of them; every file we read is a few kilobytes, so stop
// well short of anything odd.
bool ReadFromStart(int fd, std::string* text)
{
    if (fd < 0) return false;
    size_t size = text->capacity() < 4096 ? 4096 : text->capacity();
    for (;;) {
        text->resize(size);
        ssize_t got = pread(fd, &(*text)[0], size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        text->resize(static_cast<size_t>(got));
        if (static_cast<size_t>(got) < size || size >= (1u << 20)) return true;
        size *= 2;
    }
}

// The files the figures come from, opened at the first reading and kept
// open: each tick then costs one read of each, and a cgroup file that is not
// there is not looked for again.
struct HostFiles {
    bool found = false;
    int meminfo = -1, cgroupMax = -1, cgroupCurrent = -1;
    std::string meminfoText, maxText, currentText;

    void Find(const std::string& root)
    {
        meminfo = open((root + "/proc/meminfo").c_str(), O_RDONLY | O_CLOEXEC);
        int self = open((root + "/proc/self/cgroup").c_str(), O_RDONLY | O_CLOEXEC);
        std::string selfCgroup;
        if (ReadFromStart(self, &selfCgroup)) {
            std::string dir = root + "/sys/fs/cgroup" + CgroupPath(selfCgroup);
            cgroupMax = open((dir + "/memory.max").c_str(), O_RDONLY | O_CLOEXEC);
            cgroupCurrent = open((dir + "/memory.current").c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (self >= 0) close(self);
        found = true;
    }

    void Close()
    {
        for (int* fd : {&meminfo, &cgroupMax, &cgroupCurrent}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        found = false;
    }
};

HostFiles g_files;
std::string g_root;  // where /proc and /sys are; empty for the machine's own

FreeFigures ReadHostFigures()
{
    if (!g_files.found) g_files.Find(g_root);
    bool haveMeminfo = ReadFromStart(g_files.meminfo, &g_files.meminfoText);
    bool haveLimit = ReadFromStart(g_files.cgroupMax, &g_files.maxText);
    bool haveCurrent = ReadFromStart(g_files.cgroupCurrent, &g_files.currentText);
    MemoryTexts texts = {haveMeminfo ? &g_files.meminfoText : nullptr, haveLimit ? &g_files.maxText : nullptr,
                         haveCurrent ? &g_files.currentText : nullptr};
    return ComputeFreeFigures(texts);
}

// Set by the test seam; the host is read otherwise.
bool g_fixed = false;
FreeFigures g_fixedFigures = {100, 100, 100};

}  // namespace

FreeFigures ComputeFreeFigures(const MemoryTexts& texts)
{
    FreeFigures figures;
    figures.user = UserFigure(texts);
    figures.gdi = GdiFigure(texts);
    figures.system = figures.user < figures.gdi ? figures.user : figures.gdi;
    return figures;
}

std::string CgroupPath(const std::string& procSelfCgroup)
{
    size_t line = 0;
    while (line < procSelfCgroup.size()) {
        size_t end = procSelfCgroup.find('\n', line);
        if (end == std::string::npos) end = procSelfCgroup.size();
        if (procSelfCgroup.compare(line, 3, "0::") == 0) {
            std::string path = procSelfCgroup.substr(line + 3, end - line - 3);
            if (path.empty() || path[0] != '/' || path == "/") return "";
            return path;
        }
        line = end + 1;
    }
    return "";
}

void ReadFilesUnder(const std::string& root)
{
    g_files.Close();
    g_root = root;
}

}  // namespace host
}  // namespace win16

UINT WINAPI GetFreeSystemResources(UINT fuSysResource)
{
    win16::host::FreeFigures figures =
        win16::host::g_fixed ? win16::host::g_fixedFigures : win16::host::ReadHostFigures();
    switch (fuSysResource) {
    case GFSR_GDIRESOURCES:
        return figures.gdi;
    case GFSR_USERRESOURCES:
        return figures.user;
    default:
        return figures.system;
    }
}

namespace win16test {

void SetFreeResources(UINT system, UINT gdi, UINT user)
{
    win16::host::g_fixedFigures = {system, gdi, user};
    win16::host::g_fixed = true;
}

void UseHostFreeResources()
{
    win16::host::g_fixed = false;
}

}  // namespace win16test
