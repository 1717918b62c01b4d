#pragma once
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkar::cli {

// What a command gets: the description file and its own arguments (UTF-8),
// with the global options already taken off.
struct CliContext {
    std::filesystem::path iniFile;
    std::vector<std::string> args;
    std::ostream& out;
    std::ostream& err;
};

// A wrong call of a command; main prints it with the usage hint and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes "--name" from args; true when it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& name);
// Takes "--name VALUE" from args; throws UsageError when VALUE is missing.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value);
// Throws UsageError when args still holds an option (a word starting with "--").
void RejectUnknownOptions(const std::vector<std::string>& args);

} // namespace velkar::cli
