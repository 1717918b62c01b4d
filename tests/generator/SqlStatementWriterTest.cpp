#include <gtest/gtest.h>

#include <sstream>

#include "GeneratorTestSupport.h"
#include "SqlStatementWriter.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::CrlfLines;
using test::Row;

std::string Statements(DatasetKind kind, const FieldRows& rows, const std::string& table = "ORDERS") {
    std::ostringstream os;
    LineWriter w(os, "t.TXT");
    WriteSqlStatements(w, kind, table, rows);
    return os.str();
}

// The lines of one block, from its property line to the line closing the list.
std::string Block(const std::string& text, const std::string& property) {
    auto start = text.find("    " + property + ".Strings = ( ");
    if (start == std::string::npos)
        return "";
    auto end = text.find(" )\r\n", start);
    return text.substr(start, end + 4 - start);
}

const FieldRows Orders = {Row("ID", "0"), Row("NAME", "30"), Row("PRICE", "0")};

TEST(SqlStatementWriterTest, InsertBlockForOrders) {
    EXPECT_EQ(Block(Statements(dkFIBplus, Orders), "InsertSQL"),
              CrlfLines({"    InsertSQL.Strings = ( 'INSERT INTO ORDERS('", "    '     ID,'",
                         "    '     NAME,'", "    '     PRICE)'", "    'VALUES('", "    '     ?ID,'",
                         "    '     ?NAME,'", "    '     ?PRICE)' )"}));
}

TEST(SqlStatementWriterTest, FourBlocksInOrderForFibPlus) {
    EXPECT_EQ(Statements(dkFIBplus, Orders), CrlfLines({"    DeleteSQL.Strings = ( 'DELETE FROM ORDERS'",
                                                        "    'WHERE'",
                                                        "    '     ID = ?OLD_ID' )",
                                                        "    InsertSQL.Strings = ( 'INSERT INTO ORDERS('",
                                                        "    '     ID,'",
                                                        "    '     NAME,'",
                                                        "    '     PRICE)'",
                                                        "    'VALUES('",
                                                        "    '     ?ID,'",
                                                        "    '     ?NAME,'",
                                                        "    '     ?PRICE)' )",
                                                        "    RefreshSQL.Strings = ( 'SELECT * FROM ORDERS'",
                                                        "    'WHERE'",
                                                        "    '     ID = ?OLD_ID' )",
                                                        "    UpdateSQL.Strings = ( 'UPDATE ORDERS SET'",
                                                        "    '     ID = ?ID,'",
                                                        "    '     NAME = ?NAME,'",
                                                        "    '     PRICE = ?PRICE'",
                                                        "    'WHERE'",
                                                        "    '     ID = ?OLD_ID' )"}));
}

TEST(SqlStatementWriterTest, IbxDatasetUpdatesThroughModifySqlAndRefreshesThroughRefreshSql) {
    std::string text = Statements(dkIBXDataset, Orders);
    EXPECT_EQ(Block(text, "UpdateSQL"), "");
    EXPECT_EQ(Block(text, "ModifySQL"),
              CrlfLines({"    ModifySQL.Strings = ( 'UPDATE ORDERS SET'", "    '     ID = ?ID,'",
                         "    '     NAME = ?NAME,'", "    '     PRICE = ?PRICE'", "    'WHERE'",
                         "    '     ID = ?OLD_ID' )"}));
    EXPECT_NE(Block(text, "RefreshSQL"), "");
}

TEST(SqlStatementWriterTest, SingleRowInsertHasFourLines) {
    EXPECT_EQ(Block(Statements(dkFIBplus, {Row("ID", "0")}), "InsertSQL"),
              CrlfLines({"    InsertSQL.Strings = ( 'INSERT INTO ORDERS('", "    '     ID)'", "    'VALUES('",
                         "    '     ?ID)' )"}));
}

TEST(SqlStatementWriterTest, EveryRowCountsAndTheFirstRowIsTheKey) {
    // Neither the first row (the key) nor the second is on the form: both still appear.
    FieldRows rows = {Row("CODE", "0", "TDBEdit", "", "", false), Row("NAME", "0", "TDBEdit", "", "", false),
                      Row("ID", "0")};
    std::string text = Statements(dkFIBplus, rows);
    EXPECT_EQ(Block(text, "DeleteSQL"), CrlfLines({"    DeleteSQL.Strings = ( 'DELETE FROM ORDERS'",
                                                   "    'WHERE'", "    '     CODE = ?OLD_CODE' )"}));
    EXPECT_NE(Block(text, "UpdateSQL").find("    '     NAME = ?NAME,'\r\n"), std::string::npos);
}

TEST(SqlStatementWriterTest, EmptyFieldListStillClosesEveryList) {
    EXPECT_EQ(
        Statements(dkIBXDataset, {}),
        CrlfLines({"    DeleteSQL.Strings = ( 'DELETE FROM ORDERS'", "    'WHERE'", "    '      = ?OLD_' )",
                   "    InsertSQL.Strings = ( 'INSERT INTO ORDERS('", "    '     )'", "    'VALUES('",
                   "    '     ?)' )", "    RefreshSQL.Strings = ( 'SELECT * FROM ORDERS'", "    'WHERE'",
                   "    '      = ?OLD_' )", "    ModifySQL.Strings = ( 'UPDATE ORDERS SET'",
                   "    '      = ?'", "    'WHERE'", "    '      = ?OLD_' )"}));
}

TEST(SqlStatementWriterTest, NamesAreEscapedInsideTheirStrings) {
    std::string text = Statements(dkFIBplus, {Row("O'K", "0"), Row("A\tB", "0")});
    EXPECT_EQ(Block(text, "InsertSQL"), CrlfLines({"    InsertSQL.Strings = ( 'INSERT INTO ORDERS('",
                                                   "    '     O''K,'", "    '     A'#9'B)'", "    'VALUES('",
                                                   "    '     ?O''K,'", "    '     ?A'#9'B)' )"}));
}

} // namespace
} // namespace velkar
