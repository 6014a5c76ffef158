// Global memory: blocks behind 16-bit handles, movable or fixed, with a lock
// count, as KERNEL kept them.
#include "win16.h"
#include "handle_table.h"
#include "testing.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace {

// No single block of 386 enhanced mode could be larger (16 MB less 64 KB).
const DWORD kLargestBlock = 0x00FF0000L;

// Fresh bytes nobody asked to be zeroed get this, so code that forgets
// GMEM_ZEROINIT shows it at once instead of by luck.
const BYTE kUninitialised = 0xCC;

struct GlobalBlock {
    std::unique_ptr<BYTE[]> storage;
    DWORD capacity;   // bytes behind storage
    DWORD size;       // bytes the owner asked for
    bool movable;
    UINT lockCount;
};

win16::HandleTable<HGLOBAL, GlobalBlock>& Blocks() {
    static win16::HandleTable<HGLOBAL, GlobalBlock> blocks("global blocks");
    return blocks;
}

// Each block's storage by its first address, so an address inside a block
// leads back to its handle.
std::map<uintptr_t, HGLOBAL>& Addresses() {
    static std::map<uintptr_t, HGLOBAL> addresses;
    return addresses;
}

uintptr_t AddressOf(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

void FillFresh(GlobalBlock* block, DWORD from, DWORD to, UINT fuAlloc) {
    if (to > from) {
        std::memset(block->storage.get() + from, (fuAlloc & GMEM_ZEROINIT) ? 0 : kUninitialised, to - from);
    }
}

// Gives the block new storage of exactly cb bytes, keeping what fits.
bool MoveBlock(HGLOBAL hglb, GlobalBlock* block, DWORD cb, UINT fuAlloc) {
    std::unique_ptr<BYTE[]> storage(new (std::nothrow) BYTE[cb]);
    if (!storage) return false;
    DWORD kept = block->size < cb ? block->size : cb;
    std::memcpy(storage.get(), block->storage.get(), kept);
    Addresses().erase(AddressOf(block->storage.get()));
    block->storage = std::move(storage);
    block->capacity = cb;
    block->size = cb;
    Addresses()[AddressOf(block->storage.get())] = hglb;
    FillFresh(block, kept, cb, fuAlloc);
    return true;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT fuAlloc, DWORD cbAlloc) {
    if (cbAlloc == 0 || cbAlloc > kLargestBlock) return NULL;
    std::unique_ptr<GlobalBlock> block(new (std::nothrow) GlobalBlock());
    if (!block) return NULL;
    block->storage.reset(new (std::nothrow) BYTE[cbAlloc]);
    if (!block->storage) return NULL;
    block->capacity = cbAlloc;
    block->size = cbAlloc;
    block->movable = (fuAlloc & GMEM_MOVEABLE) != 0;
    block->lockCount = 0;
    FillFresh(block.get(), 0, cbAlloc, fuAlloc);
    uintptr_t address = AddressOf(block->storage.get());
    HGLOBAL hglb = Blocks().Add(std::move(block));
    if (hglb) Addresses()[address] = hglb;
    return hglb;
}

// A movable block that nobody has locked moves whenever its size changes. A
// fixed or locked block keeps its address: it shrinks in place and grows in
// place into room it already has; beyond that it moves only when the caller
// says it may (GMEM_MOVEABLE), since a flat address, unlike a selector,
// cannot follow the block.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hglb, DWORD cbNewSize, UINT fuAlloc) {
    GlobalBlock* block = Blocks().Find(hglb);
    if (!block) return NULL;
    if (fuAlloc & GMEM_MODIFY) {
        // GMEM_MOVEABLE makes a fixed block movable; no flag makes a movable
        // one fixed (GMEM_DISCARDABLE alone leaves it movable).
        if (fuAlloc & GMEM_MOVEABLE) block->movable = true;
        return hglb;
    }
    if (cbNewSize == 0 || cbNewSize > kLargestBlock) return NULL;
    bool pinned = !block->movable || block->lockCount > 0;
    if (pinned && cbNewSize <= block->capacity) {
        FillFresh(block, block->size, cbNewSize, fuAlloc);
        block->size = cbNewSize;
        return hglb;
    }
    if (pinned && !(fuAlloc & GMEM_MOVEABLE)) return NULL;
    return MoveBlock(hglb, block, cbNewSize, fuAlloc) ? hglb : HGLOBAL();
}

// A locked block is not freed: the caller still holds its address.
HGLOBAL WINAPI GlobalFree(HGLOBAL hglb) {
    GlobalBlock* block = Blocks().Find(hglb);
    if (!block || block->lockCount > 0) return hglb;
    Addresses().erase(AddressOf(block->storage.get()));
    Blocks().Remove(hglb);
    return NULL;
}

void FAR* WINAPI GlobalLock(HGLOBAL hglb) {
    GlobalBlock* block = Blocks().Find(hglb);
    if (!block) return NULL;
    if (block->lockCount < 0xFFFF) ++block->lockCount;
    return block->storage.get();
}

// TRUE while the block stays locked.
BOOL WINAPI GlobalUnlock(HGLOBAL hglb) {
    GlobalBlock* block = Blocks().Find(hglb);
    if (!block) return FALSE;
    if (block->lockCount > 0) --block->lockCount;
    return block->lockCount > 0;
}

DWORD WINAPI GlobalSize(HGLOBAL hglb) {
    GlobalBlock* block = Blocks().Find(hglb);
    return block ? block->size : 0;
}

// Any address inside a block names it. The block's selector would be the
// high word; here the handle stands in for it.
DWORD WINAPI GlobalHandle(LPCVOID lpMem) {
    if (!lpMem) return 0;
    uintptr_t address = AddressOf(lpMem);
    auto it = Addresses().upper_bound(address);
    if (it == Addresses().begin()) return 0;
    --it;
    GlobalBlock* block = Blocks().Find(it->second);
    if (!block || address - it->first >= block->size) return 0;
    return static_cast<DWORD>(MAKELONG(it->second, it->second));
}

namespace win16test {

int GlobalBlocksAlive() {
    return static_cast<int>(Blocks().Size());
}

}  // namespace win16test
