#include <gtest/gtest.h>

#include <sstream>

#include "FormTextQuoting.h"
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
    GenerationRequest request;
    request.DatasetKind = kind;
    request.MainTableName = table;
    request.FieldRows = rows;
    WriteSqlStatements(w, request);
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

TEST(SqlStatementWriterTest, NamesAreQuotedForSqlAndEscapedInsideTheirStrings) {
    std::string text = Statements(dkFIBplus, {Row("O'K", "0"), Row("A\tB", "0")});
    EXPECT_EQ(Block(text, "InsertSQL"),
              CrlfLines({"    InsertSQL.Strings = ( 'INSERT INTO ORDERS('", "    '     \"O''K\",'",
                         "    '     \"A'#9'B\")'", "    'VALUES('", "    '     ?\"O''K\",'",
                         "    '     ?\"A'#9'B\")' )"}));
}

// How a name stands in the statements: as it is where the storage reads it
// back unquoted with the same spelling, else quoted (the parameters only
// when the name is no identifier, as the datasets match them without regard to case).
TEST(SqlStatementWriterTest, NamesAreQuotedWhereTheStorageWouldReadThemOtherwise) {
    const std::string cyr = "\xC8\xEC\xFF"; // a Cyrillic field name
    struct Case {
        UnquotedNames unquoted;
        std::string table, field, deleteLine, keyLine;
    } cases[] = {
        {UnquotedNames::Upper, "ORDERS.DB", "ID", "DELETE FROM ORDERS", "     ID = ?OLD_ID"},
        {UnquotedNames::Upper, "orders", "id", "DELETE FROM \"orders\"", "     \"id\" = ?OLD_id"},
        {UnquotedNames::Lower, "orders", "id", "DELETE FROM orders", "     id = ?OLD_id"},
        {UnquotedNames::Lower, "ORDERS", "ID", "DELETE FROM \"ORDERS\"", "     \"ID\" = ?OLD_ID"},
        {UnquotedNames::Upper, "DATE.dbf", "DATE", "DELETE FROM \"DATE\"", "     \"DATE\" = ?OLD_DATE"},
        {UnquotedNames::Upper, "My Orders.txt", "Order No", "DELETE FROM \"My Orders\"",
         "     \"Order No\" = ?\"OLD_Order No\""},
        {UnquotedNames::Upper, cyr + ".DB", cyr, "DELETE FROM \"" + cyr + "\"",
         "     \"" + cyr + "\" = ?\"OLD_" + cyr + "\""},
        {UnquotedNames::Upper, "ORDERS.DB.BAK", "ID", "DELETE FROM \"ORDERS.DB.BAK\"", "     ID = ?OLD_ID"},
    };
    for (const Case& c : cases) {
        GenerationRequest request;
        request.DatasetKind = dkIBXDataset;
        request.MainTableName = c.table;
        request.SqlNames = c.unquoted;
        request.FieldRows = {Row(c.field, "0")};
        std::ostringstream os;
        LineWriter w(os, "t.TXT");
        WriteSqlStatements(w, request);
        EXPECT_EQ(Block(os.str(), "DeleteSQL"),
                  CrlfLines({"    DeleteSQL.Strings = ( " + QuotedString(c.deleteLine), "    'WHERE'",
                             "    " + QuotedString(c.keyLine) + " )"}))
            << c.table;
        EXPECT_EQ(SelectStatement(request, c.table), "SELECT * FROM " + c.deleteLine.substr(12)) << c.table;
    }
}

TEST(SqlStatementWriterTest, TheQueryKindAlwaysQuotesItsTableAndTheDetailNamesTheLinkFields) {
    GenerationRequest request;
    request.DatasetKind = dkQuery;
    request.DetailTableName = "ORDERS.DB";
    EXPECT_EQ(SelectStatement(request, "CUSTOMER.DB"), "SELECT * FROM \"CUSTOMER\"");
    EXPECT_EQ(DetailSelectStatement(request), "SELECT * FROM \"ORDERS\"");
    request.LinkFields = {{"CUSTNO", "CUSTNO"}, {"Order No", "No"}};
    EXPECT_EQ(DetailSelectStatement(request),
              "SELECT * FROM \"ORDERS\" WHERE CUSTNO = :CUSTNO AND \"Order No\" = :No");
    request.DatasetKind = dkFIBplus;
    request.SqlNames = UnquotedNames::Lower;
    EXPECT_EQ(DetailSelectStatement(request),
              "SELECT * FROM \"ORDERS\" WHERE \"CUSTNO\" = :CUSTNO AND \"Order No\" = :No");
}

} // namespace
} // namespace velkar
