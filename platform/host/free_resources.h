// The free-resource figures, worked out from the texts Linux publishes.
#ifndef HEAPDIAL_PLATFORM_HOST_FREE_RESOURCES_H
#define HEAPDIAL_PLATFORM_HOST_FREE_RESOURCES_H

#include "win16.h"

#include <cstdint>
#include <string>

namespace win16 {
namespace host {

// Whole percentages 0..100, as GetFreeSystemResources reports them.
struct FreeFigures {
    UINT system;
    UINT gdi;
    UINT user;
};

// The texts the figures come from; a null pointer stands for a file that is
// missing or could not be read.
struct MemoryTexts {
    const std::string* meminfo;        // /proc/meminfo
    const std::string* cgroupMax;      // memory.max of the process's cgroup
    const std::string* cgroupCurrent;  // memory.current of the same cgroup
};

// User: available memory of the total (or of a lower cgroup limit); GDI: free
// swap; System: the lower of the two.
FreeFigures ComputeFreeFigures(const MemoryTexts& texts);

// The GDI figure from the swap amounts of sysinfo(2), in its units of
// mem_unit bytes: the same figure /proc/meminfo's SwapTotal and SwapFree give.
UINT SwapFigureFromSysinfo(uint64_t totalSwap, uint64_t freeSwap, uint64_t memUnit);

// The process's cgroup v2 directory under the cgroup mount, from the text of
// /proc/self/cgroup ("0::/some/path"): "/some/path", or "" for the root or
// when there is no v2 entry.
std::string CgroupPath(const std::string& procSelfCgroup);

// From now on, /proc and /sys are read under `root` ("" for the machine's
// own); files found before are closed and found again at the next reading.
// For tests.
void ReadFilesUnder(const std::string& root);

}  // namespace host
}  // namespace win16

#endif
