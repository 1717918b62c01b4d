#include "GenerateForm.h"

#include "AtomicFile.h"
#include "ConvertFormText.h"
#include "FieldLayout.h"
#include "FormTextInMemory.h"
#include "LineWriter.h"
#include "LinkFields.h"
#include "Prompter.h"
#include "TypedNamesCheck.h"
#include "UnitSourceWriter.h"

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

} // namespace

GenerationResult GenerateForm(const GenerationRequest& request, const std::filesystem::path& outputFolder,
                              Prompter& prompter, const TextWidthFunction& textWidth) {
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
    CheckTypedNames(request, formText);

    if (!MayWriteUnit(result.files.unit, prompter)) {
        result.declined = true;
        ShowClosingMessage(prompter, false);
        return result;
    }
    WriteTextFile(result.files.unit,
                  [&](LineWriter& out) { WriteUnitSource(out, request, names, measures.UsesRxLookup); });
    WriteTextFile(result.files.formText, formText);
    result.complete = ConvertFormText(result.files.formText, &result.conversionFailure);
    ShowClosingMessage(prompter, result.complete, result.conversionFailure);
    return result;
}

} // namespace velkar
