#pragma once
#include <string_view>
#include <vector>

#include "CliContext.h"
#include "StoragePlace.h"

namespace velkar::cli {

using CommandRunner = int (*)(CliContext&);

// Where a command's code lives. velkar-cli itself holds the commands on the
// description file and on form files, and loads no Qt at all: it starts like
// a small program. The commands that need the database drivers (Qt SQL and
// its plugins) or drawing (Qt Gui) live in the program of their part beside
// it, which velkar-cli becomes (exec) to run them.
enum class Part { Core, Database, Preview };

// One command of velkar-cli: its name, a one-line usage, a help text, its
// runner (nullptr for a command of a part, see LinkedPartCommand) and its part.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view help;
    CommandRunner run;
    Part part = Part::Core;
};

int RunList(CliContext&);
int RunFields(CliContext&);
int RunGenerate(CliContext&);
int RunConvert(CliContext&);
int RunToText(CliContext&);
// The commands of the parts.
int RunTables(CliContext&);
int RunDescribe(CliContext&);
int RunCreate(CliContext&);
int RunPreview(CliContext&);

// The runner of a part's command when this program links that part, else
// nullptr. Each program compiles LinkedParts.cpp with the parts it links.
CommandRunner LinkedPartCommand(std::string_view name);

// Thrown by a command of velkar-cli's own that finds, before it has done
// anything, that this call needs a part the program lacks: RunCli hands the
// whole command to that part's program.
struct NeedsPart {
    Part part;
};

// Where the tables of an alias or folder are, from the database part
// (generate for Lazarus); throws NeedsPart in a program without it.
StoragePlace LinkedStorage(std::string_view database);

extern const Command AllCommands[];
extern const int CommandCount;

// Runs velkar-cli with its whole argument list (argv[1...]); returns the exit code.
int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

} // namespace velkar::cli
