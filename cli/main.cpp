#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"

int main(int argc, char** argv) {
    // A write past the file size limit fails with an error we report,
    // instead of killing the program half way through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the C++ streams write the output: they need not keep in step
    // with C's, which makes a long listing several times cheaper.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return velkar::cli::RunCli(args, std::cout, std::cerr);
}
