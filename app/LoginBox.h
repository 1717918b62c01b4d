#pragma once
#include <QWidget>

#include "ServerLogin.h"

// The wizard's login box: asked when a database server wants a password,
// with the alias's user name filled in. The password goes to the engine
// session, which keeps it in memory while the wizard runs; the box never
// stores or shows it.
class LoginBox : public velkar::LoginProvider {
public:
    explicit LoginBox(QWidget* parent) : parent_(parent) {}
    std::optional<velkar::Login> AskLogin(const std::string& alias, const std::string& user) override;

private:
    QWidget* parent_;
};
