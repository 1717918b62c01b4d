#pragma once
#include <map>
#include <optional>
#include <string>

namespace velkar {

// A user name and password for a database server, UTF-8. The password lives
// in memory only: never in the alias file, a log or a message.
struct Login {
    std::string user;
    std::string password;
};

// Asks the user for a login when a server wants a password: the window with
// its login box, the command line from VELKAR_PASSWORD or the terminal.
class LoginProvider {
public:
    virtual ~LoginProvider() = default;
    // alias: the alias name (UTF-8); user: the user name to propose. nullopt
    // when no login can be had (cancelled); the provider may also throw
    // EngineError with a message saying why none can be asked for.
    virtual std::optional<Login> AskLogin(const std::string& alias, const std::string& user) = 0;
};

// The logins given in this run, by alias, so a server asks once per run.
class LoginCache {
public:
    void SetProvider(LoginProvider* provider) { provider_ = provider; }
    LoginProvider* Provider() const { return provider_; }
    std::optional<Login> Find(const std::string& alias) const;
    void Remember(const std::string& alias, Login login);
    void Forget(const std::string& alias);

private:
    LoginProvider* provider_ = nullptr;
    std::map<std::string, Login> logins_; // by upper-cased alias name
};

} // namespace velkar
