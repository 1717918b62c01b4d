#include <gtest/gtest.h>

#include <sstream>

#include "FormTextQuoting.h"
#include "GeneratorTestSupport.h"
#include "SqlStatementWriter.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::CrlfLines;
using test::GeneratorErrorOf;
using test::Row;

std::string Statements(const GenerationRequest& request) {
    std::ostringstream os;
    LineWriter w(os, "t.TXT");
    WriteSqlStatements(w, request);
    return os.str();
}

// The statements of a table of a folder keyed on ID.
std::string Statements(DatasetKind kind, const FieldRows& rows, const std::string& table = "ORDERS") {
    GenerationRequest request;
    request.DatasetKind = kind;
    request.MainTableName = table;
    request.FieldRows = rows;
    request.KeyFields = {"ID"};
    return Statements(request);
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

// A key of two fields (the second not even on the form) finds the row by
// both, in every keyed statement of every library: keyed on its first field
// alone, a delete removed every line of an order.
TEST(SqlStatementWriterTest, EveryKeyFieldFindsTheRowAndEveryRowIsNamed) {
    const FieldRows rows = {Row("ORDERNO", "0"), Row("NOTE", "0", "TDBEdit", "", "", false),
                            Row("ITEMNO", "0", "TDBEdit", "", "", false)};
    for (bool lazarus : {false, true}) {
        GenerationRequest request;
        request.DatasetKind = dkFIBplus;
        request.MainTableName = "ITEMS";
        request.FieldRows = rows;
        request.KeyFields = {"ORDERNO", "ITEMNO"};
        if (lazarus) {
            request.Target = OutputTarget::Lazarus;
            request.Storage.kind = StorageKind::Firebird;
        }
        std::ostringstream os;
        LineWriter w(os, "t.TXT");
        WriteSqlStatements(
            w, request, lazarus ? SqldbStatements : KeyedStatements{'?', "UpdateSQL", true, "NEW_", "FIB+"});
        const std::string mark = lazarus ? ":" : "?";
        const std::vector<std::string> key = {"    'WHERE'",
                                              "    '     ORDERNO = " + mark + "OLD_ORDERNO AND'",
                                              "    '     ITEMNO = " + mark + "OLD_ITEMNO' )"};
        auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
            head.insert(head.end(), tail.begin(), tail.end());
            return CrlfLines(head);
        };
        EXPECT_EQ(Block(os.str(), "DeleteSQL"), with({"    DeleteSQL.Strings = ( 'DELETE FROM ITEMS'"}, key));
        EXPECT_EQ(Block(os.str(), "RefreshSQL"),
                  lazarus ? "" : with({"    RefreshSQL.Strings = ( 'SELECT * FROM ITEMS'"}, key));
        EXPECT_EQ(
            Block(os.str(), "UpdateSQL"),
            with({"    UpdateSQL.Strings = ( 'UPDATE ITEMS SET'", "    '     ORDERNO = " + mark + "ORDERNO,'",
                  "    '     NOTE = " + mark + "NOTE,'", "    '     ITEMNO = " + mark + "ITEMNO'"},
                 key));
    }
}

TEST(SqlStatementWriterTest, EmptyFieldListStillClosesEveryList) {
    EXPECT_EQ(Statements(dkIBXDataset, {}),
              CrlfLines({"    DeleteSQL.Strings = ( 'DELETE FROM ORDERS'", "    'WHERE'",
                         "    '     ID = ?OLD_ID' )", "    InsertSQL.Strings = ( 'INSERT INTO ORDERS('",
                         "    '     )'", "    'VALUES('", "    '     ?)' )",
                         "    RefreshSQL.Strings = ( 'SELECT * FROM ORDERS'", "    'WHERE'",
                         "    '     ID = ?OLD_ID' )", "    ModifySQL.Strings = ( 'UPDATE ORDERS SET'",
                         "    '      = ?'", "    'WHERE'", "    '     ID = ?OLD_ID' )"}));
}

// Without a key no statement could say which row it means: the form is
// refused, before a line is written, on either target.
TEST(SqlStatementWriterTest, ATableWithoutAKeyIsRefused) {
    GenerationRequest request;
    request.DatasetKind = dkIBXDataset;
    request.MainTableName = "LOG.DB";
    request.FieldRows = Orders;
    std::ostringstream os;
    LineWriter w(os, "t.TXT");
    EXPECT_EQ(
        GeneratorErrorOf([&] { WriteSqlStatements(w, request); }),
        "LOG.DB has no primary or unique index in its description: the form's update, delete and refresh "
        "statements would have no key to find one row by. Add the table's key to its description (an "
        "index marked ixPrimary or ixUnique), or choose a dataset kind that writes no statements (Table, "
        "Query or IBX Query)");
    request.Target = OutputTarget::Lazarus;
    request.Storage.kind = StorageKind::Sqlite;
    EXPECT_EQ(
        GeneratorErrorOf([&] { WriteSqlStatements(w, request, SqldbStatements); }),
        "LOG.DB has no primary or unique index in its description: the form's update, delete and refresh "
        "statements would have no key to find one row by. Add the table's key to its description (an "
        "index marked ixPrimary or ixUnique)");
    EXPECT_EQ(os.str(), "");
}

// A field whose own name the library reads as the old value of another
// field (OLD_SALARY: the old SALARY) or as a new value (NEW_X) gets its new
// value through the NEW_ prefix in FIB+ and IBX; its old value keeps the
// OLD_ prefix, which the libraries strip once.
TEST(SqlStatementWriterTest, NewValuesNeverTakeTheOldValueForm) {
    struct Case {
        const char* field;
        std::optional<UnquotedNames> names;
        const char* insertParameter;
        const char* assignment;
        const char* key;
    } cases[] = {
        {"OLD_SALARY", std::nullopt, "?NEW_OLD_SALARY", "OLD_SALARY = ?NEW_OLD_SALARY",
         "OLD_SALARY = ?OLD_OLD_SALARY"},
        {"OLD_SALARY", UnquotedNames::Upper, "?NEW_OLD_SALARY", "OLD_SALARY = ?NEW_OLD_SALARY",
         "OLD_SALARY = ?OLD_OLD_SALARY"},
        {"old_salary", UnquotedNames::Lower, "?NEW_old_salary", "old_salary = ?NEW_old_salary",
         "old_salary = ?OLD_old_salary"},
        {"New_Price", UnquotedNames::Upper, "?NEW_New_Price", "\"New_Price\" = ?NEW_New_Price",
         "\"New_Price\" = ?OLD_New_Price"},
        {"OLD_A B", UnquotedNames::Upper, "?\"NEW_OLD_A B\"", "\"OLD_A B\" = ?\"NEW_OLD_A B\"",
         "\"OLD_A B\" = ?\"OLD_OLD_A B\""},
        {"OLDEST", UnquotedNames::Upper, "?OLDEST", "OLDEST = ?OLDEST", "OLDEST = ?OLD_OLDEST"},
    };
    for (const Case& c : cases) {
        for (DatasetKind kind : {dkFIBplus, dkIBXDataset}) {
            GenerationRequest request;
            request.DatasetKind = kind;
            request.MainTableName = "SALARY_HISTORY";
            request.SqlNames = c.names;
            request.FieldRows = {Row(c.field, "0")};
            request.KeyFields = {c.field};
            const std::string text = Statements(request);
            const std::string modify = kind == dkFIBplus ? "UpdateSQL" : "ModifySQL";
            EXPECT_NE(
                Block(text, "InsertSQL").find(QuotedString(std::string("     ") + c.insertParameter + ")")),
                std::string::npos)
                << c.field << "\n"
                << text;
            EXPECT_NE(Block(text, modify).find(QuotedString(std::string("     ") + c.assignment)),
                      std::string::npos)
                << c.field << "\n"
                << text;
            EXPECT_NE(Block(text, "DeleteSQL").find(QuotedString(std::string("     ") + c.key)),
                      std::string::npos)
                << c.field << "\n"
                << text;
        }
    }
}

// SQLdb reads OLD_ + name as the old value of name and has no other form for
// a new value: a form whose statements would have to carry such a field is
// refused; one the server computes is never carried, and NEW_ means nothing to SQLdb.
TEST(SqlStatementWriterTest, SqldbCannotCarryTheNewValueOfAnOldField) {
    GenerationRequest request;
    request.Target = OutputTarget::Lazarus;
    request.Storage.kind = StorageKind::Firebird;
    request.MainTableName = "SALARY_HISTORY";
    request.FieldRows = {Row("EMP_NO", "0"), Row("NEW_SALARY", "0"), Row("old_salary", "0")};
    request.KeyFields = {"EMP_NO"};
    std::ostringstream os;
    LineWriter w(os, "t.TXT");
    EXPECT_EQ(
        GeneratorErrorOf([&] { WriteSqlStatements(w, request, SqldbStatements); }),
        "The form cannot save the field old_salary of SALARY_HISTORY: SQLdb reads a parameter named OLD_... "
        "as the old value of the field named after the prefix and has no other name for a field's new "
        "value, so the insert and update statements could not carry it (the Delphi FIB+ and IBX dataset "
        "kinds can)");
    EXPECT_EQ(os.str(), "");
    request.FieldRows.back().computed = true;
    WriteSqlStatements(w, request, SqldbStatements);
    EXPECT_EQ(Block(os.str(), "InsertSQL"),
              CrlfLines({"    InsertSQL.Strings = ( 'INSERT INTO SALARY_HISTORY('", "    '     EMP_NO,'",
                         "    '     NEW_SALARY)'", "    'VALUES('", "    '     :EMP_NO,'",
                         "    '     :NEW_SALARY)' )"}));
}

// How a name stands in the statements of a SQL storage: as it is where the
// storage reads it back unquoted with the same spelling, else quoted (the
// parameters only when the name is no identifier, as the datasets match them
// without regard to case). A folder of table files keeps the classic text:
// the main table by its identifier, every field as described.
TEST(SqlStatementWriterTest, NamesAreWrittenByTheRulesOfTheirStorage) {
    const std::string cyr = "\xC8\xEC\xFF";                        // a Cyrillic field name
    const std::string klienty = "\xCA\xEB\xE8\xE5\xED\xF2\xFB.DB"; // Клиенты.DB
    struct Case {
        std::optional<UnquotedNames> names;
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
        {std::nullopt, "ORDERS.DB", "ID", "DELETE FROM ORDERS", "     ID = ?OLD_ID"},
        {std::nullopt, "My Orders.txt", "a b", "DELETE FROM My_Orders", "     a b = ?OLD_a b"},
        {std::nullopt, klienty, cyr, "DELETE FROM Klienty", "     " + cyr + " = ?OLD_" + cyr},
        {std::nullopt, "date.dbf", "DATE", "DELETE FROM date", "     DATE = ?OLD_DATE"},
    };
    for (const Case& c : cases) {
        GenerationRequest request;
        request.DatasetKind = dkIBXDataset;
        request.MainTableName = c.table;
        request.SqlNames = c.names;
        request.FieldRows = {Row(c.field, "0")};
        request.KeyFields = {c.field};
        EXPECT_EQ(Block(Statements(request), "DeleteSQL"),
                  CrlfLines({"    DeleteSQL.Strings = ( " + QuotedString(c.deleteLine), "    'WHERE'",
                             "    " + QuotedString(c.keyLine) + " )"}))
            << c.table;
        EXPECT_EQ(MainSelectStatement(request), "SELECT * FROM " + c.deleteLine.substr(12)) << c.table;
    }
}

// SQLdb writes every column of an edited row back, binding dates as Julian
// day numbers; on SQLite, which would keep those numbers in place of text
// dates, a column takes its new value only when it differs from the old one.
TEST(SqlStatementWriterTest, OnSqliteAnUpdateLeavesUnchangedColumnsAsStored) {
    GenerationRequest request;
    request.Target = OutputTarget::Lazarus;
    request.MainTableName = "KEEPS";
    request.FieldRows = {Row("ID", "0"), Row("BORN", "0")};
    request.KeyFields = {"ID"};
    auto update = [&] {
        std::ostringstream os;
        LineWriter w(os, "t.lfm");
        WriteSqlStatements(w, request, SqldbStatements);
        return Block(os.str(), "UpdateSQL");
    };
    request.Storage.kind = StorageKind::Sqlite;
    EXPECT_EQ(update(), "    UpdateSQL.Strings = ( 'UPDATE KEEPS SET'\r\n"
                        "    '     ID = CASE WHEN :ID IS :OLD_ID THEN ID ELSE :ID END,'\r\n"
                        "    '     BORN = CASE WHEN :BORN IS :OLD_BORN THEN BORN ELSE :BORN END'\r\n"
                        "    'WHERE'\r\n"
                        "    '     ID = :OLD_ID' )\r\n");
    request.Storage.kind = StorageKind::Postgres;
    EXPECT_EQ(update().find("CASE"), std::string::npos) << "a typed server keeps the value it is given";
}

// A Lazarus form's SQL follows the storage it connects to, whatever the
// request says of an alias's names.
TEST(SqlStatementWriterTest, LazarusStatementsFollowTheirStorage) {
    GenerationRequest request;
    request.Target = OutputTarget::Lazarus;
    request.MainTableName = "Orders";
    request.LookupTableName = "PARTS";
    for (auto [kind, main, lookup] : {std::tuple{StorageKind::Postgres, "\"Orders\"", "\"PARTS\""},
                                      std::tuple{StorageKind::Sqlite, "\"Orders\"", "PARTS"}}) {
        request.Storage.kind = kind;
        EXPECT_EQ(MainSelectStatement(request), std::string("SELECT * FROM ") + main);
        EXPECT_EQ(SelectStatement(request, request.LookupTableName), std::string("SELECT * FROM ") + lookup);
    }
}

// The query kind quotes its tables. On a SQL storage they are the SQL
// tables; on a folder the detail and the lookup are named by their files,
// which the folder's engine opens them by, and the link fields as described.
TEST(SqlStatementWriterTest, TheQueryKindQuotesItsTablesAndTheDetailNamesTheLinkFields) {
    GenerationRequest request;
    request.DatasetKind = dkQuery;
    request.MainTableName = "CUSTOMER.DB";
    request.DetailTableName = "ORDERS.DB";
    request.SqlNames = UnquotedNames::Upper;
    EXPECT_EQ(MainSelectStatement(request), "SELECT * FROM \"CUSTOMER\"");
    EXPECT_EQ(DetailSelectStatement(request), "SELECT * FROM \"ORDERS\"");
    request.LinkFields = {{"CUSTNO", "CUSTNO"}, {"Order No", "No"}};
    EXPECT_EQ(DetailSelectStatement(request),
              "SELECT * FROM \"ORDERS\" WHERE CUSTNO = :CUSTNO AND \"Order No\" = :No");
    request.DatasetKind = dkFIBplus;
    request.SqlNames = UnquotedNames::Lower;
    EXPECT_EQ(DetailSelectStatement(request),
              "SELECT * FROM \"ORDERS\" WHERE \"CUSTNO\" = :CUSTNO AND \"Order No\" = :No");

    request.SqlNames = std::nullopt;
    EXPECT_EQ(MainSelectStatement(request), "SELECT * FROM CUSTOMER");
    EXPECT_EQ(DetailSelectStatement(request),
              "SELECT * FROM ORDERS.DB WHERE CUSTNO = :CUSTNO AND Order No = :No");
    request.DatasetKind = dkQuery;
    EXPECT_EQ(MainSelectStatement(request), "SELECT * FROM \"CUSTOMER\"");
    EXPECT_EQ(SelectStatement(request, "PARTS.DB"), "SELECT * FROM \"PARTS.DB\"");
    EXPECT_EQ(GeneratorErrorOf([&] { SelectStatement(request, "A\"B.DB"); }),
              "The table name A\"B.DB holds a double quote, which the query's SQL cannot name a table with");
}

} // namespace
} // namespace velkar
