// Add All over tables that are described already, with the window's real
// question boxes: each question names its table, takes the user's click, and
// is never covered or blocked by the progress dialog.
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include "EngineSession.h"
#include "WizardFixture.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"

namespace {

// More tables than the count that shows the progress dialog at once.
constexpr int kTables = 12;

std::string TableName(int i) {
    return "T" + std::to_string(10 + i) + ".DBF";
}

class AddAllQuestions : public WizardTest {
protected:
    void PrepareFolder() override {
        std::filesystem::create_directory(db());
        std::string make;
        for (int i = 0; i < kTables; ++i)
            make += "[" + TableName(i) + "]\r\nType=ttDBase\r\nField0=\"NAME\",ftString,20,false\r\n";
        velkar::test::WriteBytes(dir.path() / "make.ini", make);
        velkar::EngineSession session(dir.path() / "aliases.ini");
        velkar::test::ScriptedPrompter quiet;
        std::vector<std::string> tables;
        for (int i = 0; i < kTables; ++i) {
            velkar::CreateTableFromDescription(session, dir.path() / "make.ini", TableName(i), db().string(),
                                               quiet);
            tables.push_back(TableName(i));
        }
        // Every table is described already, under a stale database name.
        velkar::AddAllTableDescriptions(session, dir.path() / "velkar.ini", db().string(), tables, quiet);
        std::string ini = Ini();
        for (std::size_t at = 0; (at = ini.find(db().string(), at)) != std::string::npos;)
            ini.replace(at, db().string().size(), "stale");
        velkar::test::WriteBytes(dir.path() / "velkar.ini", ini);
        ASSERT_EQ(Rewritten(), 0);
    }

    // The window with its own dialog boxes instead of scripted answers.
    void SetUp() override {
        WizardTest::SetUp();
        form->FormGenerated = true;
        form = std::make_unique<TForm1>(nullptr, dir.path());
        form->Notebook1->setCurrentIndex(2);
        form->diredtDatabaseName->setText(QString::fromStdString(db().string()));
        Activate();
    }

    std::filesystem::path db() const { return dir.path() / "db"; }
    std::string Ini() const { return velkar::test::ReadBytes(dir.path() / "velkar.ini"); }
    int Rewritten() const {
        int count = 0;
        std::string ini = Ini();
        for (std::size_t at = 0; (at = ini.find("Databasename=" + db().string(), at)) != std::string::npos;
             ++at)
            ++count;
        return count;
    }

    // What the user saw of one question.
    struct Seen {
        QString text;
        QMessageBox::StandardButtons buttons;
        bool coveredOrBlocked = false;
    };

    // Answers every question of the run by clicking button on the screen, as
    // a user does, after leaving it open for a while; gives up (and says so)
    // when a click does not close the box.
    void AnswerEveryQuestionWith(QMessageBox::StandardButton button) {
        delete poll_;
        auto* poll = poll_ = new QTimer(form.get());
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, form.get(), [this, poll, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                // A modal window other than the question is on top of it.
                for (auto* other : QApplication::topLevelWidgets())
                    if (auto* question = qobject_cast<QMessageBox*>(other); question && question->isVisible())
                        box = question, covered = true;
                if (box == nullptr)
                    return;
            }
            poll->stop();
            Seen seen{box->text(), box->standardButtons(), false};
            // The user reads the question; the progress dialog must not come over it.
            QTest::qWait(100);
            for (auto* progress : form->findChildren<QProgressDialog*>())
                if (progress->isVisible() && !progress->isAncestorOf(box))
                    seen.coveredOrBlocked = true;
            // The keyboard goes to the question, which is the window on top.
            if (QApplication::activeModalWidget() != box ||
                QGuiApplication::focusWindow() != box->windowHandle())
                seen.coveredOrBlocked = true;
            if (button == QMessageBox::Yes) {
                // Enter where the keyboard goes, as a user answers the default Yes.
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
            } else {
                // A click through the window system, which drops input to a blocked window.
                QAbstractButton* target = box->button(button);
                QPoint at = target->mapTo(box, target->rect().center());
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            }
            QTest::qWait(20);
            if (box->isVisible()) {
                clickIgnored = true;
                box->done(button); // so that the run ends
            }
            seen.coveredOrBlocked = seen.coveredOrBlocked || covered;
            questions.push_back(seen);
            poll->start();
        });
        poll->start();
    }

    QTimer* poll_ = nullptr;
    std::vector<Seen> questions;
    bool covered = false;
    bool clickIgnored = false;
};

} // namespace

TEST_F(AddAllQuestions, EachQuestionNamesItsTableAndTakesTheClickedAnswer) {
    AnswerEveryQuestionWith(QMessageBox::Yes);
    Click(form->btnAddAll);
    ASSERT_EQ(int(questions.size()), kTables);
    for (int i = 0; i < kTables; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(questions[i].text.toStdString(), "Table description exists. Overwrite ?\n" + TableName(i));
        EXPECT_EQ(questions[i].buttons,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll);
        EXPECT_FALSE(questions[i].coveredOrBlocked);
    }
    EXPECT_FALSE(clickIgnored);
    EXPECT_EQ(Rewritten(), kTables);
}

TEST_F(AddAllQuestions, YesToAllAnswersTheRestAndNoToAllSkipsIt) {
    AnswerEveryQuestionWith(QMessageBox::YesToAll);
    Click(form->btnAddAll);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(clickIgnored);
    EXPECT_EQ(Rewritten(), kTables);

    std::filesystem::remove(dir.path() / "velkar.ini");
    PrepareFolder();
    const std::string before = Ini();
    questions.clear();
    AnswerEveryQuestionWith(QMessageBox::NoToAll);
    Click(form->btnAddAll);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(clickIgnored);
    EXPECT_EQ(Ini(), before);
}
