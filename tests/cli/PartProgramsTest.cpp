// velkar-cli as users start it: the commands of its parts run in the part's
// program beside it, with their output and exit codes; a part that is
// missing is named with what to do.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

#include "DbaseDriver.h"
#include "NameTables.h"
#include "TestSupport.h"

extern char** environ;

using velkar::test::ReadBytes;
using velkar::test::TempDir;

namespace {

namespace fs = std::filesystem;

struct ProgramResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs program with args, its output and errors into files of dir.
ProgramResult RunProgram(const fs::path& program, const std::vector<std::string>& args, const TempDir& dir) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProgramResult result;
    if (error != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    return result;
}

// The shared libraries program names as needed (readelf -d).
std::string NeededLibraries(const fs::path& program) {
    std::string lines;
    std::string command = "readelf -d '" + program.string() + "' | grep NEEDED";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            lines += buffer;
        ::pclose(pipe);
    }
    return lines;
}

const fs::path Cli = VELKAR_CLI_PATH;

TEST(PartPrograms, VelkarCliItselfNeedsNoQt) {
    std::string needed = NeededLibraries(Cli);
    ASSERT_NE(needed.find("libstdc++"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("Qt"), std::string::npos) << needed;
    EXPECT_NE(NeededLibraries(Cli.parent_path() / "velkar-cli-database").find("libQt6Sql"),
              std::string::npos);
    EXPECT_NE(NeededLibraries(Cli.parent_path() / "velkar-cli-preview").find("libQt6Gui"), std::string::npos);
}

TEST(PartPrograms, RunTheirCommandsWithTheirOutputAndExitCode) {
    TempDir dir;
    fs::create_directory(dir / "db");
    velkar::DbaseDriver(dir / "db")
        .Create("ABC.DBF", {{velkar::FieldDescription{"ID", velkar::ftInteger, 0, 0, false}}, {}});
    auto listed = RunProgram(Cli, {"tables", (dir / "db").string()}, dir);
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.out, "ABC.DBF\n");
    auto failed = RunProgram(Cli, {"tables", (dir / "nowhere").string()}, dir);
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.err.rfind("velkar-cli: Database " + (dir / "nowhere").string() + " not found", 0), 0u)
        << failed.err;
    auto usage = RunProgram(Cli, {"create"}, dir);
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.err.rfind("velkar-cli create: create needs exactly one NAME\n", 0), 0u) << usage.err;
}

// generate for Lazarus looks up where the tables are, which the database
// part does: velkar-cli hands that call over before it writes anything.
TEST(PartPrograms, AGenerateThatNeedsTheDatabasePartRunsThere) {
    TempDir dir;
    fs::create_directory(dir / "out");
    std::string ini = std::string(VELKAR_SOURCE_ROOT) + "/examples/velkar.ini";
    std::vector<std::string> args{
        "--ini",   ini,       "generate",          "PRICES.DBF", "--target",
        "lazarus", "--alias", dir.path().string(), "--out",      (dir / "out").string()};
    auto r = RunProgram(Cli, args, dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              (dir / "out" / "uprices.pas").string() + "\n" + (dir / "out" / "uprices.lfm").string() + "\n");
}

TEST(PartPrograms, AMissingPartIsNamedAndTheOtherCommandsStillRun) {
    TempDir dir;
    fs::copy_file(Cli, dir / "velkar-cli");
    std::ofstream(dir / "empty.ini").flush();
    std::string folder = fs::canonical(dir.path()).string();
    for (const auto& [command, part] : {std::pair{"tables", "database"}, {"preview", "preview"}}) {
        auto r = RunProgram(dir / "velkar-cli", {command, "x"}, dir);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, std::string("velkar-cli ") + command + ": cannot start " + folder + "/velkar-cli-" +
                             part +
                             " (No such file or directory), which runs this command; reinstall the "
                             "package velkar\n");
    }
    std::string ini = std::string(VELKAR_SOURCE_ROOT) + "/examples/velkar.ini";
    auto lazarus = RunProgram(
        dir / "velkar-cli",
        {"--ini", ini, "generate", "PRICES.DBF", "--target", "lazarus", "--alias", folder, "--out", folder},
        dir);
    EXPECT_EQ(lazarus.code, 1);
    EXPECT_EQ(lazarus.err, "velkar-cli generate: cannot start " + folder +
                               "/velkar-cli-database (No such file or directory), which runs this command; "
                               "reinstall the package velkar\n");
    EXPECT_FALSE(fs::exists(dir / "uprices.pas"));
    auto help = RunProgram(dir / "velkar-cli", {"describe", "--help"}, dir);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: velkar-cli [--ini FILE] describe DATABASE", 0), 0u) << help.out;
    auto list = RunProgram(dir / "velkar-cli", {"--ini", (dir / "empty.ini").string(), "list"}, dir);
    EXPECT_EQ(list.code, 0) << list.err;
}

} // namespace
