// Generation: the Finish page's "Generate Form".
#include <QLineEdit>
#include <QRadioButton>

#include "CoreText.h"
#include "EngineSession.h"
#include "GenerateForm.h"
#include "LinkFields.h"
#include "uVelkar.h"

velkar::GenerationRequest TForm1::ReadGenerationRequest() const {
    velkar::GenerationRequest request;
    // The first checked radio button counts; none checked is the table kind.
    const QRadioButton* kinds[] = {rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery,
                                   rbtnUseIBXdataset};
    for (int k = 0; k < 5; ++k) {
        if (kinds[k]->isChecked()) {
            request.DatasetKind = velkar::DatasetKind(k);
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
    request.SqlNames = velkar::EngineSession(programDirectory_ / "aliases.ini")
                           .SqlNames(request.AliasName)
                           .value_or(velkar::UnquotedNames::Upper);
    request.ModuleName = ToCore(edtModuleName->text());
    request.FieldRows = GridRows();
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
    velkar::GenerationResult result =
        velkar::GenerateForm(ReadGenerationRequest(), programDirectory_, prompter());
    // Also after the user declined to overwrite: the wizard may now close
    // without its question.
    FormGenerated = true;
    if (result.complete)
        ShowWrittenFiles(&result.files);
}
