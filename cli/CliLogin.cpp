#include "CliLogin.h"

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "EngineError.h"

namespace velkar::cli {

namespace {

// Reads one line from the terminal fd with its echo off; nullopt when it is no terminal.
std::optional<std::string> ReadHidden(int fd, const std::string& prompt) {
    termios old{};
    if (::tcgetattr(fd, &old) != 0)
        return std::nullopt;
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    // Echo goes off before the prompt shows, so nothing typed after it is echoed.
    if (::tcsetattr(fd, TCSAFLUSH, &quiet) != 0)
        return std::nullopt;
    if (::write(fd, prompt.data(), prompt.size()) < 0) {
        ::tcsetattr(fd, TCSAFLUSH, &old);
        return std::nullopt;
    }
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    ::tcsetattr(fd, TCSAFLUSH, &old);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::optional<Login> CliLogin::AskLogin(const std::string& alias, const std::string& user) {
    if (const char* password = std::getenv("VELKAR_PASSWORD"))
        return Login{user, password};
    int fd = ::open(terminal_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::optional<std::string> typed;
    if (fd >= 0) {
        typed = ReadHidden(fd, "Password of user " + user + " for the alias " + alias + ": ");
        ::close(fd);
    }
    if (!typed)
        throw EngineError("Alias " + alias + ": the server asks for the password of user " + user +
                          "; set VELKAR_PASSWORD or run velkar-cli on a terminal to type it");
    return Login{user, *typed};
}

} // namespace velkar::cli
