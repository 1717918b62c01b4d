// Page flow: Next and Back, with the checks and preparations of each page.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWidget>

#include "CoreText.h"
#include "DescriptionError.h"
#include "FieldGrid.h"
#include "FieldListLoader.h"
#include "FieldListSaver.h"
#include "FieldRowEditing.h"
#include "FileNameEdit.h"
#include "uVelkar.h"
#include "usecases/FormRequest.h"
#include "usecases/Questions.h"

namespace {

constexpr const char* kGoOnWithoutSaving =
    "Go on without saving the field list ?\nThe form is then generated from the grid as it stands.";

enum Page : int { pgOptions = 0, pgIniFile, pgDescription, pgTables, pgFields, pgLabels, pgFinish };

void CopyItems(const QListWidget* from, QComboBox* to) {
    // The box keeps its text while its items are replaced.
    QString text = to->currentText();
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->item(i)->text());
    to->setCurrentIndex(-1);
    to->setEditText(text);
}

} // namespace

void TForm1::ShowPage(int index) {
    // Hiding the old page would hand its focus to the next control in the
    // chain (on the Fields page "Add Field", which Enter would then press):
    // a page opened from a control of the page before starts on its own
    // first control instead. A focused bar button keeps the focus.
    QWidget* focus = focusWidget();
    bool focusOnPage = focus == nullptr || Notebook1->currentWidget()->isAncestorOf(focus);
    Notebook1->setCurrentIndex(index);
    if (focusOnPage)
        PageFocus(index)->setFocus(Qt::OtherFocusReason);
}

QWidget* TForm1::PageFocus(int index) const {
    auto checked = [](std::initializer_list<QRadioButton*> radios) -> QWidget* {
        for (QRadioButton* radio : radios)
            if (radio->isChecked())
                return radio;
        return *radios.begin();
    };
    switch (index) {
    case pgOptions:
        return checked({rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery, rbtnUseIBXdataset});
    case pgIniFile:
        return edtINIfile;
    case pgDescription:
        return cbxAliasTables;
    case pgTables:
        return cbxTableName;
    case pgFields:
        return fieldGrid_->StartingControl();
    case pgLabels:
        return checked({rbtnSideBySide, rbtnVert, rbtnInGrid});
    default:
        return edtFormName;
    }
}

void TForm1::btnNextClick() {
    int page = Notebook1->currentIndex();
    bool stop = false;
    LeavePage(page, stop);
    if (stop)
        return;
    if (page < pgFinish)
        ShowPage(page + 1);
    btnPrev->setEnabled(true);
    if (Notebook1->currentIndex() == pgFinish)
        btnNext->setEnabled(false);
}

void TForm1::btnPrevClick() {
    int page = Notebook1->currentIndex();
    if (page > pgOptions)
        ShowPage(page - 1);
    if (Notebook1->currentIndex() == pgOptions)
        btnPrev->setEnabled(false);
    btnNext->setEnabled(true);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape reach the window when the focused control has no use
    // for them (a cell being edited and the grid's in-place lists take their own).
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) {
        close(); // asks as the Close button does
        return;
    }
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter)
        return QWidget::keyPressEvent(event);
    // A focused button is pressed by Enter, as on every desktop; else the
    // page's default action: Next, and on the Finish page "Generate Form".
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button == nullptr)
        button = Notebook1->currentIndex() == pgFinish ? btnCreateForm : btnNext;
    if (button->isEnabled())
        button->click();
}

void TForm1::LeavePage(int index, bool& stop) {
    auto refuse = [&](const std::string& message) {
        prompter().Message(message);
        stop = true;
    };
    switch (index) {
    case pgIniFile:
        if (edtINIfile->text().isEmpty())
            refuse("INI file Name is Empty");
        break;
    case pgDescription:
        for (QComboBox* box : {cbxTableName, cbxDetailName, cbxLookupName})
            CopyItems(cbxINITableNames, box);
        break;
    case pgTables:
        if (cbxTableName->currentText().isEmpty())
            return refuse(velkar::MainTableEmptyMessage);
        LoadFieldList();
        edtDetailName->setText(rbtnMasterForm->isChecked() ? cbxDetailName->currentText() : QString());
        if (rbtnMasterForm->isChecked() && edtDetailName->text().isEmpty())
            return refuse(velkar::DetailTableEmptyMessage);
        edtLookupName->setText(cbxLookupFields->isChecked() ? cbxLookupName->currentText() : QString());
        if (cbxLookupFields->isChecked() && edtLookupName->text().isEmpty())
            return refuse(velkar::LookupTableEmptyMessage);
        break;
    case pgFields: {
        if (!SaveFieldListOrGoOnWithout())
            return void(stop = true);
        QString table = cbxTableName->currentText();
        velkar::ProposedFormNames proposed = velkar::ProposeFormNames(ToCore(table));
        edtTableName->setText(table);
        edtFormName->setText(FromCore(proposed.form));
        edtDatasourceName->setText(FromCore(proposed.datasource));
        break;
    }
    default:
        break;
    }
}

void TForm1::LoadFieldList() {
    GridSource source{DescriptionFilePath, ToCore(cbxTableName->currentText()), rbtnEditForm->isChecked()};
    velkar::LoadedFieldList loaded = velkar::LoadFieldList(source.file, source.table, source.editForm);
    // Coming back to the same table: the grid holds what the user did to it
    // (the Check column is kept nowhere else). It is kept while the
    // description is as it was loaded; a description changed meanwhile is
    // loaded anew, keeping the fields the user left off the form.
    bool sameTable = source == gridSource_;
    if (!sameTable || loaded.rows != gridLoadedRows_) {
        velkar::FieldRows rows = loaded.rows;
        if (sameTable)
            velkar::KeepLeftOff(fieldGrid_->Rows(), rows);
        fieldGrid_->SetRows(rows);
    }
    gridSource_ = std::move(source);
    gridLoadedRows_ = std::move(loaded.rows);
    edtAliasName->setText(FromCore(loaded.databaseName));
}

void TForm1::SaveFieldList() {
    std::string table = ToCore(cbxTableName->currentText());
    velkar::SaveFieldList(DescriptionFilePath, table, fieldGrid_->Rows(), &prompter());
    fieldGrid_->MarkSaved();
    // What the file now holds is what a load would give.
    if (gridSource_.file == DescriptionFilePath && gridSource_.table == table)
        gridLoadedRows_ = velkar::LoadFieldList(DescriptionFilePath, table, gridSource_.editForm).rows;
}

bool TForm1::SaveFieldListOrGoOnWithout() {
    try {
        SaveFieldList();
        return true;
    } catch (const velkar::DescriptionError& e) {
        // Generating needs no write to the description file: a file that
        // cannot be written (read-only, or its folder gone) need not stop the
        // form. Other refusals (a name the file cannot hold) still stop here.
        if (e.kind() != velkar::DescriptionError::Kind::CannotWrite)
            throw;
        return prompter().Confirm(std::string(e.what()) + "\n" + kGoOnWithoutSaving,
                                  velkar::PromptIcon::Warning);
    }
}
