#pragma once
#include <string_view>

#include "CliContext.h"

namespace velkar::cli {

// One command of velkar-cli: its name, a one-line usage, a help text and its runner.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view help;
    int (*run)(CliContext&);
};

int RunList(CliContext&);
int RunFields(CliContext&);
int RunGenerate(CliContext&);
int RunConvert(CliContext&);
int RunToText(CliContext&);
int RunTables(CliContext&);
int RunDescribe(CliContext&);
int RunCreate(CliContext&);
int RunPreview(CliContext&);

extern const Command AllCommands[];
extern const int CommandCount;

// Runs velkar-cli with its whole argument list (argv[1...]); returns the exit code.
int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

} // namespace velkar::cli
