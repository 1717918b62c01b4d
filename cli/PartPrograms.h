#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"

namespace velkar::cli {

// The program that holds a part's commands, beside velkar-cli in its folder.
std::string_view PartProgramName(Part part);

// Replaces this process with the program of part, run with the same
// arguments (argv[1...]), so its output, exit code and signals are the
// command's own. Returns only when that program cannot be started: it says
// so on err, naming the program and the package that installs it, and gives 1.
int RunInPartProgram(std::string_view command, Part part, const std::vector<std::string>& argv,
                     std::ostream& out, std::ostream& err);

} // namespace velkar::cli
