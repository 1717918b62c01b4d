#pragma once
#include <filesystem>

#include "DescriptionFileLock.h"
#include "IniFile.h"

namespace velkar {

// The description file opened for one read-change-write: the file's lock is
// taken first and the file is read under it, so the change is made to what
// is on disk now; the lock is released after the last write (the rename).
// Every writer of the description file opens it this way.
class LockedIniFile {
public:
    explicit LockedIniFile(const std::filesystem::path& descriptionFile)
        : lock_(descriptionFile), ini_(descriptionFile) {}
    IniFile& Ini() { return ini_; }

private:
    DescriptionFileLock lock_; // declared first: held before the read, released after the writes
    IniFile ini_;
};

} // namespace velkar
