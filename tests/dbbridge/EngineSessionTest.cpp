/*
 * Tests how a session turns a database name into a storage: an alias from the alias file, a
 * folder, or the current directory for the empty name. Each test writes the alias file it needs,
 * or none, and then asks the session for names, tables or a location. Locate hands back a driver
 * with the full table name, and the tests often create or read a table through it to prove where
 * it leads. They also fix the rules on code pages, name case and extensions, and the exact text of
 * the errors.
 */
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include "DbTestSupport.h"
#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "ParadoxCodePageFixture.h"
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "usecases/TableLists.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

class EngineSessionTest : public ::testing::Test {
protected:
    TempDir dir;
    // Only a path at this point. No file exists until a test writes one or the session makes it on
    // first use of an alias.
    fs::path aliasFile = dir / "aliases.ini";
    EngineSession session{aliasFile};

    // When f throws nothing the result is "no error", so a comparison with an expected message
    // fails and shows why.
    std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const EngineError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(EngineSessionTest, OutOfTheBoxTheDemoAliasIsASqliteFileMadeOnFirstUse) {
    EXPECT_EQ(session.DatabaseNames(), (std::vector<std::string>{"DEMO", "FBDEMO"}));
    // A folder given by its path needs no alias, so this call must not create the alias file
    // either.
    EXPECT_TRUE(session.TableNames(dir.path().string()).empty());
    EXPECT_FALSE(fs::exists(aliasFile)) << "listing names and folders writes nothing";
    // Using the alias, here in another case, is what creates both the alias file and the database.
    EXPECT_TRUE(session.TableNames("demo").empty());
    EXPECT_TRUE(fs::exists(dir / "demo.sqlite"));
    EXPECT_EQ(ReadBytes(aliasFile), AliasFile::DefaultText()) << "the file is written for the user to extend";
}

TEST_F(EngineSessionTest, AliasesAreSortedAndReachTheirStorage) {
    fs::create_directory(dir / "tables");
    // The second section has its keys in small letters and spaces around the equals signs, and
    // must be read like the first. The relative paths count from the folder of the alias file: the
    // test never changes the working directory, yet the table is found under dir below.
    WriteBytes(aliasFile, "; my aliases\r\n[zeta]\r\nDriver=SQLITE\r\nDatabase=z.sqlite\r\n"
                          "[Alpha]\r\ndriver = standard\r\npath = tables\r\n");
    EXPECT_EQ(session.DatabaseNames(), (std::vector<std::string>{"Alpha", "zeta"}));
    TableLocation folder = session.Locate("ALPHA", "PEOPLE", ttDBase);
    folder.driver->Create(folder.table, {{Field("ID", ftInteger)}, {}});
    EXPECT_TRUE(fs::exists(dir / "tables" / "PEOPLE.DBF"));
    // The table type is passed here too, but it matters only for folders, where it chooses the
    // extension.
    TableLocation sqlite = session.Locate("Zeta", "PEOPLE", ttDBase);
    EXPECT_EQ(sqlite.table, "PEOPLE") << "SQL tables have no extension";
    sqlite.driver->Create(sqlite.table, {{Field("ID", ftInteger)}, {}});
    EXPECT_EQ(session.TableNames("zeta"), std::vector<std::string>{"PEOPLE"});
}

// Only a SQL alias names its tables the SQL way: a folder, a STANDARD alias
// and an alias the file lacks keep the names as described, and each SQL
// alias reads unquoted names as its storage does, the same rule the
// Lazarus forms take from where the tables are.
TEST_F(EngineSessionTest, OnlySqlAliasesTakeSqlNames) {
    // No server is set up for PG, so the answers have to come from the alias file alone, without a
    // connection.
    WriteBytes(aliasFile, "[LITE]\r\nDriver=SQLITE\r\nDatabase=l.sqlite\r\n[FB]\r\nDriver=FIREBIRD\r\n"
                          "Database=f.fdb\r\n[PG]\r\nDriver=POSTGRESQL\r\nDatabase=p\r\n"
                          "[FILES]\r\nDriver=STANDARD\r\nPath=.\r\n");
    const struct {
        const char* database;
        std::optional<UnquotedNames> names;
    } cases[] = {
        {"LITE", UnquotedNames::Upper}, {"fb", UnquotedNames::Upper}, {"PG", UnquotedNames::Lower},
        {"FILES", std::nullopt},        {"MISSING", std::nullopt},    {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session.SqlNames(c.database), c.names) << c.database;
        // MISSING is neither an alias nor a folder, so there is no storage to ask about. For the
        // rest, both ways to the rule must agree.
        if (std::string_view(c.database) != "MISSING") {
            EXPECT_EQ(UnquotedNamesOf(session.Storage(c.database).kind), c.names) << c.database;
        }
    }
    EXPECT_EQ(session.SqlNames(dir.path().string()), std::nullopt);
}

TEST_F(EngineSessionTest, AnAliasFileWithAPasswordIsRefused) {
    // Even listing the names must fail, not just opening SERVER. The expected message names the
    // alias but does not repeat the password.
    WriteBytes(aliasFile, "[SERVER]\r\nDriver=SQLITE\r\nDatabase=s.sqlite\r\nPassword=secret\r\n");
    EXPECT_EQ(
        ErrorOf([&] { session.DatabaseNames(); }),
        "The alias file " + aliasFile.string() +
            " holds a password for the alias SERVER: passwords are never kept there; remove that line (a "
            "server asks for its login when it connects)");
}

// A pipe put where the alias file belongs would hold a stream reader for
// ever; it is refused at once, and so is a file far too large to be one.
TEST_F(EngineSessionTest, AnAliasFileThatIsNoFileOrTooLargeIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(aliasFile.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { session.DatabaseNames(); }),
              "Unable to read the alias file " + aliasFile.string() + ": " + ReasonOf(NotARegularFile));
    // The pipe has to go first: opening it for writing would wait for a reader that never comes.
    fs::remove(aliasFile);
    // One byte more than 1 MB, that is 1048577. Semicolons start a comment, so the size is the
    // only thing wrong with this content.
    WriteBytes(aliasFile, std::string((1 << 20) + 1, ';'));
    EXPECT_EQ(ErrorOf([&] { session.DatabaseNames(); }),
              "Unable to read the alias file " + aliasFile.string() + ": it is larger than 1 MB");
}

TEST_F(EngineSessionTest, UnknownDatabasesAndDriversAreNamed) {
    WriteBytes(aliasFile, "[ODD]\r\nDriver=ORACLE\r\n");
    EXPECT_EQ(ErrorOf([&] { session.TableNames("ODD"); }),
              "Alias ODD in " + aliasFile.string() +
                  ": unknown driver \"ORACLE\" (known: SQLITE, STANDARD, FIREBIRD, POSTGRESQL)");
    // The message mentions both things the name could have been, since an unknown alias is next
    // tried as a folder.
    EXPECT_EQ(ErrorOf([&] { session.TableNames("NOWHERE"); }),
              "Database NOWHERE not found: it is no alias of " + aliasFile.string() + " and no folder");
}

// Names of tables that declare no code page are read in the one the session
// was given (velkar-cli describe --codepage, the wizard's folder choice),
// else in the alias's CodePage=, else in DOS Cyrillic.
TEST_F(EngineSessionTest, TablesWithoutACodePageAreReadInTheChosenOneElseTheAliasesElse866) {
    const std::string storedCp866 = "\x84\x80\x92\x80"; // ДАТА in code page 866
    const std::string asCp866 = "\xC4\xC0\xD2\xC0";     // ДАТА in Windows-1251
    // The byte 0x84 is Д in code page 866 and becomes 0xC4, but in Windows-1252 it is a low
    // quotation mark, which Windows-1251 keeps at 0x84 too. So the first byte alone tells which
    // code page was used.
    const std::string asCp1252 = "\x84\x88\x92\x88";    // „€’€, the same bytes read as Windows-1252
    fs::create_directory(dir / "old");
    // The last argument is the code page the table declares; 0 stands for none. Both files hold
    // the same name bytes, so only the declaration differs.
    WriteParadoxWithCodePage(dir / "old", "NONE.DB", storedCp866, 0);
    WriteParadoxWithCodePage(dir / "old", "DOS.DB", storedCp866, 866);
    WriteBytes(aliasFile, "[PLAIN]\r\nDriver=STANDARD\r\nPath=old\r\nCodePage=\r\n"
                          "[WEST]\r\nDriver=STANDARD\r\nPath=old\r\nCodePage=1252\r\n");
    const std::string folder = (dir / "old").string();
    const struct {
        const char* database;
        const char* table;
        std::optional<unsigned> chosen;
        std::string name;
    } cases[] = {
        {"PLAIN", "NONE.DB", std::nullopt, asCp866}, // an empty setting is none
        {"WEST", "NONE.DB", std::nullopt, asCp1252},
        {"west", "DOS.DB", std::nullopt, asCp866}, // a declared code page wins
        {"WEST", "NONE.DB", 866u, asCp866},        // the chosen one over the alias's
        {"PLAIN", "NONE.DB", 1252u, asCp1252},
        {folder.c_str(), "NONE.DB", std::nullopt, asCp866},
        {folder.c_str(), "NONE.DB", 1252u, asCp1252},
    };
    for (const auto& c : cases) {
        // Called in every round, also with no value, because the session is shared and would
        // otherwise keep the choice of the case before.
        session.SetUndeclaredCodePage(c.chosen);
        TableLocation place = session.Locate(c.database, c.table, ttParadox);
        EXPECT_EQ(place.driver->Read(place.table).fields.at(0).FieldName, c.name)
            << c.database << " " << c.table << " " << c.chosen.value_or(0);
    }
}

TEST_F(EngineSessionTest, AnAliasCodePageThatIsNoneVelkarReadsIsNamedWithItsAlias) {
    // Not a number, a number of no known code page, a number with a letter after it, and a known
    // number with a sign. The third must not be read as 1251.
    for (const char* value : {"abc", "12345", "1251x", "-866"}) {
        // The file changes in each round while the session stays the same, so the session has to
        // notice the new content for the message to show the new value.
        WriteBytes(aliasFile,
                   std::string("[OLD]\r\nDriver=STANDARD\r\nPath=.\r\nCodePage=") + value + "\r\n");
        EXPECT_EQ(ErrorOf([&] { session.TableNames("OLD"); }),
                  "Alias OLD in " + aliasFile.string() + ": CodePage=" + value +
                      " is not a code page Velkar can read (866, 437, 850, 1251, 1252, utf-8, ...)");
        session.SetUndeclaredCodePage(866);
        EXPECT_NE(ErrorOf([&] { session.Locate("OLD", "X.DB", ttParadox); }), "no error")
            << "the file is wrong whatever the session was given";
        // Cleared again, so that the next value is first tried without a choice from the session.
        session.SetUndeclaredCodePage(std::nullopt);
    }
}

TEST_F(EngineSessionTest, AFolderListsItsTablesWithTheirExtensionsSorted) {
    fs::path folder = dir / "data";
    fs::create_directory(folder);
    // The files are empty, so the listing has to go by names alone. c.TXT counts because c.sch
    // lies beside it, while d.txt has no such file and is left out, as are e.px and B.mb, which
    // are not tables themselves.
    for (const char* file : {"b.db", "A.DBF", "c.TXT", "c.sch", "d.txt", "e.px", "B.mb"})
        WriteBytes(folder / file, "");
    WriteBytes(folder / "\xD0\xA2\xD0\x9E\xD0\x92\xD0\x90\xD0\xA0\xD0\xAB.DB", ""); // UTF-8 on disk
    EXPECT_EQ(ListTableNames(session, folder.string()),
              (std::vector<std::string>{"A.DBF", "b.db", "c.TXT", CyrTovary + ".DB"}));
}

TEST_F(EngineSessionTest, TheEmptyNameIsTheCurrentWorkingDirectory) {
    WriteBytes(dir / "HERE.DBF", "");
    // A local of the test, so the old directory is restored before the fixture removes the folder.
    WorkingDirectory cwd(dir.path());
    EXPECT_EQ(session.TableNames(""), std::vector<std::string>{"HERE.DBF"});
}

TEST_F(EngineSessionTest, ANameWithAPathSeparatorIsAFolderEvenWhenAnAliasHasThatName) {
    fs::create_directory(dir / "DEMO");
    WriteBytes(dir / "DEMO" / "IN.DBF", "");
    WorkingDirectory cwd(dir.path());
    // The separator is what makes this a folder. The bare name on the next line goes to the alias,
    // although a folder DEMO exists in the current directory.
    EXPECT_EQ(session.TableNames("./DEMO"), std::vector<std::string>{"IN.DBF"});
    EXPECT_TRUE(session.TableNames("DEMO").empty()) << "the alias: a new SQLite file";
}

TEST_F(EngineSessionTest, TheTableTypeOrTheExtensionPicksTheStorageOfAFolderTable) {
    // Without an extension the type adds one, and ttDefault means .DB. An extension in the name is
    // kept as spelled and picks the storage when the type is ttDefault. For text tables the file
    // to look for is the .SCH, where the structure is written.
    const struct {
        const char* table;
        TableType type;
        const char* fullName;
        const char* file;
    } cases[] = {
        {"PEOPLE", ttDefault, "PEOPLE.DB", "PEOPLE.DB"},
        {"PEOPLE", ttParadox, "PEOPLE.DB", "PEOPLE.DB"},
        {"PEOPLE", ttDBase, "PEOPLE.DBF", "PEOPLE.DBF"},
        {"PEOPLE", ttASCII, "PEOPLE.TXT", "PEOPLE.SCH"},
        {"GOODS.dbf", ttDefault, "GOODS.dbf", "GOODS.dbf"},
        {"NOTES.TXT", ttDefault, "NOTES.TXT", "NOTES.SCH"},
    };
    for (const auto& c : cases) {
        TableLocation where = session.Locate(dir.path().string(), c.table, c.type);
        EXPECT_EQ(where.table, c.fullName);
        where.driver->Create(where.table, {{Field("ID", ftInteger)}, {}});
        EXPECT_TRUE(fs::exists(dir / c.file)) << c.table;
    }
    // A type other than ttDefault has to agree with the extension; neither one silently wins.
    EXPECT_EQ(ErrorOf([&] { session.Locate(dir.path().string(), "GOODS.DBF", ttParadox); }),
              "Table GOODS.DBF: the table type ttParadox does not fit the extension .DBF");
}

TEST(DatabaseNameRule, ListingFollowsTheMode) {
    EXPECT_EQ(DatabaseNameForListing(true, "DEMO", "/data"), "DEMO");
    EXPECT_EQ(DatabaseNameForListing(false, "DEMO", "/data"), "/data");
    // An empty alias name stays empty and does not fall back to the folder. To a session the empty
    // name means the current directory.
    EXPECT_EQ(DatabaseNameForListing(true, "", "/data"), "");
}

} // namespace
} // namespace velkar::test
