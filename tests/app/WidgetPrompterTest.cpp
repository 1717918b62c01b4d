// The window's real boxes: captioned with the application title, Yes and No
// for questions, the typed text or nothing for the input box.
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "WidgetPrompter.h"
#include "WizardFixture.h"

namespace {

// Runs answer on the modal box as soon as it is up.
template <typename Box> void WhenShown(std::function<void(Box*)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(box);
    });
}

} // namespace

TEST(WidgetPrompter, QuestionsAreYesNoBoxesCaptionedWithTheTitle) {
    WidgetPrompter prompter(nullptr);
    QString title, text;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(prompter.Confirm("Удалить ?", velkar::PromptIcon::Question));
    EXPECT_EQ(title, "Velkar");
    EXPECT_EQ(text, QString::fromUtf8("Удалить ?"));

    WhenShown<QMessageBox>([](QMessageBox* box) { box->reject(); });
    EXPECT_FALSE(prompter.Confirm("Sure ?", velkar::PromptIcon::Question));
}

TEST(WidgetPrompter, ErrorsUseTheErrorBoxWithItsOwnText) {
    WidgetPrompter prompter(nullptr);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        text = box->text();
        box->accept();
    });
    prompter.Message("Unable to write to /x", velkar::PromptIcon::Error);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(text, "Unable to write to /x");
}

TEST(WidgetPrompter, TheInputBoxGivesTheTextOrNothing) {
    WidgetPrompter prompter(nullptr);
    WhenShown<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Enter Table Name");
        EXPECT_EQ(box->textValue(), "TABLE3");
        box->setTextValue(QString::fromUtf8("Заказы"));
        box->accept();
    });
    EXPECT_EQ(prompter.InputText("Enter Table Name", "New Table Name", "TABLE3"),
              std::optional<std::string>("Заказы"));
    WhenShown<QInputDialog>([](QInputDialog* box) { box->reject(); });
    EXPECT_EQ(prompter.InputText("Enter Table Name", "New Table Name", "TABLE3"), std::nullopt);
}
