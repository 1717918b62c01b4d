#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "EngineError.h"

namespace velkar::test {

// Makes a folder the current working directory for the life of a scope: the
// empty database name means that folder.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(old_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path old_;
};

// The message of the EngineError that f throws, or "no error".
inline std::string EngineErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EngineError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace velkar::test
