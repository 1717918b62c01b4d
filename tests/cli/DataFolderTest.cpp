// The data folder of an installed velkar-cli: the real program, copied into
// a prefix laid out as the package installs it, run with the environment of
// each case.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "TestSupport.h"

using velkar::test::TempDir;

namespace {

namespace fs = std::filesystem;

struct Finished {
    int code = -1;
    std::string err;
};

// Runs program with args and exactly the variables given; stderr is kept.
Finished RunWith(const fs::path& program, const std::vector<std::string>& args,
                 std::vector<std::string> environment, const fs::path& errFile) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    int status = 0;
    Finished run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 &&
        waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    posix_spawn_file_actions_destroy(&actions);
    run.err = velkar::test::ReadBytes(errFile);
    return run;
}

// velkar-cli in <dir>/usr/bin with its sample in <dir>/usr/share/velkar. The
// tests run as root, or own the folder: either way it may write its own bin/.
fs::path InstalledCli(const TempDir& dir) {
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "usr" / "share" / "velkar");
    velkar::test::WriteBytes(
        dir / "usr" / "share" / "velkar" / "velkar.ini",
        "[Tables]\r\nName1=CUSTOMER.DB\r\n\r\n[CUSTOMER.DB]\r\nField0=\"ID\",ftInteger,0,false\r\n");
    fs::copy_file(VELKAR_CLI_PATH, dir / "usr" / "bin" / "velkar-cli");
    return dir / "usr" / "bin" / "velkar-cli";
}

} // namespace

TEST(InstalledCli, WritesNothingBesideItselfButUsesTheUsersDataFolder) {
    TempDir dir;
    fs::path cli = InstalledCli(dir);
    Finished run =
        RunWith(cli, {"generate", "CUSTOMER.DB"}, {"HOME=" + (dir / "home").string()}, dir / "err");
    EXPECT_EQ(run.err, "OK!\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(velkar::test::FilesIn(dir / "usr" / "bin"), std::vector<std::string>{"velkar-cli"});
    fs::path data = dir / "home" / ".local" / "share" / "velkar";
    for (const char* name : {"velkar.ini", "uCUSTOMER.PAS", "uCUSTOMER.TXT", "uCUSTOMER.DFM"})
        EXPECT_TRUE(fs::is_regular_file(data / name)) << name;
}

TEST(InstalledCli, WithoutHomeOrXdgItFailsWithAClearMessage) {
    TempDir dir;
    fs::path cli = InstalledCli(dir);
    Finished run = RunWith(cli, {"list"}, {"PATH=/usr/bin:/bin"}, dir / "err");
    EXPECT_EQ(run.err,
              "velkar-cli: Velkar has no folder for its files: neither XDG_DATA_HOME nor HOME names a "
              "folder (an absolute path). Set HOME, or XDG_DATA_HOME, and run it again.\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(velkar::test::FilesIn(dir / "usr" / "bin"), std::vector<std::string>{"velkar-cli"});
}
