#include "WidgetPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(velkar::PromptIcon icon) {
    switch (icon) {
    case velkar::PromptIcon::Question:
        return QMessageBox::Question;
    case velkar::PromptIcon::Warning:
        return QMessageBox::Warning;
    case velkar::PromptIcon::Error:
        return QMessageBox::Critical;
    case velkar::PromptIcon::Information:
        break;
    }
    return QMessageBox::NoIcon; // a plain message box
}

} // namespace

void WidgetPrompter::Message(const std::string& text, velkar::PromptIcon icon) {
    // A report of many lines (Add All over a large folder) would make a box
    // taller than the screen, its OK button out of reach: the box shows the
    // first lines and keeps the whole text under Show Details, which scrolls.
    constexpr int MaxShownLines = 20;
    const QString whole = QString::fromStdString(text);
    const QStringList lines = whole.split(QLatin1Char('\n'));
    QString shown = whole;
    if (lines.size() > MaxShownLines)
        shown = lines.mid(0, MaxShownLines).join(QLatin1Char('\n')) +
                QStringLiteral("\n... and %1 more lines (Show Details...)").arg(lines.size() - MaxShownLines);
    QMessageBox box(BoxIcon(icon), QApplication::applicationDisplayName(), shown, QMessageBox::Ok, parent_);
    if (shown != whole)
        box.setDetailedText(whole);
    box.exec();
}

bool WidgetPrompter::Confirm(const std::string& text, velkar::PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), QApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

velkar::ConfirmAnswer WidgetPrompter::ConfirmForAll(const std::string& text, velkar::PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), QApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll,
                    parent_);
    box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return velkar::ConfirmAnswer::Yes;
    case QMessageBox::YesToAll:
        return velkar::ConfirmAnswer::YesToAll;
    case QMessageBox::NoToAll:
        return velkar::ConfirmAnswer::NoToAll;
    default:
        return velkar::ConfirmAnswer::No;
    }
}

std::optional<std::string> WidgetPrompter::InputText(const std::string& caption, const std::string& prompt,
                                                     const std::string& proposed) {
    bool ok = false;
    QString text =
        QInputDialog::getText(parent_, QString::fromStdString(caption), QString::fromStdString(prompt),
                              QLineEdit::Normal, QString::fromStdString(proposed), &ok);
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}
