#pragma once
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/LockFile.h" // DescribeLockHolder

namespace velkar {

// The process id that holds a flock on the file (device, inode), as the
// system's table of locks (/proc/locks) names it, or empty.
std::string FlockHolderOf(dev_t device, ino_t inode);

} // namespace velkar
