/*
 * Takes Table through its life against real files and a database: definitions are set while it is
 * closed, CreateTable writes them, Open reads the fields back and Close allows changes again.
 * Field definitions come back with Open, index definitions only with UpdateIndexDefs. Calls made
 * in the wrong state must throw an EngineError whose exact text is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "Table.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

class TableTest : public ::testing::Test {
protected:
    TempDir dir;
    // The order of these members matters: session takes its path from dir, and table is built on
    // session. They are destroyed in reverse, so the folder outlives both.
    EngineSession session{dir / "aliases.ini"};
    Table table{session};

    void SetUp() override {
        table.SetDatabaseName(dir.path().string());
        table.SetTableName("PEOPLE");
        table.SetTableType(ttDBase);
    }
};

TEST_F(TableTest, CreatesFromItsDefinitionsAndReadsThemBackOnOpen) {
    table.SetExclusive(true);
    table.FieldDefs() = {Field("ID", ftInteger), Field("NAME", ftString, 20)};
    EXPECT_FALSE(table.Exists());
    table.CreateTable();
    EXPECT_EQ(table.FullName(), "PEOPLE.DBF");
    EXPECT_TRUE(table.Exists());
    // Emptied so that the comparison below sees what Open read from the file, not the definitions
    // set above.
    table.FieldDefs().clear();
    table.Open();
    table.Open(); // opening an open table does nothing
    EXPECT_EQ(table.FieldDefs(), (FieldDescriptionList{Field("ID", ftInteger), Field("NAME", ftString, 20)}));
    table.Close();
    table.Close(); // nor does closing a closed one
    EXPECT_FALSE(table.Active());
}

TEST_F(TableTest, IndexDefsAreFilledOnlyByTheirUpdate) {
    Table sqlite(session);
    sqlite.SetDatabaseName("DEMO");
    sqlite.SetTableName("T");
    sqlite.FieldDefs() = {Field("ID", ftInteger)};
    sqlite.IndexDefs() = {Index("", "ID", PrimaryUnique)};
    sqlite.CreateTable();
    // Without this, the definitions used for creating would still be there and the check after
    // Open would prove nothing.
    sqlite.IndexDefs().clear();
    sqlite.Open();
    EXPECT_TRUE(sqlite.IndexDefs().empty());
    sqlite.UpdateIndexDefs();
    EXPECT_EQ(sqlite.IndexDefs(), (IndexDefList{Index("", "ID", PrimaryUnique)}));
    sqlite.AddIndex("BYID", "ID", OptionBit(ixDescending));
    sqlite.UpdateIndexDefs();
    // The primary index and BYID.
    EXPECT_EQ(sqlite.IndexDefs().size(), 2u);
}

TEST_F(TableTest, SettingsChangeOnlyWhileClosed) {
    table.FieldDefs() = {Field("ID", ftInteger)};
    table.CreateTable();
    table.Open();
    // Each call is wrapped in a function so that it runs, and throws, inside the try block of the
    // loop.
    const struct {
        std::function<void()> change;
        const char* message;
    } cases[] = {
        {[&] { table.SetTableName("OTHER"); }, "Table PEOPLE: close the table before changing its name"},
        {[&] { table.SetDatabaseName(""); }, "Table PEOPLE: close the table before changing its database"},
        {[&] { table.SetTableType(ttParadox); }, "Table PEOPLE: close the table before changing its type"},
        {[&] { table.SetExclusive(true); },
         "Table PEOPLE: close the table before changing its exclusive access"},
        {[&] { table.CreateTable(); }, "Table PEOPLE: close the table before creating it"},
    };
    for (const auto& c : cases) {
        try {
            c.change();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // AddIndex has the opposite rule: it needs the table open, so closing it first brings the
    // refusal.
    table.Close();
    try {
        table.AddIndex("BYID", "ID", 0);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "Table PEOPLE: open the table before adding an index");
    }
}

} // namespace
} // namespace velkar::test
