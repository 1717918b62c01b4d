// Generation: the Finish page's "Generate Form".
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "CoreText.h"
#include "DatasetKinds.h"
#include "EngineSession.h"
#include "FieldGrid.h"
#include "GenerateForm.h"
#include "IniFile.h"
#include "LinkFields.h"
#include "uVelkar.h"
#include "usecases/FormRequest.h"
#include "usecases/Questions.h"

velkar::GenerationRequest TForm1::ReadGenerationRequest() const {
    velkar::FormChoices choices;
    // The first checked radio button in the order of the table of dataset
    // kinds counts; none checked is the table kind.
    for (const velkar::DatasetKindTraits& kind : velkar::DatasetKindTable) {
        const auto* radio = findChild<QRadioButton*>(QString::fromLatin1(kind.radioName));
        if (radio != nullptr && radio->isChecked()) {
            choices.datasetKind = kind.kind;
            break;
        }
    }
    choices.formKind = rbtnMasterForm->isChecked() ? velkar::fkMasterDetail
                       : rbtnEditForm->isChecked() ? velkar::fkRecordEdit
                                                   : velkar::fkSimple;
    choices.fieldLayout = rbtnSideBySide->isChecked() ? velkar::flHorizontal
                          : rbtnInGrid->isChecked()   ? velkar::flGrid
                                                      : velkar::flVertical;
    choices.target = rbtnLazarus->isChecked() ? velkar::OutputTarget::Lazarus : velkar::OutputTarget::Delphi;
    choices.useDataModule = rbtnDataModule->isChecked();
    choices.formName = ToCore(edtFormName->text());
    choices.mainTable = ToCore(edtTableName->text());
    choices.datasourceName = ToCore(edtDatasourceName->text());
    choices.detailTable = ToCore(edtDetailName->text());
    choices.lookupTable = ToCore(edtLookupName->text());
    choices.aliasName = ToCore(edtAliasName->text());
    choices.moduleName = ToCore(edtModuleName->text());
    if (choices.formKind == velkar::fkMasterDetail)
        choices.linkFields = velkar::ParseLinkFields(ToCore(edtLinkFields->text()));
    choices.fieldRows = fieldGrid_->Rows();
    // Only the alias's driver is read: how its storage takes unquoted names,
    // and for Lazarus where the tables are (nothing is opened).
    const velkar::EngineSession session(AliasFilePath());
    const velkar::AliasLookups alias{[&](const std::string& name) { return session.SqlNames(name); },
                                     [&](const std::string& name) { return session.Storage(name); }};
    std::optional<velkar::IniFile> descriptions;
    auto openDescriptions = [&]() -> const velkar::IniFile& {
        if (!descriptions)
            descriptions.emplace(DescriptionFilePath);
        return *descriptions;
    };
    return velkar::BuildGenerationRequest(std::move(choices), openDescriptions, alias);
}

void TForm1::btnCreateFormClick() {
    if (edtTableName->text().isEmpty()) {
        prompter().Message(velkar::EmptyTableNameMessage);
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
