// A table name that would lead out of its database is refused by every
// operation (create, describe, tables), in a folder and through an alias,
// and nothing is written outside the folder.
#include <gtest/gtest.h>

#include <map>

#include <functional>

#include "DbTestSupport.h"
#include "DbaseDriver.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "IniFile.h"
#include "NameTables.h"
#include "SqliteDriver.h"
#include "TestSupport.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

const std::string Refusal = ": a table name cannot lead out of its database: it may hold no path separator "
                            "(/ or \\) and be neither \".\" nor \"..\"";

class TableNameTest : public ::testing::TestWithParam<const char*> {
protected:
    TempDir top;
    fs::path folder = top / "db";
    fs::path ini = top / "velkar.ini";
    EngineSession session{top / "aliases.ini"};
    ScriptedPrompter prompter;

    void SetUp() override {
        fs::create_directory(folder);
        WriteBytes(top / "aliases.ini", CrlfLines({"[FILES]", "Driver=STANDARD", "Path=db", "[LITE]",
                                                   "Driver=SQLITE", "Database=lite.sqlite"}));
        // A table outside the folder that a bad name would reach.
        WriteBytes(top / "ESCAPE.DB", "not a table of db");
    }
    // The outside world is as it was: only the test's own files are there.
    void ExpectNothingOutside() {
        EXPECT_EQ(ReadBytes(top / "ESCAPE.DB"), "not a table of db");
        EXPECT_TRUE(FilesIn(folder).empty());
    }
};

const char* const BadNames[] = {"../ESCAPE.DB", "..\\ESCAPE.DB", "sub/T.DB", "/tmp/ESCAPE.DB", "..", "."};

// Each database: the working folder's stand-in (a folder name), a folder alias, a SQLite alias.
std::vector<std::string> Databases(const fs::path& folder) {
    return {folder.string(), "FILES", "LITE"};
}

TEST_P(TableNameTest, CreateRefusesItAndWritesNothing) {
    std::string name = GetParam();
    WriteBytes(ini,
               CrlfLines({"[Tables]", "Name1=" + name, "[" + name + "]", "Field0=\"ID\",ftInteger,0,false"}));
    prompter.confirmAnswers = {true, true, true, true};
    for (const auto& database : Databases(folder)) {
        SCOPED_TRACE(database);
        EXPECT_EQ(EngineErrorOf([&] { CreateTableFromDescription(session, ini, name, database, prompter); }),
                  "Table " + name + Refusal);
    }
    EXPECT_TRUE(prompter.messages.empty());
    ExpectNothingOutside();
}

TEST_P(TableNameTest, DescribeRefusesIt) {
    std::string name = GetParam();
    for (const auto& database : Databases(folder)) {
        SCOPED_TRACE(database);
        AddAllResult result = AddAllTableDescriptions(session, ini, database, {name}, prompter);
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_EQ(result.failures[0].second, "Table " + name + Refusal);
    }
    EXPECT_FALSE(fs::exists(ini));
}

INSTANTIATE_TEST_SUITE_P(Names, TableNameTest, ::testing::ValuesIn(BadNames));

// SQL tables may be named anything; one that would lead out of a folder once
// described and created there is left out when the tables are listed, with
// why, and the other tables are listed all the same. So is a file whose name
// holds a backslash.
TEST(TableNameListing, ANameLikeAPathIsLeftOutOfTheListSayingWhy) {
    TempDir top;
    WriteBytes(top / "aliases.ini", CrlfLines({"[LITE]", "Driver=SQLITE", "Database=lite.sqlite"}));
    EngineSession session{top / "aliases.ini"};
    {
        SqliteDriver lite(top / "lite.sqlite");
        lite.Create("GOOD", {{FieldDescription{"ID", ftInteger, 0, 0, false}}, {}});
        lite.Create("../ESCAPE.DB", {{FieldDescription{"ID", ftInteger, 0, 0, false}}, {}});
    }
    fs::create_directory(top / "db");
    DbaseDriver(top / "db").Create("GOOD.DBF", {{FieldDescription{"ID", ftInteger, 0, 0, false}}, {}});
    DbaseDriver(top / "db").Create("BACK.DBF", {{FieldDescription{"ID", ftInteger, 0, 0, false}}, {}});
    fs::rename(top / "db" / "BACK.DBF", top / "db" / "back\\slash.DBF");
    const std::pair<std::string, std::string> cases[] = {{"LITE", "../ESCAPE.DB"},
                                                         {(top / "db").string(), "back\\slash.DBF"}};
    for (const auto& [database, odd] : cases) {
        std::vector<std::string> leftOut;
        EXPECT_EQ(session.TableNames(database, leftOut),
                  std::vector<std::string>{database == "LITE" ? "GOOD" : "GOOD.DBF"});
        EXPECT_EQ(leftOut, std::vector<std::string>{"Table " + odd + Refusal + "; it is left out"});
    }
}

// Names a description cannot give back as they are: the list of described
// tables is itself a section, [Tables], and values are read without the
// blanks around them. Each is refused naming why; the others are described.
TEST(TableNameListing, NamesADescriptionCannotHoldAreRefusedWhenDescribed) {
    TempDir top;
    WriteBytes(top / "aliases.ini", CrlfLines({"[LITE]", "Driver=SQLITE", "Database=lite.sqlite"}));
    EngineSession session{top / "aliases.ini"};
    const std::pair<std::string, std::string> refused[] = {
        {"tables", "the name Tables (the list of described tables)"},
        {" ", "only blanks"},
        {" LEAD", "a blank at its start or end"},
        {"TRAIL ", "a blank at its start or end"}};
    {
        SqliteDriver lite(top / "lite.sqlite");
        lite.Create("GOOD", {{FieldDescription{"ID", ftInteger, 0, 0, false}}, {}});
        for (const auto& [name, why] : refused)
            lite.Create(name, {{FieldDescription{"ID", ftInteger, 0, 0, false}}, {}});
    }
    ScriptedPrompter prompter;
    std::vector<std::string> all = session.TableNames("LITE");
    ASSERT_EQ(all.size(), 5u);
    AddAllResult result = AddAllTableDescriptions(session, top / "velkar.ini", "LITE", all, prompter);
    std::map<std::string, std::string> failures(result.failures.begin(), result.failures.end());
    for (const auto& [name, why] : refused)
        EXPECT_EQ(failures[name], "Table " + name + ": the table name holds " + why +
                                      ", which a description line cannot hold")
            << "[" << name << "]";
    EXPECT_EQ(IniFile(top / "velkar.ini").ReadString("Tables", "Name1"), "GOOD");
    EXPECT_EQ(IniFile(top / "velkar.ini").ReadString("Tables", "Name2"), "");
}

// Ordinary names with dots stay names.
TEST(TableNameListing, NamesWithDotsAreFine) {
    TempDir top;
    EngineSession session{top / "aliases.ini"};
    for (const char* name : {"..DB", "A..B.DB", "...", ".HIDDEN.DB"})
        EXPECT_NO_THROW(session.Locate(top.path().string(), name, ttDefault)) << name;
}

} // namespace
} // namespace velkar::test
