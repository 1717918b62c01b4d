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

// Add All over a large folder reports a line a table: the box stays on the
// screen with the first lines, the whole report under Show Details.
TEST(WidgetPrompter, ALongReportShowsItsFirstLinesAndTheRestUnderDetails) {
    WidgetPrompter prompter(nullptr);
    std::string report = "Some tables were not described:";
    for (int i = 1; i <= 300; ++i)
        report += "\nT" + std::to_string(i) + ".DB: no such table";
    QString text, details;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        details = box->detailedText();
        box->accept();
    });
    prompter.Message(report, velkar::PromptIcon::Warning);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 20);
    EXPECT_TRUE(text.startsWith("Some tables were not described:\nT1.DB: no such table\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n... and 281 more lines (Show Details...)")) << text.toStdString();
    EXPECT_EQ(details.toStdString(), report);

    WhenShown<QMessageBox>([&](QMessageBox* box) {
        details = box->detailedText();
        box->accept();
    });
    prompter.Message("One line", velkar::PromptIcon::Warning);
    EXPECT_TRUE(details.isEmpty()) << "a short message has no details";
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
