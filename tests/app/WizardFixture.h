#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "DirectoryEdit.h"
#include "FieldGrid.h"
#include "FileNameEdit.h"
#include "TestSupport.h"
#include "uVelkar.h"

// The real wizard window, offscreen, with scripted answers and its program
// folder in a fresh temporary folder.
class WizardTest : public ::testing::Test {
protected:
    // The description file the window starts with (none when empty).
    virtual std::string StartingDescription() const { return {}; }

    // Puts files into the program folder before the window starts.
    virtual void PrepareFolder() {}

    void SetUp() override {
        // The remembered choices of this test only: the user's own are never touched.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir.path() / "config").string()));
        PrepareFolder();
        if (!StartingDescription().empty())
            velkar::test::WriteBytes(dir.path() / "velkar.ini", StartingDescription());
        form = std::make_unique<TForm1>(&prompter, dir.path());
    }
    void TearDown() override {
        // Closing asks nothing once this is set; the window just goes.
        form->FormGenerated = true;
        form.reset();
    }

    // Shows the window and gives it the keyboard focus (needed by the grid editor).
    void Activate() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Next() { QTest::mouseClick(form->btnNext, Qt::LeftButton); }
    void Back() { QTest::mouseClick(form->btnPrev, Qt::LeftButton); }
    int Page() const { return form->Notebook1->currentIndex(); }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Types text one character at a time, Cyrillic included.
    static void Type(QWidget* w, const QString& text) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // A double-click as the window system delivers it: press, release,
    // press, double-click, release. (QTest::mouseDClick leaves out the
    // second press, which item views need.)
    static void DoubleClickAt(QWidget* w, QPoint pos) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    }

    // Types text where the keyboard focus is, one character at a time, as
    // the user does: the focus may move between the characters.
    static void TypeAtFocus(const QString& text) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }

    // The window's controls that it keeps to itself, by their design names.
    template <typename W> W* Child(const char* name) const {
        W* w = form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    FieldGrid* Grid() const { return form->findChild<FieldGrid*>(); }
    // A double-click on the grid's current cell, as the grid hears it.
    void DoubleClickCurrentCell() {
        auto* grid = Child<QTableWidget>("StringGrid1");
        emit grid->doubleClicked(grid->currentIndex());
    }

    QString CellText(int column, int row) const {
        auto* item = Child<QTableWidget>("StringGrid1")->item(row, column);
        return item ? item->text() : QString();
    }

    // Walks from the Options page to the Tables page with the description
    // file at path.
    void GoToTables(const std::filesystem::path& path) {
        Next();
        form->edtINIfile->setText(QString::fromStdString(path.string()));
        Next();
        Next();
        ASSERT_EQ(Page(), 3);
    }

    velkar::test::TempDir dir;
    velkar::test::ScriptedPrompter prompter;
    std::unique_ptr<TForm1> form;
};

// The fixture file with CUSTOMER.DB and TABLE2 already in the program folder.
class WizardWithDescriptions : public WizardTest {
protected:
    std::string StartingDescription() const override {
        return velkar::test::ReadBytes(std::filesystem::path(VELKAR_DATA_DIR) / "two_tables.ini");
    }
};
