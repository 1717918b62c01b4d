// The tests every driver must pass, run on real files in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "DriverKinds.h"
#include "EngineError.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

// The fixture for one kind of storage. It is a template, so the tests reach its members through
// this->; without that the compiler does not look for them in the dependent base class.
template <typename Kind> class DriverTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<TableDriver> driver = Kind::Make(dir.path());
    std::string Name(const std::string& base) const { return base + Kind::Ext(); }

    // Returns the text of the error and checks that the table does not exist. It asks the driver
    // and not the folder, because a database storage may have its own file there even when no
    // table was made.
    std::string CreateRefusal(const std::string& table, const TableStructure& s) {
        try {
            driver->Create(table, s);
        } catch (const EngineError& e) {
            EXPECT_FALSE(driver->Exists(table)) << "a refused create must write nothing";
            return e.what();
        }
        return "no refusal";
    }
};

using DriverKinds = ::testing::Types<ParadoxKind, DbaseKind, TextKind, SqliteKind, FirebirdKind>;
// Each test below runs once for every kind in the list. A new storage joins by a struct with Make,
// Ext and Sample and an entry in that list.
TYPED_TEST_SUITE(DriverTest, DriverKinds);

TYPED_TEST(DriverTest, CreatedTableReadsBackAsCreated) {
    const std::string table = this->Name("PEOPLE");
    TableStructure s = TypeParam::Sample();
    this->driver->Create(table, s);
    TableStructure back = this->driver->Read(table);
    // The lists are compared as wholes, so order, sizes, precision and required flags must all
    // match the sample.
    EXPECT_EQ(back.fields, s.fields);
    EXPECT_EQ(back.indexes, s.indexes);
}

TYPED_TEST(DriverTest, ListsTablesByTheirNamesAndTellsWhichExist) {
    // Asked before any create: an empty storage must give an empty list, not an error.
    EXPECT_TRUE(this->driver->ListTables().empty());
    EXPECT_FALSE(this->driver->Exists(this->Name("PEOPLE")));
    this->driver->Create(this->Name("PEOPLE"), TypeParam::Sample());
    this->driver->Create(this->Name("Orders"), TypeParam::Sample());
    std::vector<std::string> names = this->driver->ListTables();
    // Sorted here, so that drivers are free to list in any order. The spelling still counts:
    // Orders must not come back in capitals.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{this->Name("Orders"), this->Name("PEOPLE")}));
    EXPECT_TRUE(this->driver->Exists(this->Name("PEOPLE")));
    // Table names match without regard to case, as where these tables come from.
    EXPECT_TRUE(this->driver->Exists(this->Name("people")));
    EXPECT_EQ(this->driver->Read(this->Name("people")).fields, TypeParam::Sample().fields);
}

TYPED_TEST(DriverTest, CyrillicTableAndFieldNamesKeepTheirSpelling) {
    const std::string table = this->Name(CyrTovary);
    TableStructure s{{Field("ID", ftInteger), Field(CyrCena, ftString, 12)}, {}};
    this->driver->Create(table, s);
    // The name must come back in Windows-1251, the encoding it was given in, even if the storage
    // keeps it in another.
    EXPECT_EQ(this->driver->ListTables(), std::vector<std::string>{table});
    EXPECT_EQ(this->driver->Read(table).fields, s.fields);
}

TYPED_TEST(DriverTest, CreateReplacesATableOfThatName) {
    const std::string table = this->Name("PEOPLE");
    this->driver->Create(table, TypeParam::Sample());
    TableStructure other{{Field("CODE", ftString, 5)}, {}};
    this->driver->Create(table, other);
    EXPECT_EQ(this->driver->Read(table).fields, other.fields);
    // Replacing must also drop the old indexes. This tells something only for kinds whose sample
    // has indexes, which are Paradox, SQLite and Firebird.
    EXPECT_TRUE(this->driver->Read(table).indexes.empty());
    EXPECT_EQ(this->driver->ListTables().size(), 1u);
}

TYPED_TEST(DriverTest, ReadingAMissingTableNamesIt) {
    try {
        this->driver->Read(this->Name("GHOST"));
        FAIL() << "no error";
    } catch (const EngineError& e) {
        // rfind with position 0 tests for a prefix. What follows "no such " is left to each
        // driver.
        EXPECT_EQ(std::string(e.what()).rfind("Table " + this->Name("GHOST") + ": no such ", 0), 0u)
            << e.what();
    }
}

TYPED_TEST(DriverTest, RefusesBrokenFieldListsBeforeWritingAnything) {
    const std::string t = this->Name("BAD");
    EXPECT_EQ(this->CreateRefusal(t, {{}, {}}), "Table " + t + ": a table needs at least one field");
    // Fields are counted from 1 in messages, so the second entry is number 2.
    EXPECT_EQ(this->CreateRefusal(t, {{Field("ID", ftInteger), Field("", ftInteger)}, {}}),
              "Table " + t + ": field number 2 has no name");
    // Field names are the same when they differ only in case. The message names the later of the
    // two, in its own spelling.
    EXPECT_EQ(this->CreateRefusal(t, {{Field("ID", ftInteger), Field("id", ftInteger)}, {}}),
              "Table " + t + ", field id: the table has two fields of that name");
}

TYPED_TEST(DriverTest, RefusesTypesItHasNoFormFor) {
    const std::string t = this->Name("BAD");
    std::string message = this->CreateRefusal(t, {{Field("C", ftCursor)}, {}});
    // The text is checked in two pieces, because the name of the storage stands between them and
    // differs from driver to driver.
    EXPECT_EQ(message.rfind("Table " + t + ", field C: a ", 0), 0u) << message;
    EXPECT_NE(message.find(" table has no field type ftCursor"), std::string::npos) << message;
}

} // namespace
} // namespace velkar::test
