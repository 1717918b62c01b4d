#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "AliasFile.h"
#include "Commands.h"
#include "DatasetKinds.h"
#include "DescriptionFileChecks.h"
#include "FieldListLoader.h"
#include "GenerateForm.h"
#include "LinkFields.h"
#include "ProgramDirectory.h"
#include "Prompter.h"
#include "TerminalText.h"
#include "platform/Win1251.h"
#include "usecases/FormRequest.h"
#include "usecases/Questions.h"

namespace velkar::cli {

namespace {

template <typename T> struct Choice {
    std::string_view word;
    T value;
};

// The --dataset words of the table of dataset kinds, in its order.
constexpr auto DatasetChoices = [] {
    std::array<Choice<DatasetKind>, DatasetKindTable.size()> choices{};
    for (std::size_t i = 0; i < choices.size(); ++i)
        choices[i] = {DatasetKindTable[i].word, DatasetKindTable[i].kind};
    return choices;
}();
constexpr std::array<Choice<OutputTarget>, 2> TargetChoices = {
    {{"delphi", OutputTarget::Delphi}, {"lazarus", OutputTarget::Lazarus}}};
constexpr std::array<Choice<FormKind>, 3> FormKindChoices = {
    {{"simple", fkSimple}, {"master", fkMasterDetail}, {"edit", fkRecordEdit}}};
constexpr std::array<Choice<FieldLayout>, 3> LayoutChoices = {
    {{"horizontal", flHorizontal}, {"vertical", flVertical}, {"grid", flGrid}}};

// The value of --option among its words; fallback when the option is absent.
template <typename T, std::size_t N>
T TakeChoice(std::vector<std::string>& args, const std::string& option,
             const std::array<Choice<T>, N>& choices, T fallback) {
    std::string word;
    if (!TakeOption(args, option, word))
        return fallback;
    std::string words;
    for (const auto& c : choices) {
        if (c.word == word)
            return c.value;
        words += (words.empty() ? "" : "|") + std::string(c.word);
    }
    throw UsageError(option + " takes " + words + ", not '" + word + "'");
}

// Answers the overwrite question from --force and shows every text on
// standard error; the command line never waits for an answer.
class GeneratePrompter : public Prompter {
public:
    GeneratePrompter(std::ostream& err, bool force) : err_(err), force_(force) {}
    void Message(const std::string& text, PromptIcon) override { err_ << text << '\n'; }
    bool Confirm(const std::string& text, PromptIcon) override {
        err_ << text << (force_ ? " Yes (--force)" : " No (give --force to overwrite)") << '\n';
        return force_;
    }
    std::optional<std::string> InputText(const std::string&, const std::string&,
                                         const std::string& proposed) override {
        return proposed;
    }

private:
    std::ostream& err_;
    bool force_;
};

struct GenerateOptions {
    FormChoices choices;
    std::string table; // UTF-8, as given
    bool hasDetail = false;
    bool hasLookup = false;
    bool hasAlias = false;
    std::filesystem::path outputFolder;
    bool force = false;
    bool hasLink = false; // --link given: these link fields, not the proposal
    bool noLink = false;
    std::string link; // Windows-1251
};

// Takes a text option given in UTF-8 and stores it in Windows-1251.
bool TakeText(std::vector<std::string>& args, const std::string& option, std::string& target) {
    std::string value;
    if (!TakeOption(args, option, value))
        return false;
    target = Utf8ToWin1251(value);
    return true;
}

GenerateOptions ParseOptions(std::vector<std::string>& args) {
    GenerateOptions o;
    FormChoices& c = o.choices;
    c.target = TakeChoice(args, "--target", TargetChoices, OutputTarget::Delphi);
    c.datasetKind = TakeChoice(args, "--dataset", DatasetChoices, dkTable);
    c.formKind = TakeChoice(args, "--form", FormKindChoices, fkSimple);
    c.fieldLayout = TakeChoice(args, "--layout", LayoutChoices, flVertical);
    o.hasDetail = TakeText(args, "--detail", c.detailTable);
    o.hasLookup = TakeText(args, "--lookup", c.lookupTable);
    c.useDataModule = TakeText(args, "--module", c.moduleName);
    TakeText(args, "--form-name", c.formName);
    TakeText(args, "--datasource", c.datasourceName);
    o.hasAlias = TakeText(args, "--alias", c.aliasName);
    std::string out;
    o.outputFolder = TakeOption(args, "--out", out) ? std::filesystem::path(out) : DataDirectory();
    o.force = TakeFlag(args, "--force");
    o.hasLink = TakeText(args, "--link", o.link);
    o.noLink = TakeFlag(args, "--no-link");
    RejectUnknownOptions(args);
    if (args.size() != 1)
        throw UsageError("generate needs exactly one TABLE");
    if (o.hasDetail && c.formKind != fkMasterDetail)
        throw UsageError("--detail goes with --form master");
    if ((o.hasLink || o.noLink) && c.formKind != fkMasterDetail)
        throw UsageError("--link and --no-link go with --form master");
    if (o.hasLink && o.noLink)
        throw UsageError("give --link or --no-link, not both");
    o.table = args[0];
    return o;
}

// Names given on the command line are checked before anything is generated,
// so a wrong one is reported as itself, not as a parse error in the form text.
void CheckIdentifiers(const FormChoices& c) {
    if (c.useDataModule && c.moduleName.empty())
        throw UsageError("--module needs a name");
    const std::pair<const char*, const std::string*> given[] = {
        {"--form-name", &c.formName}, {"--module", &c.moduleName}, {"--datasource", &c.datasourceName}};
    for (const auto& [option, value] : given)
        if (!value->empty() && !IsIdentifier(*value))
            throw UsageError(std::string(option) + " '" + EscapedForTerminal(Win1251ToUtf8(*value)) +
                             "' is not an identifier: a letter or _ followed by letters, digits and _");
}

// The checks of leaving the Tables page; empty when the names are fine.
std::string CheckTableNames(const GenerateOptions& o) {
    if (o.table.empty())
        return MainTableEmptyMessage;
    if (o.choices.formKind == fkMasterDetail && o.choices.detailTable.empty())
        return DetailTableEmptyMessage;
    if (o.hasLookup && o.choices.lookupTable.empty())
        return LookupTableEmptyMessage;
    return "";
}

// The request, with the rest filled in as the wizard would on leaving the
// Tables and Fields pages: the field rows and database name from the
// description, and the proposed form and data source names where none was
// given. linkWarning receives what CheckLinkFieldsDescribed says.
GenerationRequest CompleteRequest(GenerateOptions& o, const std::filesystem::path& iniFile,
                                  std::string& linkWarning) {
    FormChoices& c = o.choices;
    c.mainTable = Utf8ToWin1251(o.table);
    // The description file is read once for everything the request takes from it.
    const IniFile descriptions = RequireDescription(iniFile, c.mainTable);
    LoadedFieldList loaded = LoadFieldList(descriptions, c.mainTable, c.formKind == fkRecordEdit);
    if (loaded.rows.empty())
        throw std::runtime_error("The description of " + EscapedForTerminal(o.table) + " in " +
                                 iniFile.string() + " has no fields: there is no form to generate");
    c.fieldRows = std::move(loaded.rows);
    if (!o.hasAlias)
        c.aliasName = loaded.databaseName;
    ProposedFormNames proposed = ProposeFormNames(c.mainTable);
    if (c.formName.empty())
        c.formName = proposed.form;
    if (c.datasourceName.empty())
        c.datasourceName = proposed.datasource;
    if (o.hasLink)
        c.linkFields = ParseLinkFields(o.link);
    else if (o.noLink)
        c.linkFields = LinkFields{};
    const AliasLookups alias{
        [](const std::string& name) { return AliasSqlNames(AliasFile(DefaultAliasFile()), name); },
        // A Lazarus form connects to the tables itself: where they are is
        // looked up now (nothing is opened).
        [](const std::string& name) { return LinkedStorage(name); }};
    GenerationRequest request = BuildGenerationRequest(std::move(c), descriptions, alias);
    linkWarning = CheckLinkFieldsDescribed(descriptions, request.LinkFields, request.MainTableName,
                                           request.DetailTableName);
    return request;
}

// The paths of the files written, the form's before the data module's.
void PrintWrittenFiles(std::ostream& out, const GenerationResult& result) {
    const OutputFiles& form = result.files;
    const OutputFiles& module = result.module.files;
    for (const auto* file :
         {&form.unit, &form.formText, &form.binaryForm, &module.unit, &module.formText, &module.binaryForm})
        if (std::find(result.written.begin(), result.written.end(), *file) != result.written.end())
            out << file->string() << '\n';
}

} // namespace

int RunGenerate(CliContext& ctx) {
    GenerateOptions o = ParseOptions(ctx.args);
    CheckIdentifiers(o.choices);
    if (std::string problem = CheckTableNames(o); !problem.empty()) {
        ctx.err << "velkar-cli generate: " << problem << '\n';
        return 1;
    }
    std::string linkWarning;
    const GenerationRequest request = CompleteRequest(o, ctx.iniFile, linkWarning);
    if (!linkWarning.empty())
        ctx.err << "velkar-cli generate: " << linkWarning << '\n';

    GeneratePrompter prompter(ctx.err, o.force);
    GenerationResult result = GenerateForm(request, o.outputFolder, prompter);
    PrintWrittenFiles(ctx.out, result);
    if (!result.complete)
        return 1;
    // A module that lacks components is the user's and stays as it is; the
    // form was written, but the two do not build until they are added.
    if (std::string report = DataModuleReport(result.module); !report.empty())
        ctx.err << "velkar-cli generate: " << report << '\n';
    return result.module.state == DataModuleState::Lacking ? 1 : 0;
}

} // namespace velkar::cli
