// The form preview of the Labels and Finish pages: drawn from the form
// generated in memory, drawn again on every change that shapes the form,
// and never writing a file.
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>

#include "FormPreviewWindow.h"
#include "WizardFixture.h"

namespace {

class PreviewPane : public WizardWithDescriptions {
protected:
    void WalkToLabels() {
        Next(); // Options
        Next(); // INIfile
        Next(); // Description
        form->cbxTableName->setCurrentIndex(form->cbxTableName->findText("CUSTOMER.DB"));
        Next(); // Tables
        Next(); // Fields
        ASSERT_EQ(Page(), 5);
    }
    // The picture shown once the pending redraw has run.
    QImage Shown() {
        QCoreApplication::processEvents();
        return form->frmPreview->imgPreview->pixmap().toImage();
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
};

} // namespace

TEST_F(PreviewPane, OpensFromTheLabelsPageAndWritesNothing) {
    WalkToLabels();
    auto before = Files();
    Click(form->btnPreviewLabels);
    ASSERT_NE(form->frmPreview, nullptr);
    EXPECT_TRUE(form->frmPreview->isVisible());
    QImage picture = Shown();
    EXPECT_EQ(picture.size(), QSize(400, 300));
    EXPECT_TRUE(form->frmPreview->lblPreviewNotes->text().contains("DejaVu Sans"));
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PreviewPane, FollowsTheLayoutTheFieldsAndTheFormKind) {
    WalkToLabels();
    Click(form->btnPreviewLabels);
    QImage horizontal = Shown();
    Click(form->rbtnInGrid);
    QImage grid = Shown();
    EXPECT_NE(grid, horizontal);
    Click(form->rbtnSideBySide);
    EXPECT_EQ(Shown(), horizontal);
    // A label typed into the grid (the cell is edited behind the open preview).
    Child<QTableWidget>("StringGrid1")->item(0, velkar::colLabel)->setText("Customer number, the key");
    QImage relabelled = Shown();
    EXPECT_NE(relabelled, horizontal);
    // Another control kind.
    Child<QTableWidget>("StringGrid1")->item(1, velkar::colEdit)->setText("TDBMemo");
    EXPECT_NE(Shown(), relabelled);
}

TEST_F(PreviewPane, ABadSizeIsShownInThePreviewNotInABox) {
    WalkToLabels();
    Click(form->btnPreviewLabels);
    Child<QTableWidget>("StringGrid1")->item(0, velkar::colSize)->setText("ten");
    Shown();
    EXPECT_TRUE(form->frmPreview->imgPreview->pixmap().isNull());
    EXPECT_EQ(form->frmPreview->imgPreview->text(), "No preview");
    EXPECT_EQ(form->frmPreview->lblPreviewNotes->text(),
              "Field row 1 (CUSTNO): Size 'ten' is not a whole number");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PreviewPane, TheFinishPageOpensItToo) {
    WalkToLabels();
    Next(); // Labels
    ASSERT_EQ(Page(), 6);
    Click(form->btnPreviewFinish);
    EXPECT_EQ(Shown().size(), QSize(400, 300));
    form->edtFormName->setText("frmOther");
    EXPECT_EQ(Shown().size(), QSize(400, 300));
}

// The window opens at the size of the form it shows, as far as the screen
// allows: a master/detail form is not cut off.
TEST_F(PreviewPane, OpensAtTheSizeOfTheFormOnTheScreen) {
    WalkToLabels();
    form->rbtnMasterForm->setChecked(true);
    form->edtDetailName->setText("TABLE2");
    Activate();
    Click(form->btnPreviewLabels);
    QSize picture = Shown().size();
    ASSERT_GT(picture.height(), 300);
    QSize shown = form->frmPreview->findChild<QScrollArea*>()->viewport()->size();
    QRect screen = form->screen()->availableGeometry();
    ASSERT_GT(screen.height(), picture.height() + 100) << "a screen too small for this test";
    EXPECT_GE(shown.width(), picture.width());
    EXPECT_GE(shown.height(), picture.height());
    EXPECT_TRUE(screen.contains(form->frmPreview->geometry()));
}

// In every layout the wizard's preview is the picture velkar-cli preview
// draws of the .DFM that Generate Form writes, pixel for pixel.
TEST_F(PreviewPane, IsThePictureTheCommandLineDrawsOfTheWrittenForm) {
    WalkToLabels();
    Next(); // Labels
    Click(form->btnPreviewFinish);
    for (QRadioButton* layout : {form->rbtnSideBySide, form->rbtnVert, form->rbtnInGrid}) {
        SCOPED_TRACE(layout->objectName().toStdString());
        layout->setChecked(true);
        QImage wizard = Shown().convertToFormat(QImage::Format_ARGB32);
        prompter.confirmAnswers = {true}; // overwrites the unit of the layout before
        Click(form->btnCreateForm);
        ASSERT_EQ(prompter.messages.back(), "OK!");
        QString picture = QString::fromStdString((dir.path() / "cli.png").string());
        QProcess cli;
        cli.start(
            VELKAR_CLI_PATH,
            {"preview", QString::fromStdString((dir.path() / "uCUSTOMER.DFM").string()), "-o", picture});
        ASSERT_TRUE(cli.waitForFinished(30000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        EXPECT_TRUE(QImage(picture).convertToFormat(QImage::Format_ARGB32) == wizard);
    }
}
