// Far memory: data a message points to must fit a 32-bit LPARAM, as a far
// pointer did, so it lives in a small arena mapped below 2 GB.
#ifndef HEAPDIAL_PLATFORM_KERNEL_FAR_H
#define HEAPDIAL_PLATFORM_KERNEL_FAR_H

#include "win16.h"

#include <cstddef>

namespace win16 {

// Zeroed storage whose address fits an LPARAM; freed in reverse order of
// allocation (messages nest), by FarFree or by the scope below.
void* FarAlloc(size_t size);
void FarFree(void* block);
LPARAM FarAddress(const void* block);

template <class T>
class FarBlock {
public:
    explicit FarBlock(size_t count = 1) : data_(static_cast<T*>(FarAlloc(sizeof(T) * count))) {}
    ~FarBlock() { FarFree(data_); }
    FarBlock(const FarBlock&) = delete;
    FarBlock& operator=(const FarBlock&) = delete;
    T* get() const { return data_; }
    T* operator->() const { return data_; }
    LPARAM address() const { return FarAddress(data_); }

private:
    T* data_;
};

}  // namespace win16

#endif
