/*
 * Hands out blocks from one 1 MB mapping, made at the first allocation and then kept. FarAlloc
 * pushes the current offset on a stack and moves it forward; FarFree pops back to the freed
 * block's offset.
 */
#include "kernel/far.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <vector>

namespace win16 {
namespace {

const size_t kArenaSize = 1 << 20;
unsigned char* arena = nullptr;
size_t used = 0;
std::vector<size_t> marks;

unsigned char* MapLow() {
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_32BIT
    flags |= MAP_32BIT;
#endif
    void* hint = reinterpret_cast<void*>(static_cast<uintptr_t>(0x10000000));
    void* block = mmap(hint, kArenaSize, PROT_READ | PROT_WRITE, flags, -1, 0);
    // The hint does not bind mmap, so the result is checked; below 2 GB, bit 31 stays clear.
    if (block == MAP_FAILED || reinterpret_cast<uintptr_t>(block) + kArenaSize > 0x7FFFFFFFu) {
        std::fprintf(stderr, "heapdial: cannot map far memory below 2 GB\n");
        std::abort();
    }
    return static_cast<unsigned char*>(block);
}

}  // namespace

void* FarAlloc(size_t size) {
    if (!arena) arena = MapLow();
    // Rounded up to 16 to keep blocks aligned: 20 becomes 32.
    size = (size + 15) & ~static_cast<size_t>(15);
    if (used + size > kArenaSize) {
        std::fprintf(stderr, "heapdial: far memory exhausted\n");
        std::abort();
    }
    marks.push_back(used);
    void* block = arena + used;
    used += size;
    // Space reused after FarFree still holds old bytes.
    std::memset(block, 0, size);
    return block;
}

void FarFree(void* block) {
    if (!block || marks.empty()) return;
    // Freed out of order only by mistake; unwinding to the block keeps the arena sound.
    size_t offset = static_cast<unsigned char*>(block) - arena;
    // With marks 0, 32, 48, freeing offset 32 also drops 48 and leaves used at 32.
    while (!marks.empty() && marks.back() >= offset) {
        used = marks.back();
        marks.pop_back();
    }
}

LPARAM FarAddress(const void* block) {
    return static_cast<LPARAM>(static_cast<DWORD>(reinterpret_cast<uintptr_t>(block)));
}

}  // namespace win16
