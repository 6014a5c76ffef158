// The scroll bar control, the system class "ScrollBar".
#ifndef HEAPDIAL_PLATFORM_USER_SCROLLBAR_H
#define HEAPDIAL_PLATFORM_USER_SCROLLBAR_H

namespace win16 {

// Registers the class, once.
void RegisterScrollBarClass();

}  // namespace win16

#endif
