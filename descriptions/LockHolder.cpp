#include "LockHolder.h"

#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>

namespace velkar {

namespace {

// The file as /proc/locks names it: "fe:00:10955331" (major and minor in
// hexadecimal, at least two digits, then the inode).
std::string LockTableName(dev_t device, ino_t inode) {
    char name[64];
    std::snprintf(name, sizeof name, "%02x:%02x:%llu", major(device), minor(device),
                  static_cast<unsigned long long>(inode));
    return name;
}

} // namespace

std::string FlockHolderOf(dev_t device, ino_t inode) {
    const std::string file = LockTableName(device, inode);
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10955331 0 EOF"; a waiter's
        // line has "->" after the number.
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, where;
        words >> number >> kind >> mode >> access >> pid >> where;
        if (kind == "FLOCK" && where == file && pid.find_first_not_of("0123456789") == std::string::npos)
            return pid;
    }
    return {};
}

} // namespace velkar
