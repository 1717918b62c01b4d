#include "CliContext.h"

#include <algorithm>

namespace velkar::cli {

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end())
        return false;
    args.erase(it);
    return true;
}

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end())
        return false;
    if (it + 1 == args.end())
        throw UsageError(name + " needs a value");
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

void RejectUnknownOptions(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a.rfind("--", 0) == 0)
            throw UsageError("unknown option " + a);
}

} // namespace velkar::cli
