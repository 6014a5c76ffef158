// The cache of profile writes. As in Windows, WritePrivateProfileString
// changes a cache that reaches the file later: the writes made while a
// message is handled reach each file together, as one save, once it has been
// handled, so a program that writes several keys at once leaves all of them
// or none. Reads see the cache at once.
#ifndef HEAPDIAL_PLATFORM_KERNEL_PROFILE_H
#define HEAPDIAL_PLATFORM_KERNEL_PROFILE_H

namespace win16 {

// From now on writes wait in the cache. USER holds them while the outermost
// message is handled; a write made while nothing holds them is saved at once.
void HoldProfileWrites();
// Saves what waits, one save a file, and stops holding. Also called before
// the process ends, however it ends normally. A save that fails says so on
// standard error, once for each file and reason.
void ReleaseProfileWrites();

}  // namespace win16

#endif
