#include "GenerateForm.h"

#include <sstream>

#include "ConvertFormText.h"
#include "DataModuleCheck.h"
#include "DataModuleWriter.h"
#include "FieldLayout.h"
#include "FormFiles.h"
#include "FormTextInMemory.h"
#include "GeneratorError.h"
#include "LazarusDbfFiles.h"
#include "LazarusWriters.h"
#include "LineWriter.h"
#include "LinkFields.h"
#include "Prompter.h"
#include "TypedNamesCheck.h"
#include "UnitSourceWriter.h"
#include "platform/AtomicFile.h"

namespace velkar {

namespace {

// Only an explicit Yes lets an existing unit be replaced; the form text and
// binary form files follow the unit without a question of their own.
bool MayWriteUnit(const std::filesystem::path& unit, Prompter& prompter) {
    if (!std::filesystem::exists(unit))
        return true;
    return prompter.Confirm("Overwrite file <" + std::filesystem::absolute(unit).string() + ">?");
}

void ShowClosingMessage(Prompter& prompter, bool complete, const std::string& cause = {}) {
    if (complete)
        prompter.Message("OK!", PromptIcon::Information);
    else
        prompter.Message(cause.empty() ? "Any Errors!" : "Any Errors! " + cause, PromptIcon::Warning);
}

// The module's form text in memory: its names are checked with the form's.
std::string DataModuleText(const GenerationRequest& request) {
    std::ostringstream text;
    LineWriter out(text, "data module text");
    WriteDataModuleText(out, request);
    return std::move(text).str();
}

// Reads an existing module's unit: the user's, so it is only checked.
DataModuleResult InspectDataModule(const GenerationRequest& request, const std::filesystem::path& folder) {
    DataModuleResult module;
    module.files = DataModuleFiles(folder, request);
    if (!std::filesystem::exists(module.files.unit)) {
        module.state = DataModuleState::Written;
        return module;
    }
    module.lacking = ComponentsMissingFromModule(ReadFormFile(module.files.unit), request.ModuleName,
                                                 DataModuleComponents(request));
    module.state = module.lacking.empty() ? DataModuleState::Used : DataModuleState::Lacking;
    return module;
}

// Writes the missing module; true when its binary form file was written.
bool WriteDataModule(const GenerationRequest& request, const std::string& text,
                     const DataModuleResult& module, std::string& failure) {
    WriteTextFile(module.files.unit, [&](LineWriter& out) { WriteDataModuleUnit(out, request); });
    WriteTextFile(module.files.formText, text);
    return ConvertFormText(module.files.formText, &failure);
}

// The Lazarus target: the unit and its UTF-8 form file, checked as the
// Delphi form is before anything is written; there is nothing to convert.
GenerationResult GenerateLazarusForm(const GenerationRequest& request,
                                     const std::filesystem::path& outputFolder, Prompter& prompter,
                                     const TextWidthFunction& textWidth) {
    if (request.UseDataModule)
        throw GeneratorError("The Lazarus target writes no data module: the form holds its own datasets "
                             "(generate it without a data module)");
    const GenerationNames names = DeriveNames(request);
    GenerationResult result;
    result.files = LazarusOutputFilesFor(outputFolder, names);
    RemoveStaleTemporaryFiles(outputFolder);
    const LayoutMeasures measures = MeasureFields(request, textWidth);
    if (request.FormKind == fkMasterDetail)
        CheckLinkFields(request.LinkFields);
    std::ostringstream text;
    LineWriter formOut(text, result.files.formText);
    WriteLazarusFormText(formOut, request, names, measures, textWidth);
    const std::string formText = std::move(text).str();
    CheckTypedNames(request, formText);
    if (!MayWriteUnit(result.files.unit, prompter)) {
        result.declined = true;
        ShowClosingMessage(prompter, false);
        return result;
    }
    WriteTextFile(result.files.unit, [&](LineWriter& out) { WriteLazarusUnit(out, request, names); });
    WriteTextFile(result.files.formText, formText);
    result.complete = true;
    for (const std::string& warning : LazarusDbfWarnings(request))
        prompter.Message(warning, PromptIcon::Warning);
    ShowClosingMessage(prompter, true);
    return result;
}

} // namespace

std::string DataModuleReport(const DataModuleResult& module) {
    const std::string unit = module.files.unit.string();
    if (module.state == DataModuleState::Used)
        return "The data module " + unit +
               " was there already and declares every component the form needs: it was used as it is";
    if (module.state != DataModuleState::Lacking)
        return {};
    std::string lacking;
    for (const ComponentDeclaration& c : module.lacking)
        lacking += (lacking.empty() ? "" : ", ") + c.name + ": " + c.className;
    return "Warning: the data module " + unit + " was there already and was left as it is; " +
           "it lacks components the form expects from it: " + lacking;
}

GenerationResult GenerateForm(const GenerationRequest& request, const std::filesystem::path& outputFolder,
                              Prompter& prompter, const TextWidthFunction& textWidth) {
    if (request.Target == OutputTarget::Lazarus)
        return GenerateLazarusForm(request, outputFolder, prompter, textWidth);
    const GenerationNames names = DeriveNames(request);
    GenerationResult result;
    result.files = OutputFilesFor(outputFolder, names);
    RemoveStaleTemporaryFiles(outputFolder);
    // Reads every Size first: a bad one ends the run before any file is touched.
    const LayoutMeasures measures = MeasureFields(request, textWidth);
    if (request.FormKind == fkMasterDetail)
        CheckLinkFields(request.LinkFields);
    // The form text is made before any file is written: its component names
    // are checked against the names typed for the run.
    const std::string formText = GenerateFormText(request, names, measures, textWidth);
    const std::string moduleText = request.UseDataModule ? DataModuleText(request) : std::string();
    CheckTypedNames(request, formText, moduleText);
    DataModuleResult module =
        request.UseDataModule ? InspectDataModule(request, outputFolder) : DataModuleResult{};

    if (!MayWriteUnit(result.files.unit, prompter)) {
        result.declined = true;
        ShowClosingMessage(prompter, false);
        return result;
    }
    WriteTextFile(result.files.unit,
                  [&](LineWriter& out) { WriteUnitSource(out, request, names, measures.UsesRxLookup); });
    WriteTextFile(result.files.formText, formText);
    result.complete = ConvertFormText(result.files.formText, &result.conversionFailure);
    if (module.state == DataModuleState::Written) {
        if (result.complete)
            result.complete = WriteDataModule(request, moduleText, module, result.conversionFailure);
        else
            module.state = DataModuleState::None; // the form failed first: the module was not written
    }
    result.module = std::move(module);
    ShowClosingMessage(prompter, result.complete, result.conversionFailure);
    return result;
}

} // namespace velkar
