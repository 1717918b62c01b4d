// Option handlers: the controls that switch their dependants on and off,
// and the description file edit.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CoreText.h"
#include "FileNameEdit.h"
#include "LinkFields.h"
#include "uVelkar.h"

void TForm1::edtINIfileChange() {
    DescriptionFilePath = PathFromText(edtINIfile->text());
    btnNext->setEnabled(!DescriptionFilePath.empty());
    // Read again at every keystroke: a path that names no file yet simply
    // gives a list without table names.
    LoadDescriptionList();
}

void TForm1::edtINIfileDblClick() {
    DescriptionFilePath = PathFromText(edtINIfile->text());
    LoadDescriptionList();
}

void TForm1::rbtnUseQueryClick() {
    // The dataset kind changes no other control; the generator reads the
    // checked radio button.
}

void TForm1::rbtnMasterFormClick() {
    bool master = rbtnMasterForm->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbxDetailName, edtDetailName, lblDetailName, lblDetailName2})
        w->setEnabled(master);
    for (QWidget* w : std::initializer_list<QWidget*>{lblLinkFields, edtLinkFields}) {
        w->setEnabled(master);
        w->setVisible(master);
    }
}

void TForm1::cbxDetailNameChange() {
    // Proposes the link by the master's primary index; the user may change
    // or clear it.
    velkar::LinkFields links = velkar::ProposeLinkFields(
        DescriptionFilePath, ToCore(cbxTableName->currentText()), ToCore(cbxDetailName->currentText()));
    edtLinkFields->setText(FromCore(velkar::FormatLinkFields(links)));
}

void TForm1::cbxLookupFieldsClick() {
    bool lookup = cbxLookupFields->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbxLookupName, edtLookupName, lblLookupName,
                                                      lblLookupName2, lblLookupKey, edtLookupKey})
        w->setEnabled(lookup);
}

void TForm1::rbtnVertClick() {
    QLabel* visible = rbtnSideBySide->isChecked() ? ImgTopLabels
                      : rbtnVert->isChecked()     ? ImgLeftLabels
                                                  : ImgGrigLabels;
    for (QLabel* picture : {ImgTopLabels, ImgLeftLabels, ImgGrigLabels})
        picture->setVisible(picture == visible);
}

void TForm1::rbtnDataModuleClick() {
    bool module = rbtnDataModule->isChecked();
    edtModuleName->setEnabled(module);
    lblModuleName->setEnabled(module);
}
