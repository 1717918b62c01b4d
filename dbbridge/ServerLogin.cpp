#include "ServerLogin.h"

namespace velkar {

namespace {

std::string Key(const std::string& alias) {
    // Alias names match without regard to case; UTF-8 names keep non-ASCII bytes as they are.
    std::string key = alias;
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return key;
}

} // namespace

std::optional<Login> LoginCache::Find(const std::string& alias) const {
    auto it = logins_.find(Key(alias));
    if (it == logins_.end())
        return std::nullopt;
    return it->second;
}

void LoginCache::Remember(const std::string& alias, Login login) {
    logins_[Key(alias)] = std::move(login);
}

void LoginCache::Forget(const std::string& alias) {
    logins_.erase(Key(alias));
}

} // namespace velkar
