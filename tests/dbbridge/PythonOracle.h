#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "TestSupport.h"

namespace velkar::test {

namespace fs = std::filesystem;

// Runs Debian's python3 (not whatever python3 comes first on the path) and
// returns what the script prints, or nullopt when python or the module is missing.
inline std::optional<std::string> RunPython(const std::string& module, const std::string& script,
                                            const fs::path& dir) {
    const fs::path python = "/usr/bin/python3";
    if (!fs::exists(python))
        return std::nullopt;
    fs::path file = dir / "oracle.py";
    WriteBytes(file, "import sys\ntry:\n    import " + module +
                         "\nexcept ImportError:\n    print('MISSING')\n"
                         "    sys.exit(0)\n" +
                         script);
    std::string command = python.string() + " " + file.string() + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe.get()))
        out += buffer.data();
    if (out == "MISSING\n")
        return std::nullopt;
    return out;
}

} // namespace velkar::test
