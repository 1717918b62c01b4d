#pragma once
// What every benchmark prints after its runs. These machines are shared and
// noisy: absolute times drift from run to run, the ratio of two times
// measured in the same run holds. So each figure is a ratio against a
// reference run next to it, and the peak memory of the process is set
// against the size of its input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace velkar::bench {

// Which time a ratio is taken of: the wall clock where the work waits on the
// disk or on another program, the processor time of this process where it
// does not (that one suffers less from a busy machine).
enum class Clock { Real, Cpu };

// Keeps the times per iteration of every run by its full name ("Name/1000").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a reporter of our own does not see --benchmark_color.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                Keep(run.benchmark_name(), run.real_accumulated_time / double(run.iterations),
                     run.cpu_accumulated_time / double(run.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, or NaN when the run was left out or failed.
    double Seconds(const std::string& name, Clock clock = Clock::Real) const {
        auto found = seconds_.find(name);
        if (found == seconds_.end())
            return std::nan("");
        return clock == Clock::Real ? found->second.first : found->second.second;
    }

    // "what: ours / reference = 1.234 (12.3 ms against 10.0 ms)".
    void PrintRatio(const std::string& what, const std::string& ours, const std::string& reference,
                    Clock clock = Clock::Real) const {
        double a = Seconds(ours, clock);
        double b = Seconds(reference, clock);
        if (std::isnan(a) || std::isnan(b))
            std::printf("RATIO %s: not measured (%s or %s missing)\n", what.c_str(), ours.c_str(),
                        reference.c_str());
        else
            std::printf("RATIO %s: %.3f (%.3f ms against %.3f ms%s)\n", what.c_str(), a / b, a * 1e3, b * 1e3,
                        clock == Clock::Cpu ? ", processor time" : "");
    }

private:
    // With --benchmark_repetitions the fastest repetition counts: what slows
    // the others down is the machine's other work.
    void Keep(const std::string& name, double real, double cpu) {
        auto [at, added] = seconds_.try_emplace(name, real, cpu);
        if (!added)
            at->second = {std::min(at->second.first, real), std::min(at->second.second, cpu)};
    }

    std::map<std::string, std::pair<double, double>> seconds_; // real, processor
};

inline double MegaBytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// Peak resident memory of this process, in bytes.
inline double PeakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0; // ru_maxrss is in kilobytes on Linux
}

// The largest peak memory of the reference programs run (Free Pascal, Python).
inline double& ReferencePeakBytes() {
    static double peak = 0;
    return peak;
}

// The command run under /usr/bin/time, which writes its peak memory to
// peakFile. getrusage cannot tell it: a child forked from this big process
// starts with this process's resident size, and keeps that as its peak.
inline std::string WithPeakMeasured(const std::string& command, const std::filesystem::path& peakFile) {
    return "/usr/bin/time -f %M -o '" + peakFile.string() + "' " + command;
}

// Takes the peak /usr/bin/time wrote (in kilobytes) into ReferencePeakBytes.
inline void NotePeak(const std::filesystem::path& peakFile) {
    std::ifstream in(peakFile);
    double kilobytes = 0;
    if (in >> kilobytes)
        ReferencePeakBytes() = std::max(ReferencePeakBytes(), kilobytes * 1024.0);
}

inline void PrintPeakMemory(const std::string& what, double inputBytes) {
    double peak = PeakBytes();
    std::printf("PEAK %s: %.1f MB for %.2f MB of input (%.1f times the input)\n", what.c_str(),
                MegaBytes(peak), MegaBytes(inputBytes), peak / inputBytes);
    if (ReferencePeakBytes() > 0)
        std::printf("PEAK reference program: %.1f MB (%.1f times the input)\n",
                    MegaBytes(ReferencePeakBytes()), ReferencePeakBytes() / inputBytes);
}

// Runs the benchmarks asked for on the command line, then prints what
// summary prints from their times.
inline int RunAndReport(int argc, char** argv, const std::function<void()>& prepare,
                        const std::function<void(const RatioReporter&)>& summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare(); // inputs are written before any timing starts
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace velkar::bench
