// The command line's password: VELKAR_PASSWORD, the terminal with echo off, or a clear failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "CliLogin.h"
#include "EngineError.h"

namespace {

using velkar::cli::CliLogin;

class CliLoginTest : public testing::Test {
protected:
    void SetUp() override { ::unsetenv("VELKAR_PASSWORD"); }
    void TearDown() override { ::unsetenv("VELKAR_PASSWORD"); }
};

TEST_F(CliLoginTest, TheEnvironmentVariableGivesThePasswordWithoutAQuestion) {
    ::setenv("VELKAR_PASSWORD", "from env", 1);
    std::optional<velkar::Login> login = CliLogin("/nonexistent/tty").AskLogin("PG", "velkar");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, "velkar");
    EXPECT_EQ(login->password, "from env");
}

TEST_F(CliLoginTest, WithoutTheVariableAndATerminalItFailsSayingWhatToDo) {
    try {
        CliLogin("/nonexistent/tty").AskLogin("PG", "velkar");
        FAIL() << "no error";
    } catch (const velkar::EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "Alias PG: the server asks for the password of user velkar; set VELKAR_PASSWORD or "
                     "run velkar-cli on a terminal to type it");
    }
}

// Reads what the program wrote to the terminal until text appears (or a second passes).
std::string ReadUntil(int master, const std::string& text) {
    std::string seen;
    char buffer[256];
    while (seen.find(text) == std::string::npos) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            break;
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, std::size_t(n));
    }
    return seen;
}

TEST_F(CliLoginTest, OnATerminalThePasswordIsTypedWithoutEcho) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string terminal = ::ptsname(master);
    std::string shown;
    std::thread user([&] {
        shown = ReadUntil(master, ": ");
        ASSERT_EQ(::write(master, "s3cret\n", 7), 7);
        shown += ReadUntil(master, "\n");
    });
    std::optional<velkar::Login> login = CliLogin(terminal).AskLogin("PG", "velkar");
    user.join();
    ::close(master);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->password, "s3cret");
    EXPECT_EQ(shown.find("Password of user velkar for the alias PG: "), 0u) << shown;
    EXPECT_EQ(shown.find("s3cret"), std::string::npos) << "the password was echoed: " << shown;
}

} // namespace
