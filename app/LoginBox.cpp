#include "LoginBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

std::optional<velkar::Login> LoginBox::AskLogin(const std::string& alias, const std::string& user) {
    QDialog box(parent_);
    box.setObjectName("LoginBox");
    box.setWindowTitle("Database Login");
    auto* layout = new QFormLayout(&box);
    layout->addRow(new QLabel(QString("Alias %1 asks for a login.").arg(QString::fromStdString(alias))));
    auto* name = new QLineEdit(QString::fromStdString(user));
    name->setObjectName("edtLoginUser");
    auto* password = new QLineEdit;
    password->setObjectName("edtLoginPassword");
    password->setEchoMode(QLineEdit::Password);
    layout->addRow("&User Name:", name);
    layout->addRow("&Password:", password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addRow(buttons);
    (user.empty() ? name : password)->setFocus();
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    velkar::Login login{name->text().toStdString(), password->text().toStdString()};
    password->clear();
    return login;
}
