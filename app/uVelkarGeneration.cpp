// Generation: the Finish page's "Generate Form".
#include <QLineEdit>
#include <QRadioButton>

#include "CoreText.h"
#include "DatasetKinds.h"
#include "EngineSession.h"
#include "FieldGrid.h"
#include "GenerateForm.h"
#include "LinkFields.h"
#include "uVelkar.h"

velkar::GenerationRequest TForm1::ReadGenerationRequest() const {
    velkar::GenerationRequest request;
    // The first checked radio button in the order of the table of dataset
    // kinds counts; none checked is the table kind.
    for (const velkar::DatasetKindTraits& kind : velkar::DatasetKindTable) {
        const auto* radio = findChild<QRadioButton*>(QString::fromLatin1(kind.radioName));
        if (radio != nullptr && radio->isChecked()) {
            request.DatasetKind = kind.kind;
            break;
        }
    }
    request.FormKind = rbtnMasterForm->isChecked() ? velkar::fkMasterDetail
                       : rbtnEditForm->isChecked() ? velkar::fkRecordEdit
                                                   : velkar::fkSimple;
    request.FieldLayout = rbtnSideBySide->isChecked() ? velkar::flHorizontal
                          : rbtnInGrid->isChecked()   ? velkar::flGrid
                                                      : velkar::flVertical;
    request.UseDataModule = rbtnDataModule->isChecked();
    request.FormName = ToCore(edtFormName->text());
    request.MainTableName = ToCore(edtTableName->text());
    request.DatasourceName = ToCore(edtDatasourceName->text());
    request.DetailTableName = ToCore(edtDetailName->text());
    request.LookupTableName = ToCore(edtLookupName->text());
    request.AliasName = ToCore(edtAliasName->text());
    // Only the alias's driver is read: how its storage takes unquoted names.
    const velkar::EngineSession session(programDirectory_ / "aliases.ini");
    request.SqlNames = session.SqlNames(request.AliasName).value_or(velkar::UnquotedNames::Upper);
    // A Lazarus form connects by itself: where the tables are (nothing is opened).
    if (rbtnLazarus->isChecked()) {
        request.Target = velkar::OutputTarget::Lazarus;
        request.Storage = session.Storage(request.AliasName);
        request.KeyFields =
            velkar::PrimaryKeyFieldsOf(velkar::IniFile(DescriptionFilePath), ToCore(edtTableName->text()));
    }
    request.ModuleName = ToCore(edtModuleName->text());
    request.FieldRows = fieldGrid_->Rows();
    if (request.FormKind == velkar::fkMasterDetail)
        request.LinkFields = velkar::ParseLinkFields(ToCore(edtLinkFields->text()));
    if (!request.LookupTableName.empty()) {
        velkar::LookupFields lookup = velkar::LookupFieldsOf(DescriptionFilePath, request.LookupTableName);
        request.LookupKeyField = lookup.key;
        request.LookupDisplayField = lookup.display;
    }
    return request;
}

void TForm1::btnCreateFormClick() {
    if (edtTableName->text().isEmpty()) {
        prompter().Message("Table Name is empty");
        return;
    }
    ShowWrittenFiles(nullptr);
    const std::filesystem::path folder = OutputFolder();
    const velkar::GenerationRequest request = ReadGenerationRequest();
    // A link to a field that a described table lacks is refused here, before
    // anything is written; an undescribed table is only named.
    const std::string linkWarning =
        velkar::CheckLinkFieldsDescribed(velkar::IniFile(DescriptionFilePath), request.LinkFields,
                                         request.MainTableName, request.DetailTableName);
    if (!linkWarning.empty())
        prompter().Message(linkWarning, velkar::PromptIcon::Warning);
    velkar::GenerationResult result = velkar::GenerateForm(request, folder, prompter());
    // Also after the user declined to overwrite: the wizard may now close
    // without its question.
    FormGenerated = true;
    SaveChoices();
    if (result.complete)
        ShowWrittenFiles(&result.files, &result.module);
}
