#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"

namespace velkar::test {

struct CliResult {
    int code;
    std::string out;
    std::string err;
};

// Runs velkar-cli in-process with args (UTF-8) and collects what it prints.
inline CliResult RunVelkarCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = velkar::cli::RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace velkar::test
