// The running module: its instance handle and its compiled resources.
#ifndef HEAPDIAL_PLATFORM_KERNEL_MODULE_H
#define HEAPDIAL_PLATFORM_KERNEL_MODULE_H

#include "win16.h"

// The compiled resource script (standard binary resource format), linked in
// from res/.
extern "C" const unsigned char win16_module_resources[];
extern "C" const unsigned long win16_module_resources_size;

namespace win16 {

// The one instance of this process.
HINSTANCE ModuleInstance();

}  // namespace win16

#endif
