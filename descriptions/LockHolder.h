#pragma once
#include <string>
#include <string_view>

#include <sys/types.h>

namespace velkar {

// "velkar-cli (process 1234)" for a process id, from the system's process
// table where it can; "another program" for an unknown one. The name a
// process gave itself is shown escaped (anything but printable ASCII as
// \xNN), so a name made of escape codes never reaches a terminal or a
// message box raw.
std::string DescribeLockHolder(const std::string& pid);

// The process id that holds a flock on the file (device, inode), as the
// system's table of locks (/proc/locks) names it, or empty.
std::string FlockHolderOf(dev_t device, ino_t inode);

} // namespace velkar
