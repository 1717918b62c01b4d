// Starting velkar-cli: the commands that touch no database and draw nothing
// (--help, list of an empty description file, convert of a tiny form)
// against /bin/true, the floor of starting any program, in the same run; and
// the commands of the parts (tables of an empty folder, which loads the
// database drivers) for comparison. Prints the ratios, the processor time a
// run costs and the shared libraries each program loads.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "WholeProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string Cli = VELKAR_CLI;

struct Inputs {
    fs::path dir;
    fs::path emptyFile;
    fs::path tinyForm;
    fs::path emptyFolder;
    Inputs() {
        dir = fs::temp_directory_path() / ("velkar-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        emptyFile = dir / "empty.ini";
        std::ofstream(emptyFile, std::ios::binary).flush();
        tinyForm = dir / "uTINY.TXT";
        std::ofstream(tinyForm, std::ios::binary) << "object frmTINY: TfrmTINY\r\n  Left = 1\r\nend\r\n";
        emptyFolder = dir / "tables";
        fs::create_directories(emptyFolder);
    }
    ~Inputs() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Inputs& In() {
    static Inputs inputs;
    return inputs;
}

struct Run {
    std::string name; // benchmark name
    std::string what; // how the summary names it
    std::vector<std::string> argv;
};

std::vector<Run> Runs() {
    return {
        {"true", "/bin/true", {"/bin/true"}},
        {"help", "velkar-cli --help", {Cli, "--help"}},
        {"list_empty",
         "velkar-cli list of an empty description file",
         {Cli, "--ini", In().emptyFile.string(), "list"}},
        {"convert_tiny",
         "velkar-cli convert of a tiny form",
         {Cli, "convert", In().tinyForm.string(), (In().dir / "uTINY.DFM").string()}},
        {"tables_empty",
         "velkar-cli tables of an empty folder (database part)",
         {Cli, "tables", In().emptyFolder.string()}},
    };
}

// Processor time (user and system) of one run of argv, the mean of runs runs.
double ProcessorSeconds(const std::vector<std::string>& argv, int runs) {
    auto seconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double before = seconds();
    for (int i = 0; i < runs; ++i)
        velkar::bench::RunProgram(argv);
    return (seconds() - before) / runs;
}

// The shared libraries the dynamic loader maps for program (ldd's lines with "=>").
int SharedLibraries(const std::string& program) {
    std::string command = "ldd '" + program + "' 2>/dev/null | grep -c '=>'";
    int count = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%d", &count) != 1)
            count = -1;
        ::pclose(pipe);
    }
    return count;
}

void Register() {
    for (const auto& run : Runs())
        velkar::bench::RegisterProgram("start/" + run.name, run.argv);
}

void Summary(const velkar::bench::RatioReporter& r) {
    constexpr int kRuns = 50;
    double floor = ProcessorSeconds({"/bin/true"}, kRuns);
    for (const auto& run : Runs()) {
        if (run.name == "true")
            continue;
        r.PrintRatio(run.what + " / /bin/true", "start/" + run.name + "/real_time", "start/true/real_time");
        double cpu = ProcessorSeconds(run.argv, kRuns);
        std::printf("RATIO %s / /bin/true, processor time: %.2f (%.1f ms against %.1f ms)\n",
                    run.what.c_str(), cpu / floor, cpu * 1e3, floor * 1e3);
    }
    fs::path folder = fs::path(Cli).parent_path();
    for (const char* program : {"velkar-cli", "velkar-cli-database", "velkar-cli-preview"})
        std::printf("LIBRARIES %s loads %d shared libraries\n", program,
                    SharedLibraries((folder / program).string()));
}

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv,
        [] {
            In();
            Register();
        },
        Summary);
}
