#include "GenerateForm.h"

#include <functional>
#include <optional>
#include <sstream>

#include "DataModuleFiles.h"
#include "DataModuleWriter.h"
#include "FieldLayout.h"
#include "FormConversion.h"
#include "FormTextError.h"
#include "FormTextInMemory.h"
#include "FormTextParser.h"
#include "GeneratorError.h"
#include "LazarusWriters.h"
#include "LineWriter.h"
#include "LinkFields.h"
#include "OutputFolderLock.h"
#include "OutputSet.h"
#include "Prompter.h"
#include "TypedNamesCheck.h"
#include "UnitSourceWriter.h"
#include "platform/AtomicFile.h"

namespace velkar {

namespace {

void ShowClosingMessage(Prompter& prompter, bool complete, const std::string& cause = {}) {
    if (complete)
        prompter.Message("OK!", PromptIcon::Information);
    else
        prompter.Message(cause.empty() ? "Any Errors!" : "Any Errors! " + cause, PromptIcon::Warning);
}

// The text that write gives, in memory.
std::string TextOf(const std::filesystem::path& file, const std::function<void(LineWriter&)>& write) {
    std::ostringstream text;
    LineWriter out(text, file);
    write(out);
    out.Flush();
    return std::move(text).str();
}

// A binary form file names its class in at most 239 characters: a longer
// name (a long table name gives a long form name) is refused before anything
// is written rather than after the unit.
void CheckClassNameLength(const char* field, const std::string& name) {
    if (name.size() + 1 > kMaxClassNameLength)
        throw GeneratorError(std::string(field) + ": '" + name + "' is too long: the class name T" + name +
                             " has more than the " + std::to_string(kMaxClassNameLength) +
                             " characters a binary form file holds");
}

// The set of a form text file and its binary form file, converted in memory:
// a text that does not convert ends the run before anything is written.
OutputSet DelphiSet(const OutputFiles& files, std::string unitText, std::string formText) {
    std::string binary;
    try {
        binary = FormTextToBinaryForm(formText);
    } catch (const FormTextError& e) {
        throw e.InFile(files.formText.string());
    }
    return {{files.unit, std::move(unitText)},
            {{files.formText, std::move(formText)}, {files.binaryForm, std::move(binary), true}}};
}

OutputSet DataModuleSet(const GenerationRequest& request, const OutputFiles& files, std::string text) {
    return DelphiSet(files, TextOf(files.unit, [&](LineWriter& out) { WriteDataModuleUnit(out, request); }),
                     std::move(text));
}

// Checks the names of sets, asks about the files there and writes them, the
// data module's (unit last) before the form's. Under the output folder's lock.
void WriteSets(const std::filesystem::path& folder, const OutputSet& form, const OutputSet* module,
               Prompter& prompter, GenerationResult& result) {
    CheckOutputSet(folder, form);
    if (module != nullptr)
        CheckOutputSet(folder, *module);
    if (!MayReplace(form, prompter) || (module != nullptr && !MayReplace(*module, prompter))) {
        result.declined = true;
        if (module != nullptr)
            result.module.state = DataModuleState::None; // it was not written
        return;
    }
    if (module != nullptr &&
        !WriteOutputSet(*module, UnitOrder::Last, result.written, result.conversionFailure)) {
        result.module.state = DataModuleState::None; // its unit was not written
        return;
    }
    result.complete = WriteOutputSet(form, UnitOrder::First, result.written, result.conversionFailure);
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
    const LayoutMeasures measures = MeasureFields(request, textWidth);
    if (request.FormKind == fkMasterDetail)
        CheckLinkFields(request.LinkFields);
    std::string formText = TextOf(result.files.formText, [&](LineWriter& out) {
        WriteLazarusFormText(out, request, names, measures, textWidth);
    });
    CheckTypedNames(request, formText);
    const OutputSet form{
        {result.files.unit,
         TextOf(result.files.unit, [&](LineWriter& out) { WriteLazarusUnit(out, request, names); })},
        {{result.files.formText, std::move(formText)}}};
    const OutputFolderLock lock(outputFolder);
    RemoveStaleTemporaryFiles(outputFolder);
    WriteSets(outputFolder, form, nullptr, prompter, result);
    ShowClosingMessage(prompter, result.complete);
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
    // Reads every Size first: a bad one ends the run before any file is touched.
    const LayoutMeasures measures = MeasureFields(request, textWidth);
    if (request.FormKind == fkMasterDetail)
        CheckLinkFields(request.LinkFields);
    // The form text is made before any file is written: its component names
    // are checked against the names typed for the run.
    std::string formText = GenerateFormText(request, names, measures, textWidth);
    std::string moduleText;
    if (request.UseDataModule)
        moduleText = TextOf(DataModuleFiles(outputFolder, request).formText,
                            [&](LineWriter& out) { WriteDataModuleText(out, request); });
    CheckTypedNames(request, formText, moduleText);
    CheckClassNameLength("Form Name", request.FormName);
    if (request.UseDataModule)
        CheckClassNameLength("Module Name", request.ModuleName);
    const OutputSet form = DelphiSet(
        result.files,
        TextOf(result.files.unit,
               [&](LineWriter& out) { WriteUnitSource(out, request, names, measures.UsesRxLookup); }),
        std::move(formText));
    std::optional<OutputSet> module;
    if (request.UseDataModule)
        module = DataModuleSet(request, DataModuleFiles(outputFolder, request), std::move(moduleText));

    const OutputFolderLock lock(outputFolder);
    RemoveStaleTemporaryFiles(outputFolder);
    if (request.UseDataModule)
        result.module = InspectDataModule(request, outputFolder);
    const bool writesModule = result.module.state == DataModuleState::Written;
    WriteSets(outputFolder, form, writesModule ? &*module : nullptr, prompter, result);
    ShowClosingMessage(prompter, result.complete, result.conversionFailure);
    return result;
}

} // namespace velkar
