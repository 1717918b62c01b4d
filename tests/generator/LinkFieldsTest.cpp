/*
 * Tests how a detail table is linked to its master and how lookup fields are chosen, both from a
 * description file in INI form. The fixture writes that file anew for each test;
 * ProposeLinkFields, LookupFieldsOf and CheckLinkFieldsDescribed then look up fields, indexes and
 * foreign keys in it. Further tests cover the DETAIL=MASTER text notation in both directions and
 * what it refuses. The last one checks which Pascal unit belongs to each component class.
 */
#include <gtest/gtest.h>

#include "ClassUnits.h"
#include "GeneratorTestSupport.h"
#include "LinkFields.h"
#include "TestSupport.h"

namespace velkar {
namespace {

// Masters and details whose primary indexes do or do not carry over.
const std::string Description = test::CrlfLines({
    "[ORDERS.DB]",
    "Field0=\"ORDERNO\",ftInteger,0,true",
    "Field1=\"CUSTNO\",ftInteger,0,false",
    "Index0=\"ByCust\",\"CUSTNO\",ixCaseInsensitive",
    "Index1=\"\",\"ORDERNO\",ixPrimary,ixUnique",
    "[ITEMS.DB]",
    "Field0=\"OrderNo\",ftInteger,0,true",
    "Field1=\"ITEMNO\",ftInteger,0,true",
    "Field2=\"QTY\",ftInteger,0,false",
    "Index0=\"\",\"ORDERNO;ITEMNO\",ixPrimary,ixUnique",
    "[SHIPMENTS.DB]",
    "Field0=\"SHIPNO\",ftInteger,0,true",
    "Field1=\"ORDERNO\",ftInteger,0,false",
    "Field2=\"ITEMNO\",ftInteger,0,false",
    "Field3=\"CARRIER\",ftString,20,false",
    "Field4=\"NOTE\",ftString,20,false",
    "Index0=\"\",\"SHIPNO\",ixPrimary",
    "[NOKEY.DB]",
    "Field0=\"ORDERNO\",ftInteger,0,true",
    "Field1=\"COUNT\",ftInteger,0,true",
    "[SPACED.DB]",
    "Field0=\"ORDER NO\",ftInteger,0,true",
    "Index0=\"\",\"ORDER NO\",ixPrimary",
    "[SPACEDITEMS.DB]",
    "Field0=\"ORDER NO\",ftInteger,0,true",
    "[EXPR.DB]",
    "Field0=\"ORDERNO\",ftInteger,0,true",
    "Index0=\"\",\"ORDERNO+1\",ixPrimary,ixExpression",
    // Foreign keys: a stale one (its field is gone), one under another name.
    "[EMPLOYEE]",
    "Field0=\"EMP_NO\",ftInteger,0,true",
    "Index0=\"\",\"EMP_NO\",ixPrimary,ixUnique",
    "[PROJECT]",
    "Field0=\"PROJ_ID\",ftString,5,true",
    "Field1=\"TEAM_LEADER\",ftInteger,0,false",
    "Field2=\"EMP_NO\",ftInteger,0,false",
    "ForeignKey0=\"PROJ_ID\", \"ORDERS.DB\", \"ORDERNO\"",
    "ForeignKey1=\"GONE\", \"EMPLOYEE\", \"EMP_NO\"",
    "ForeignKey2=\"TEAM_LEADER\", \"employee\", \"EMP_NO\"",
    "[STALE]",
    "Field0=\"EMP_NO\",ftInteger,0,false",
    "ForeignKey0=\"GONE\", \"EMPLOYEE\", \"EMP_NO\"",
});

class LinkFieldsTest : public ::testing::Test {
protected:
    // Must be declared before ini, whose initializer uses it; members are initialized in the order
    // of their declaration.
    test::TempDir dir;
    std::filesystem::path ini = dir / "velkar.ini";
    void SetUp() override { test::WriteBytes(ini, Description); }
};

// Each expected pair holds the detail's field first and the master's second. An empty list means
// that no link is proposed, which is not an error.
TEST_F(LinkFieldsTest, ProposalFollowsAForeignKeyElsePairsThePrimaryIndexFieldsByName) {
    struct Case {
        const char* master;
        const char* detail;
        LinkFields expected;
    };
    // For EMPLOYEE and PROJECT, the first foreign key points to another table and the second names
    // the missing field GONE, so the third decides, with employee matched regardless of case. It
    // wins although both tables have an EMP_NO. STALE has just a key on a missing field, so the
    // match by name applies. For ITEMS.DB as master, the result takes the spelling OrderNo from
    // the field list, not ORDERNO from the index.
    const Case cases[] = {
        {"ORDERS.DB", "ITEMS.DB", {{"OrderNo", "ORDERNO"}}}, // detail's spelling, case-insensitive match
        {"ITEMS.DB", "SHIPMENTS.DB", {{"ORDERNO", "OrderNo"}, {"ITEMNO", "ITEMNO"}}},
        {"SHIPMENTS.DB", "ITEMS.DB", {}},    // the detail has no SHIPNO
        {"NOKEY.DB", "ITEMS.DB", {}},        // no primary index
        {"EXPR.DB", "ITEMS.DB", {}},         // an expression has no fields
        {"ORDERS.DB", "MISSING.DB", {}},     // no description
        {"SPACED.DB", "SPACEDITEMS.DB", {}}, // no parameter can be called ORDER NO
        // The detail's foreign key to the master comes before same-named fields.
        {"EMPLOYEE", "PROJECT", {{"TEAM_LEADER", "EMP_NO"}}},
        {"EMPLOYEE", "STALE", {{"EMP_NO", "EMP_NO"}}}, // a key naming no field of the detail
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposeLinkFields(ini, c.master, c.detail), c.expected) << c.master << " " << c.detail;
}

// SHIPMENTS.DB has two string fields, and CARRIER is taken because it comes before NOTE. Without a
// primary index there is no key, and then the display field stays empty too.
TEST_F(LinkFieldsTest, LookupKeyIsThePrimaryIndexFieldAndDisplayTheFirstStringField) {
    LookupFields shipments = LookupFieldsOf(ini, "SHIPMENTS.DB");
    EXPECT_EQ(shipments.key, "SHIPNO");
    EXPECT_EQ(shipments.display, "CARRIER");
    LookupFields orders = LookupFieldsOf(ini, "ORDERS.DB"); // no string field: the key shows
    EXPECT_EQ(orders.key, "ORDERNO");
    EXPECT_EQ(orders.display, "ORDERNO");
    LookupFields none = LookupFieldsOf(ini, "NOKEY.DB");
    EXPECT_EQ(none.key, "");
    EXPECT_EQ(none.display, "");
}

// A link must name a field of each side's description: the form would
// otherwise link by a field the table does not have.
TEST_F(LinkFieldsTest, LinkIsCheckedAgainstBothDescriptions) {
    const IniFile descriptions(ini);
    // Field names match without regard to case, and the two names of a pair may differ. A missing
    // description does not switch off the check of the other side: NOPE is still refused against
    // ORDERS.DB when the detail is unknown. A table that is both master and detail is named once
    // in the warning.
    const struct {
        const char* master;
        const char* detail;
        LinkFields links;
        const char* error;   // empty: accepted
        const char* warning; // what accepting without a check says
    } cases[] = {
        {"ORDERS.DB", "ITEMS.DB", {{"orderno", "OrderNo"}, {"ITEMNO", "CUSTNO"}}, "", ""},
        {"ORDERS.DB",
         "ITEMS.DB",
         {{"OrderNo", "NOPE"}},
         "Link fields: 'NOPE' is not a field of ORDERS.DB",
         ""},
        {"ORDERS.DB",
         "ITEMS.DB",
         {{"CUSTNO", "CUSTNO"}},
         "Link fields: 'CUSTNO' is not a field of ITEMS.DB",
         ""},
        {"ORDERS.DB", "ITEMS.DB", {}, "", ""},
        {"ORDERS.DB", "MISSING.DB", {{"ANY", "NOPE"}}, "Link fields: 'NOPE' is not a field of ORDERS.DB", ""},
        {"ORDERS.DB",
         "MISSING.DB",
         {{"ANY", "CUSTNO"}},
         "",
         "Link fields: MISSING.DB is not described, so the link cannot be checked"},
        {"GONE.DB",
         "MISSING.DB",
         {{"A", "B"}},
         "",
         "Link fields: MISSING.DB and GONE.DB are not described, so the link cannot be checked"},
        {"GONE.DB",
         "GONE.DB",
         {{"A", "B"}},
         "",
         "Link fields: GONE.DB is not described, so the link cannot be checked"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so it is empty for each case and stays empty when the check
        // throws. An expected error therefore goes with an empty warning.
        std::string warning;
        // The check has two ways to answer: it throws when a field is known to be missing, and
        // returns a warning when it lacks the description to decide.
        EXPECT_EQ(test::GeneratorErrorOf(
                      [&] { warning = CheckLinkFieldsDescribed(descriptions, c.links, c.master, c.detail); }),
                  c.error)
            << FormatLinkFields(c.links);
        EXPECT_EQ(warning, c.warning) << FormatLinkFields(c.links);
    }
}

TEST(LinkFieldsTextTest, NotationReadsBackAsWritten) {
    LinkFields links = {{"ORDER_ID", "ID"}, {"CUST", "CUSTNO"}};
    EXPECT_EQ(FormatLinkFields(links), "ORDER_ID=ID;CUST=CUSTNO");
    EXPECT_EQ(ParseLinkFields("ORDER_ID=ID;CUST=CUSTNO"), links);
    // Blanks around names are dropped, and a semicolon at the end does not start another, empty
    // link.
    EXPECT_EQ(ParseLinkFields(" ORDER_ID = ID ; CUST=CUSTNO;"), links);
    EXPECT_EQ(ParseLinkFields(""), LinkFields{});
    // Cyrillic letters in Windows-1251 are accepted in a link field name, although IsIdentifier
    // refuses them in a Pascal identifier.
    EXPECT_EQ(ParseLinkFields("\xCA\xEE\xE4=\xCA\xEE\xE4"), (LinkFields{{"\xCA\xEE\xE4", "\xCA\xEE\xE4"}}));
}

TEST(LinkFieldsTextTest, WhatCannotGoIntoSqlIsRefused) {
    // The split is at the first equals sign. In the fourth case the master name is thus the whole
    // rest, B' OR '1'='1, which is refused for its quotes, blanks and equals sign. A missing sign
    // has its own message; an empty name is reported as not plain.
    const std::pair<const char*, const char*> cases[] = {
        {"ORDER_ID", "Link fields: 'ORDER_ID' is not DETAIL=MASTER"},
        {"=ID", "Link fields: '' is not a plain field name (letters, digits and _)"},
        {"A=1B", "Link fields: '1B' is not a plain field name (letters, digits and _)"},
        {"A=B' OR '1'='1", "Link fields: 'B' OR '1'='1' is not a plain field name (letters, digits and _)"},
        {"A B=C", "Link fields: 'A B' is not a plain field name (letters, digits and _)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::GeneratorErrorOf([&] { ParseLinkFields(c.first); }), c.second) << c.first;
}

TEST(ClassUnitsTest, EveryClassTheGeneratorWritesHasItsUnit) {
    // The unit often cannot be guessed from the class: TpFIBTransaction is in pFIBDatabase and
    // TIBDataset in IBCustomDataSet. Pascal code that uses a class without its unit in the uses
    // clause does not compile. The lookup ignores case, as tdbcombobox shows, and an unknown class
    // such as TRatingEdit gives an empty string instead of an error.
    const std::pair<const char*, const char*> cases[] = {
        {"TDBEdit", "DBCtrls"},
        {"TDBDateEdit", "RXDBCtrl"},
        {"tdbcombobox", "DBCtrls"},
        {"TRxDBLookupCombo", "RxLookup"},
        {"TDBLookupCombo", "DBLookup"},
        {"TDBMemo", "DBCtrls"},
        {"TDBImage", "DBCtrls"},
        {"TEdit", "StdCtrls"},
        {"TLabel", "StdCtrls"},
        {"TDBGrid", "DBGrids"},
        {"TBitBtn", "Buttons"},
        {"TDBNavigator", "DBCtrls"},
        {"TPanel", "ExtCtrls"},
        {"TScrollBox", "Forms"},
        {"TDataSource", "DB"},
        {"TTable", "DBTables"},
        {"TQuery", "DBTables"},
        {"TpFIBDataset", "pFIBDataSet"},
        {"TpFIBDatabase", "pFIBDatabase"},
        {"TpFIBTransaction", "pFIBDatabase"},
        {"TIBDatabase", "IBDatabase"},
        {"TIBTransaction", "IBDatabase"},
        {"TIBQuery", "IBQuery"},
        {"TIBDataset", "IBCustomDataSet"},
        {"TRatingEdit", ""},
    };
    for (const auto& [className, unit] : cases)
        EXPECT_EQ(UnitOfClass(className), unit) << className;
}

} // namespace
} // namespace velkar
