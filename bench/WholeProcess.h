#pragma once
// Benchmarks of whole processes: velkar-cli and the reference programs run as
// a user runs them (a program start, its files, its output into /dev/null),
// timed on the wall clock, one process per iteration. Peak memory is taken by
// /usr/bin/time from a separate run: a child of this process would inherit
// this process's resident size as its own peak.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchReport.h"

extern char** environ;

namespace velkar::bench {

// Runs argv (the program looked up in PATH) with its output into stdoutPath;
// its exit status, or -1 when it could not be started.
inline int RunProgram(const std::vector<std::string>& argv, const std::string& stdoutPath = "/dev/null") {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The peak resident size of one run of argv, in bytes (0 when it failed).
inline double PeakOfRun(const std::vector<std::string>& argv) {
    auto peakFile =
        std::filesystem::temp_directory_path() / ("velkar-bench-peak-" + std::to_string(::getpid()));
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", peakFile.string()};
    timed.insert(timed.end(), argv.begin(), argv.end());
    double kilobytes = 0;
    if (RunProgram(timed) == 0)
        std::ifstream(peakFile) >> kilobytes;
    std::filesystem::remove(peakFile);
    return kilobytes * 1024.0;
}

inline std::string Quoted(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& a : argv)
        line += (line.empty() ? "" : " ") + a;
    return line;
}

// Registers name: one run of argv per iteration, wall clock. prepare runs
// before each run, untimed (to put an input back as it was).
inline void RegisterProgram(const std::string& name, std::vector<std::string> argv,
                            std::function<void()> prepare = {}) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [argv, prepare](benchmark::State& state) {
                                     for (auto _ : state) {
                                         if (prepare) {
                                             state.PauseTiming();
                                             prepare();
                                             state.ResumeTiming();
                                         }
                                         if (RunProgram(argv) != 0) {
                                             state.SkipWithError(("failed: " + Quoted(argv)).c_str());
                                             return;
                                         }
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// "RATE what: 123.4 MB/s (52.1 MB in 422.0 ms)" from a run's wall-clock time.
inline void PrintRate(const RatioReporter& r, const std::string& what, const std::string& run, double bytes) {
    double seconds = r.Seconds(run + "/real_time");
    if (std::isnan(seconds))
        std::printf("RATE %s: not measured\n", what.c_str());
    else
        std::printf("RATE %s: %.1f MB/s (%.1f MB in %.1f ms)\n", what.c_str(), MegaBytes(bytes) / seconds,
                    MegaBytes(bytes), seconds * 1e3);
}

// "PEAK what: 80.0 MB, 30.0 MB above the program's baseline of 10.0 MB = 0.59 times the input of 50.6 MB".
inline void PrintPeakOfRun(const std::string& what, const std::vector<std::string>& argv, double inputBytes,
                           double baselineBytes) {
    double peak = PeakOfRun(argv);
    std::printf("PEAK %s: %.1f MB, %.1f MB above the baseline of %.1f MB = %.2f times the input of %.1f MB\n",
                what.c_str(), MegaBytes(peak), MegaBytes(peak - baselineBytes), MegaBytes(baselineBytes),
                (peak - baselineBytes) / inputBytes, MegaBytes(inputBytes));
}

} // namespace velkar::bench
