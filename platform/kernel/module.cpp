#include "kernel/module.h"

namespace win16 {

HINSTANCE ModuleInstance() {
    // Any fixed non-zero value: each process is one instance.
    return HINSTANCE((WORD)0x0100);
}

}  // namespace win16
