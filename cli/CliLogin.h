#pragma once
#include <string>

#include "ServerLogin.h"

namespace velkar::cli {

// The command line's answer when a server asks for a password: the
// environment variable VELKAR_PASSWORD, else a question on the terminal with
// echo off, else a clear failure. The user name is the alias's.
class CliLogin : public LoginProvider {
public:
    // terminal: where to ask; the process's controlling terminal by default.
    explicit CliLogin(std::string terminal = "/dev/tty") : terminal_(std::move(terminal)) {}
    std::optional<Login> AskLogin(const std::string& alias, const std::string& user) override;

private:
    std::string terminal_;
};

} // namespace velkar::cli
