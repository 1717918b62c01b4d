#include "LockHolder.h"

#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>

namespace velkar {

namespace {

std::string PrintableProcessName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\')
            shown += c;
        else
            shown.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 15]);
    }
    return shown;
}

// The file as /proc/locks names it: "fe:00:10955331" (major and minor in
// hexadecimal, at least two digits, then the inode).
std::string LockTableName(dev_t device, ino_t inode) {
    char name[64];
    std::snprintf(name, sizeof name, "%02x:%02x:%llu", major(device), minor(device),
                  static_cast<unsigned long long>(inode));
    return name;
}

} // namespace

std::string DescribeLockHolder(const std::string& pid) {
    if (pid.empty())
        return "another program";
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    if (comm && std::getline(comm, name) && !name.empty())
        return PrintableProcessName(name) + " (process " + pid + ")";
    return "process " + pid;
}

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
