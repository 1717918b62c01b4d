// Where the user's files live: beside a build's programs, in the user's data
// folder for an installed program, and nowhere (with a clear error) when the
// user has none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "DescriptionError.h"
#include "ProgramDirectory.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using velkar::test::TempDir;

// Sets the variables of one case and puts the old values back after it.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            Set(name, value);
    }

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

const std::string NoDataFolder = "Velkar has no folder for its files: neither XDG_DATA_HOME nor HOME names a "
                                 "folder (an absolute path). Set HOME, or XDG_DATA_HOME, and run it again.";

// <prefix>/bin with the samples in <prefix>/share/velkar, as installed.
fs::path InstalledPrefix(const TempDir& dir) {
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "usr" / "share" / "velkar");
    velkar::test::WriteBytes(dir / "usr" / "share" / "velkar" / "velkar.ini", "[Tables]\r\n");
    return dir / "usr";
}

std::string DataFolderError(const fs::path& program) {
    try {
        velkar::DataDirectoryOf(program);
    } catch (const velkar::DescriptionError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// The program's folder is writable here (the tests run as root, or own the
// folder): an installed program still never takes it for its data.
TEST(DataFolder, AnInstalledProgramUsesTheUsersDataFolderEvenWhereItMayWriteItsOwn) {
    TempDir dir;
    fs::path prefix = InstalledPrefix(dir);
    Environment env({{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", std::nullopt}});
    EXPECT_EQ(velkar::DataDirectoryOf(prefix / "bin"), dir / "home" / ".local" / "share" / "velkar");
    EXPECT_EQ(velkar::test::ReadBytes(dir / "home" / ".local" / "share" / "velkar" / "velkar.ini"),
              "[Tables]\r\n")
        << "the sample is copied on first use";
    EXPECT_TRUE(velkar::test::FilesIn(prefix / "bin").empty());
}

TEST(DataFolder, TheXdgVariablesComeFirstWhenTheyNameAnAbsolutePath) {
    TempDir dir;
    fs::path prefix = InstalledPrefix(dir);
    {
        Environment env({{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", (dir / "data").string()}});
        EXPECT_EQ(velkar::DataDirectoryOf(prefix / "bin"), dir / "data" / "velkar");
    }
    Environment env({{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", "relative/data"}});
    EXPECT_EQ(velkar::DataDirectoryOf(prefix / "bin"), dir / "home" / ".local" / "share" / "velkar");
}

// Never a folder of /tmp, which every user shares, in place of the user's own.
TEST(DataFolder, WithoutHomeAndXdgTheProgramSaysSoInsteadOfUsingTmp) {
    TempDir dir;
    fs::path prefix = InstalledPrefix(dir);
    const std::vector<std::map<std::string, std::optional<std::string>>> cases{
        {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
        {{"HOME", ""}, {"XDG_DATA_HOME", ""}},
        {{"HOME", "home"}, {"XDG_DATA_HOME", std::nullopt}},
    };
    for (const auto& values : cases) {
        Environment env(values);
        EXPECT_EQ(DataFolderError(prefix / "bin"), NoDataFolder);
        EXPECT_EQ(DataFolderError(dir / "no such build" / "bin"), NoDataFolder)
            << "a program folder it cannot write";
    }
}

// A build folder has no share/velkar beside it: its data stays beside the
// programs, as the tests and the README's first steps expect.
TEST(DataFolder, ABuildFolderKeepsItsDataBesideThePrograms) {
    TempDir dir;
    fs::create_directories(dir / "build" / "bin");
    Environment env({{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", std::nullopt}});
    EXPECT_EQ(velkar::DataDirectoryOf(dir / "build" / "bin"), dir / "build" / "bin");
    EXPECT_FALSE(fs::exists(dir / "home"));
    EXPECT_FALSE(velkar::IsInstalledProgram(dir / "build" / "bin"));
}
