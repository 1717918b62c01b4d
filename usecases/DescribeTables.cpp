#include "usecases/DescribeTables.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "DescriptionAdditions.h"
#include "DescriptionError.h"
#include "DescriptionList.h"
#include "DescriptionNames.h"
#include "EngineMessages.h"
#include "IniFile.h"
#include "LockedIniFile.h"
#include "NameTables.h"
#include "Prompter.h"
#include "SqlNames.h"
#include "Table.h"
#include "platform/Win1251.h"
#include "usecases/DescriptionEntries.h"
#include "usecases/Questions.h"

namespace velkar {

namespace {

// Whether an existing description may be overwritten: the user's answer.
using OverwriteCheck = std::function<bool(std::string_view name)>;

// A table as read from storage, ready to be written as a description.
struct ReadTable {
    std::string name; // the description name
    std::string databaseName;
    TableType type = ttDefault;
    FieldDescriptionList fields;
    IndexDefList indexes;
    std::vector<ForeignKey> foreignKeys{};
    bool overwriteConfirmed = false;     // the user said Yes to replacing its description
    std::vector<std::string> warnings{}; // what the description leaves out, said to the user
    unsigned textCodePage = 0;           // of a dBASE table's text: a form reads it in that
};

// Names from storage are checked before anything of the table is written.
// A foreign key is an aid to linking forms, not the table itself: one whose
// names a line cannot hold is left out with a warning.
void CheckDescribable(std::string_view table, ReadTable& t) {
    for (const auto& f : t.fields)
        CheckName(table, "field name", f.FieldName, NameRole::Field);
    for (const auto& index : t.indexes) {
        CheckName(table, "index name", index.Name, NameRole::Index);
        CheckName(table, "index", index.Source(), NameRole::Index);
    }
    std::erase_if(t.foreignKeys, [&](const ForeignKey& key) {
        bool fits = NameProblem(key.masterTable, NameRole::Table).empty();
        for (const std::string* name : {&key.fields, &key.masterTable, &key.masterFields})
            fits = fits && NameProblem(*name, NameRole::Index).empty();
        if (!fits)
            t.warnings.push_back("Table " + ShownName(table) + ": the foreign key on " +
                                 ShownName(key.fields) + " to " + ShownName(key.masterTable) +
                                 " names what a description line cannot hold; it is left out");
        return !fits;
    });
}

void WriteDescription(IniFile& ini, const ReadTable& t) {
    const std::string& name = t.name;
    ini.WriteString(name, "Type", TableTypeNames[t.type]);
    ini.WriteString(name, "Databasename", t.databaseName);
    // The code page describe read a dBASE table's text in, which its forms read and write it in.
    if (t.textCodePage != 0 || !ini.ReadString(name, TextCodePageKey).empty())
        ini.WriteString(name, TextCodePageKey, t.textCodePage ? std::to_string(t.textCodePage) : "");
    for (std::size_t n = 0; n < t.fields.size(); ++n)
        ini.WriteString(name, RunKey("Field", int(n)), DescribeFieldLine(t.fields[n], t.type));
    for (std::size_t n = 0; n < t.fields.size(); ++n)
        ini.WriteString(name, RunKey("Label", int(n)), t.fields[n].FieldName);
    for (std::size_t n = 0; n < t.indexes.size(); ++n)
        ini.WriteString(name, RunKey("Index", int(n)), DescribeIndexLine(t.indexes[n]));
    EndRun(ini, name, "Field", int(t.fields.size()));
    EndRun(ini, name, "Index", int(t.indexes.size()));
    std::vector<std::string> computed;
    for (const auto& f : t.fields)
        if (f.Computed)
            computed.push_back(ComputedLine(f.FieldName));
    WriteRun(ini, name, ComputedRun, computed);
    std::vector<std::string> foreignKeys;
    for (const auto& key : t.foreignKeys)
        foreignKeys.push_back(ForeignKeyText(key));
    WriteRun(ini, name, ForeignKeyRun, foreignKeys);
}

// Reads table tableName of databaseName, to be described under name; through
// driver when given (the one driver of a SQL database that Add All keeps for
// the whole run), else as a table of its own.
ReadTable ReadDescribable(const Session& session, std::string_view databaseName, std::string_view tableName,
                          std::string_view name, const TableDriver* driver = nullptr) {
    if (driver) {
        TableStructure s = driver->Read(SqlTableName(tableName));
        ReadTable t{std::string(name),   std::string(databaseName), TableTypeOfDescriptionName(name),
                    std::move(s.fields), std::move(s.indexes),      std::move(s.foreignKeys)};
        t.warnings = std::move(s.warnings);
        t.textCodePage = s.textCodePage;
        CheckDescribable(tableName, t);
        return t;
    }
    Table table(session);
    table.SetTableType(TableTypeOfDescriptionName(name));
    table.SetDatabaseName(databaseName);
    table.SetTableName(tableName);
    table.Open();
    table.UpdateIndexDefs();
    table.Close();
    ReadTable t{std::string(name), std::string(databaseName), table.GetTableType(),
                table.FieldDefs(), table.IndexDefs(),         table.ForeignKeys()};
    t.warnings = table.Warnings();
    t.textCodePage = table.TextCodePage();
    CheckDescribable(tableName, t);
    return t;
}

// Writes t into the description file as it is now (read under its lock).
// A description that another program wrote since the user was asked is
// replaced only after the question. False when left alone.
bool WriteInto(IniFile& ini, const ReadTable& t, const OverwriteCheck& mayOverwrite,
               ListedIndex* index = nullptr) {
    ListedNames listed = FindListed(ini, t.name, index);
    if (listed.found && !t.overwriteConfirmed && !mayOverwrite(t.name))
        return false;
    if (listed.found) {
        ClearDescription(ini, t.name);
    } else {
        ini.WriteString("Tables", RunKey("Name", listed.firstFree), t.name);
        if (index) {
            index->upper.insert(UpperCase1251(t.name));
            ++index->firstFree;
        }
    }
    WriteDescription(ini, t);
    return true;
}

// The steps of Describe before anything is written: the name checks, the
// overwrite question (asked on view, the file as last read) and the reading
// of the table. nullopt when the user said No or the name is empty.
std::optional<ReadTable> PrepareDescription(const Session& session, const IniFile& view,
                                            std::string_view databaseName, std::string_view tableName,
                                            std::string_view name, Prompter& prompter,
                                            const OverwriteCheck& mayOverwrite,
                                            const TableDriver* driver = nullptr,
                                            const ListedIndex* index = nullptr) {
    if (name.empty()) {
        prompter.Message(EmptyTableNameMessage);
        return std::nullopt;
    }
    CheckTableName(tableName, name);
    bool found = FindListed(view, name, index).found;
    if (found && !mayOverwrite(name))
        return std::nullopt;
    ReadTable t = ReadDescribable(session, databaseName, tableName, name, driver);
    t.overwriteConfirmed = found;
    return t;
}

// Writes the descriptions under the file's lock and returns the file as
// written, for the next questions. view is the file as last read with the
// same descriptions already written into it (in its open batch): when no
// program changed the file since, it is written as it is; otherwise the file
// is read again and the descriptions written into what it holds now.
IniFile WriteLocked(const std::filesystem::path& descriptionFile, const std::vector<ReadTable>& tables,
                    const OverwriteCheck& mayOverwrite, IniFile&& view) {
    DescriptionFileLock lock(descriptionFile);
    if (view.UnchangedOnDisk()) {
        view.CommitBatch();
        return std::move(view);
    }
    IniFile ini(descriptionFile);
    IniBatch batch(ini);
    for (const auto& t : tables)
        WriteInto(ini, t, mayOverwrite);
    batch.Commit();
    return ini;
}

} // namespace

TableType TableTypeOfDescriptionName(std::string_view name) {
    std::string upper = UpperCase1251(name);
    if (upper.find(".DBF") != std::string::npos)
        return ttDBase;
    if (upper.find(".DB") != std::string::npos)
        return ttParadox;
    if (upper.find(".TXT") != std::string::npos)
        return ttASCII;
    return ttDefault;
}

std::string DescribeFieldLine(const FieldDescription& field, TableType tableType) {
    // A dBASE number kept as text has a precision; a binary double has none and stays ftFloat.
    bool dbaseFloat = tableType == ttDBase && field.FieldType == ftFloat && field.FieldPrecision > 0;
    // A SQL table's NUMERIC(p,s) keeps its precision too: "PRICE",ftBCD,2,10,false.
    bool sqlNumeric = tableType == ttDefault && field.FieldType == ftBCD && field.FieldPrecision > 0;
    std::string typeName = dbaseFloat ? "ftBCD" : std::string(FieldTypeName(field.FieldType));
    std::string line =
        "\"" + field.FieldName + "\"," + typeName + "," + std::to_string(field.FieldSize) + ",";
    if (dbaseFloat || sqlNumeric)
        line += std::to_string(field.FieldPrecision) + ",";
    return line + std::string(BooleanNames[field.FieldRequired ? 1 : 0]);
}

std::string DescribeIndexLine(const IndexDef& index) {
    std::string line = "\"" + index.Name + "\", \"" + index.Source() + "\"";
    for (int option = ixPrimary; option <= ixExpression; ++option)
        if (index.Has(IndexOption(option)))
            line += ", " + std::string(IndexOptionNames[option]);
    return line;
}

bool DescribeTable(const Session& session, const std::filesystem::path& descriptionFile,
                   std::string_view databaseName, std::string_view tableName, std::string_view name,
                   Prompter& prompter) {
    OverwriteCheck ask = [&](std::string_view) {
        return prompter.Confirm(OverwriteDescriptionQuestion, PromptIcon::Warning);
    };
    IniFile view(descriptionFile);
    std::optional<ReadTable> t =
        PrepareDescription(session, view, databaseName, tableName, name, prompter, ask);
    if (!t)
        return false;
    for (const auto& warning : t->warnings)
        prompter.Message(warning, PromptIcon::Warning);
    // Under the lock the file is read again only when a program wrote it
    // since the question was asked on it.
    DescriptionFileLock lock(descriptionFile);
    IniFile ini = view.UnchangedOnDisk() ? std::move(view) : IniFile(descriptionFile);
    IniBatch batch(ini);
    bool written = WriteInto(ini, *t, ask);
    batch.Commit();
    return written;
}

std::vector<std::string> AddTableDescription(const Session& session,
                                             const std::filesystem::path& descriptionFile,
                                             std::string_view databaseName, std::string_view tableName,
                                             Prompter& prompter) {
    if (tableName.empty()) {
        prompter.Message(EmptyTableNameMessage);
        return LoadDescriptionList(descriptionFile);
    }
    DescribeTable(session, descriptionFile, databaseName, tableName,
                  DescriptionNameOf(tableName, session.SqlNames(databaseName).has_value()), prompter);
    return LoadDescriptionList(descriptionFile);
}

namespace {

// Add All's descriptions between two saves, and what it knows of the file.
class AddAllRun {
public:
    AddAllRun(const std::filesystem::path& descriptionFile, Prompter& prompter, AddAllResult& result,
              bool sqlDatabase)
        : file_(descriptionFile), prompter_(prompter), result_(result), view_(descriptionFile),
          sqlDatabase_(sqlDatabase) {
        view_.BeginBatch(); // the view is never written
    }

    // The question names its table, and Yes to All or No to All answers it
    // for the tables that follow.
    bool MayOverwrite(std::string_view name) {
        if (overwriteAll_)
            return *overwriteAll_;
        ConfirmAnswer answer =
            prompter_.ConfirmForAll(OverwriteDescriptionQuestion + "\n" + Utf8(name), PromptIcon::Warning);
        if (answer == ConfirmAnswer::YesToAll || answer == ConfirmAnswer::NoToAll)
            overwriteAll_ = answer == ConfirmAnswer::YesToAll;
        return answer == ConfirmAnswer::Yes || answer == ConfirmAnswer::YesToAll;
    }

    void Describe(const Session& session, std::string_view databaseName, const std::string& table) {
        std::string name = DescriptionNameOf(table, sqlDatabase_);
        try {
            // A SQL database is read through one driver, one connection, for the whole run.
            if (sqlDatabase_ && !driver_ && !name.empty())
                driver_ = session.Locate(databaseName, table, ttDefault).driver;
            if (auto t = PrepareDescription(session, view_, databaseName, table, name, prompter_,
                                            mayOverwrite_, driver_.get(), &Listed())) {
                // Said once at the end, not in a box per table.
                result_.warnings.insert(result_.warnings.end(), t->warnings.begin(), t->warnings.end());
                WriteInto(view_, *t, mayOverwrite_, &Listed()); // later questions see it as described
                pending_.push_back(std::move(*t));
                pendingTables_.push_back(table);
            } else if (!name.empty()) {
                result_.leftAlone.push_back(table);
            }
        } catch (const std::exception& e) {
            result_.failures.emplace_back(table, e.what());
        }
    }

    // Writes the pending descriptions in one locked read-change-write.
    void Save() {
        if (pending_.empty())
            return;
        try {
            view_ = WriteLocked(file_, pending_, mayOverwrite_, std::move(view_));
        } catch (const DescriptionError& e) {
            AddSaveFailure(e.what());
            view_ = IniFile(file_); // what failed to be written is not written later either
        }
        view_.BeginBatch();
        listed_.reset(); // the file may hold other writers' names now
        pending_.clear();
        pendingTables_.clear();
        viewIsCurrent_ = true;
    }

    // The description list after the run: from the file as the last save
    // left it, without reading it again; read anew when nothing was saved.
    std::vector<std::string> DescriptionList() const {
        return viewIsCurrent_ ? ReadDescriptionList(view_) : LoadDescriptionList(file_);
    }

private:
    ListedIndex& Listed() {
        if (!listed_)
            listed_.emplace(view_);
        return *listed_;
    }

    void AddSaveFailure(const std::string& message) {
        auto& failures = result_.saveFailures;
        if (failures.empty() || failures.back().message != message)
            failures.push_back({message, {}});
        auto& tables = failures.back().tables;
        tables.insert(tables.end(), pendingTables_.begin(), pendingTables_.end());
    }

    std::filesystem::path file_;
    Prompter& prompter_;
    AddAllResult& result_;
    IniFile view_;
    std::vector<ReadTable> pending_;
    std::vector<std::string> pendingTables_; // as listed
    std::optional<bool> overwriteAll_;       // the answer of Yes to All or No to All
    bool viewIsCurrent_ = false;             // view_ is the file as this run last saved or read it
    bool sqlDatabase_;                       // the tables keep their own spelling
    std::unique_ptr<TableDriver> driver_;    // of a SQL database, once it was reached
    std::optional<ListedIndex> listed_;      // view_'s [Tables] names
    OverwriteCheck mayOverwrite_ = [this](std::string_view name) { return MayOverwrite(name); };
};

} // namespace

AddAllResult AddAllTableDescriptions(const Session& session, const std::filesystem::path& descriptionFile,
                                     std::string_view databaseName,
                                     const std::vector<std::string>& tableNames, Prompter& prompter,
                                     const DescribeProgress& progress) {
    // Rewriting the whole description file after every table would make a
    // long run quadratic in the file's size; the descriptions are saved about
    // once a second instead, and at the end, cancelled or not. A large file
    // takes long to save: the saves are then spaced out to at most a twentieth
    // of the run, each still whole, so a killed run loses only what followed
    // the last one.
    using Clock = std::chrono::steady_clock;
    constexpr auto minimumInterval = std::chrono::seconds(1);
    constexpr int runPerSave = 20;
    AddAllResult result;
    AddAllRun run(descriptionFile, prompter, result, session.SqlNames(databaseName).has_value());
    auto lastSave = Clock::now();
    Clock::duration saveInterval = minimumInterval;
    const int total = int(tableNames.size());
    for (int done = 0; done < total; ++done) {
        run.Describe(session, databaseName, tableNames[done]);
        if (Clock::now() - lastSave >= saveInterval) {
            auto start = Clock::now();
            run.Save();
            lastSave = Clock::now();
            saveInterval = std::max<Clock::duration>(minimumInterval, (lastSave - start) * runPerSave);
        }
        if (progress && !progress(done + 1, total) && done + 1 < total) {
            result.cancelled = true;
            break;
        }
    }
    run.Save();
    result.descriptionList = run.DescriptionList();
    return result;
}

std::string CountedTables(const std::vector<std::string>& tables) {
    constexpr std::size_t maxNamed = 10; // a long list is left at its count
    std::string text = std::to_string(tables.size()) + (tables.size() == 1 ? " table" : " tables");
    if (tables.size() > maxNamed)
        return text;
    for (std::size_t i = 0; i < tables.size(); ++i)
        text += (i == 0 ? ": " : ", ") + ShownName(tables[i]);
    return text;
}

std::vector<std::string> AddAllProblemLines(const AddAllResult& result) {
    std::vector<std::string> lines;
    for (const auto& [table, message] : result.failures)
        lines.push_back(ShownName(table) + ": " + message);
    for (const auto& failure : result.saveFailures)
        lines.push_back(failure.message + "; not described: " + CountedTables(failure.tables));
    return lines;
}

} // namespace velkar
