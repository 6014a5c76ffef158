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
//
// The gauge asks twice a second, so a reading costs one read of each file it
// needs, into a buffer kept from one reading to the next, and one pass over
// the text for the fields of the figure asked for.
#include "host/free_resources.h"

#include "testing.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace win16 {
namespace host {
namespace {

const UINT kUnknown = 100;
const long kProcFsMagic = 0x9fa0;

using Text = std::optional<std::string_view>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number at `p`, then blanks, an optional unit "kB" (which makes it
// kibibytes) and blanks to the end of the line. Anything else is garbage.
bool ParseAmount(const char* p, const char* end, uint64_t* bytes)
{
    while (p < end && IsBlank(*p)) p++;
    const char* digits = p;
    uint64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; p++) {
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, static_cast<unsigned>(*p - '0'), &value))
            return false;
    }
    if (p == digits) return false;
    while (p < end && IsBlank(*p)) p++;
    if (end - p >= 2 && p[0] == 'k' && p[1] == 'B') {
        if (__builtin_mul_overflow(value, 1024, &value)) return false;
        p += 2;
    }
    while (p < end && (IsBlank(*p) || *p == '\r')) p++;
    if (p < end && *p != '\n') return false;
    *bytes = value;
    return true;
}

bool ParseAmount(const Text& text, uint64_t* bytes)
{
    return text && ParseAmount(text->data(), text->data() + text->size(), bytes);
}

// The fields of /proc/meminfo the figures use, each the amount on the first
// line that starts with its label (an amount that does not parse leaves the
// field missing).
enum Field { kMemTotal, kMemAvailable, kSwapTotal, kSwapFree, kFieldCount };
const std::string_view kLabels[kFieldCount] = {"MemTotal:", "MemAvailable:", "SwapTotal:", "SwapFree:"};
const unsigned kMemoryFields = (1u << kMemTotal) | (1u << kMemAvailable);
const unsigned kSwapFields = (1u << kSwapTotal) | (1u << kSwapFree);

struct Meminfo {
    unsigned found = 0;  // a line with the label was seen
    unsigned parsed = 0;
    uint64_t amount[kFieldCount] = {};

    bool Has(Field field) const { return parsed & (1u << field); }
};

// One pass over the text, ending once every field in `wanted` is found.
Meminfo ScanMeminfo(const Text& text, unsigned wanted)
{
    Meminfo fields;
    if (!text) return fields;
    const char* line = text->data();
    const char* end = line + text->size();
    while (line < end && (fields.found & wanted) != wanted) {
        for (int field = 0; field < kFieldCount; field++) {
            unsigned bit = 1u << field;
            const std::string_view& label = kLabels[field];
            if (!(wanted & bit) || (fields.found & bit) || *line != label[0]) continue;
            if (static_cast<size_t>(end - line) < label.size() || std::memcmp(line, label.data(), label.size()) != 0)
                continue;
            fields.found |= bit;
            if (ParseAmount(line + label.size(), end, &fields.amount[field])) fields.parsed |= bit;
            break;
        }
        const void* newline = std::memchr(line, '\n', static_cast<size_t>(end - line));
        if (!newline) break;
        line = static_cast<const char*>(newline) + 1;
    }
    return fields;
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

UINT UserFigure(const Meminfo& meminfo, const Text& cgroupMax, const Text& cgroupCurrent)
{
    if (!meminfo.Has(kMemTotal) || !meminfo.Has(kMemAvailable)) return kUnknown;
    uint64_t total = meminfo.amount[kMemTotal];
    uint64_t available = meminfo.amount[kMemAvailable];

    // "max" (no limit) does not parse as an amount and leaves MemTotal in force.
    uint64_t limit = 0;
    if (ParseAmount(cgroupMax, &limit) && limit < total) {
        total = limit;
        uint64_t used = 0;
        uint64_t headroom = limit;
        if (ParseAmount(cgroupCurrent, &used)) headroom = used >= limit ? 0 : limit - used;
        if (headroom < available) available = headroom;
    }
    return Percent(available, total);
}

UINT SwapFigure(const Meminfo& meminfo)
{
    if (!meminfo.Has(kSwapTotal) || meminfo.amount[kSwapTotal] == 0) return 100;
    if (!meminfo.Has(kSwapFree)) return kUnknown;
    return Percent(meminfo.amount[kSwapFree], meminfo.amount[kSwapTotal]);
}

unsigned FieldsFor(UINT code)
{
    if (code == GFSR_GDIRESOURCES) return kSwapFields;
    if (code == GFSR_USERRESOURCES) return kMemoryFields;
    return kMemoryFields | kSwapFields;
}

// The figure for `code`; the cgroup texts matter only to the User heap's.
UINT Figure(UINT code, const Meminfo& meminfo, const Text& cgroupMax, const Text& cgroupCurrent)
{
    if (code == GFSR_GDIRESOURCES) return SwapFigure(meminfo);
    UINT user = UserFigure(meminfo, cgroupMax, cgroupCurrent);
    if (code == GFSR_USERRESOURCES) return user;
    UINT swap = SwapFigure(meminfo);
    return user < swap ? user : swap;
}

Text TextOf(const std::string* text)
{
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// An open file of /proc or /sys and the buffer its text is read into. Such
// files are made afresh on each read from the start, and a read shorter than
// asked is the whole of them; every file we read is a few kilobytes, so stop
// well short of anything odd.
struct HostFile {
    int fd = -1;
    std::unique_ptr<char[]> buffer;
    size_t capacity = 0;

    void Open(const std::string& path)
    {
        Close();
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    void Close()
    {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    Text Read()
    {
        if (fd < 0) return std::nullopt;
        if (capacity == 0) {
            capacity = 4096;
            buffer.reset(new char[capacity]);
        }
        for (;;) {
            ssize_t got = pread(fd, buffer.get(), capacity, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return std::nullopt;
            size_t size = static_cast<size_t>(got);
            if (size < capacity || capacity >= (1u << 20)) return std::string_view(buffer.get(), size);
            capacity *= 2;
            buffer.reset(new char[capacity]);
        }
    }
};

// The files the figures come from, opened at the first reading and kept
// open: each reading then costs one read of each it needs, and a cgroup file
// that is not there is not looked for again.
struct HostFiles {
    bool found = false;
    // /proc/meminfo is the kernel's own, not a copy or a filesystem of a
    // container's that shows other figures: sysinfo(2) then gives the same
    // swap figures from the same counters, for a fraction of the cost.
    bool kernelMeminfo = false;
    HostFile meminfo, cgroupMax, cgroupCurrent;

    void Find(const std::string& root)
    {
        meminfo.Open(root + "/proc/meminfo");
        struct statfs fs;
        kernelMeminfo = meminfo.fd >= 0 && fstatfs(meminfo.fd, &fs) == 0 && fs.f_type == kProcFsMagic;
        HostFile self;
        self.Open(root + "/proc/self/cgroup");
        if (Text selfCgroup = self.Read()) {
            std::string dir = root + "/sys/fs/cgroup" + CgroupPath(std::string(*selfCgroup));
            cgroupMax.Open(dir + "/memory.max");
            cgroupCurrent.Open(dir + "/memory.current");
        }
        self.Close();
        found = true;
    }

    void Close()
    {
        for (HostFile* file : {&meminfo, &cgroupMax, &cgroupCurrent}) file->Close();
        found = false;
    }
};

HostFiles g_files;
std::string g_root;  // where /proc and /sys are; empty for the machine's own

UINT ReadHostFigure(UINT code)
{
    if (!g_files.found) g_files.Find(g_root);
    struct sysinfo info;
    if (code == GFSR_GDIRESOURCES && g_files.kernelMeminfo && sysinfo(&info) == 0)
        return SwapFigureFromSysinfo(info.totalswap, info.freeswap, info.mem_unit);
    Meminfo fields = ScanMeminfo(g_files.meminfo.Read(), FieldsFor(code));
    if (code == GFSR_GDIRESOURCES) return Figure(code, fields, std::nullopt, std::nullopt);
    Text limit = g_files.cgroupMax.Read();
    Text current = g_files.cgroupCurrent.Read();
    return Figure(code, fields, limit, current);
}

// Set by the test seam; the host is read otherwise.
bool g_fixed = false;
FreeFigures g_fixedFigures = {100, 100, 100};

}  // namespace

FreeFigures ComputeFreeFigures(const MemoryTexts& texts)
{
    Meminfo fields = ScanMeminfo(TextOf(texts.meminfo), kMemoryFields | kSwapFields);
    Text limit = TextOf(texts.cgroupMax), current = TextOf(texts.cgroupCurrent);
    FreeFigures figures;
    figures.user = Figure(GFSR_USERRESOURCES, fields, limit, current);
    figures.gdi = Figure(GFSR_GDIRESOURCES, fields, limit, current);
    figures.system = Figure(GFSR_SYSTEMRESOURCES, fields, limit, current);
    return figures;
}

UINT SwapFigureFromSysinfo(uint64_t totalSwap, uint64_t freeSwap, uint64_t memUnit)
{
    // In kibibytes, as /proc/meminfo gives them: both are whole pages, and
    // the unit is a page or a byte. Kernels before 2.4 gave bytes and 0.
    if (memUnit == 0) memUnit = 1;
    auto kib = [memUnit](uint64_t amount) {
        return memUnit >= 1024 ? amount * (memUnit / 1024) : amount / (1024 / memUnit);
    };
    Meminfo fields;
    fields.found = fields.parsed = kSwapFields;
    fields.amount[kSwapTotal] = kib(totalSwap);
    fields.amount[kSwapFree] = kib(freeSwap);
    return SwapFigure(fields);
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
    using namespace win16::host;
    if (!g_fixed) return ReadHostFigure(fuSysResource);
    switch (fuSysResource) {
    case GFSR_GDIRESOURCES:
        return g_fixedFigures.gdi;
    case GFSR_USERRESOURCES:
        return g_fixedFigures.user;
    default:
        return g_fixedFigures.system;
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
