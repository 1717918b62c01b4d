/*
 * Checks how table and field names turn into Pascal identifiers, control and component names, and
 * output paths. MakeIdentifier and StripExtension are tested first on plain strings. DeriveNames
 * is then given small GenerationRequest objects, and its result goes on to OutputFilesFor in one
 * test. The last tests name the controls of grid rows and make clashing names distinct. The
 * Cyrillic inputs are spelled as byte escapes, so the expected results do not depend on the
 * encoding of the source.
 */
#include <gtest/gtest.h>

#include "GenerationNames.h"
#include "GeneratorTestSupport.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::Excluded;
using test::Row;

// Windows-1251 bytes of the Cyrillic examples.
const std::string Klienty = "\xCA\xEB\xE8\xE5\xED\xF2\xFB";     // Клиенты
const std::string Zakazy2003 = "\xC7\xE0\xEA\xE0\xE7\xFB 2003"; // Заказы 2003
// The capital Yo is byte 0xA8, outside the run 0xC0 to 0xFF that holds the other Russian letters,
// so a transliteration by range does not reach it.
const std::string Yolka = "\xA8\xEB\xEA\xE0";                   // Ёлка
const std::string Obyom = "\xCE\xE1\xFA\xB8\xEC";               // Объём
const std::string UpperZhShch = "\xC6\xD9";                     // ЖЩ
const std::string LowerAlphabet = [] {
    std::string s;
    // The counter is an int because a char can never exceed 0xFF, and the loop would not end. It
    // appends the 32 bytes from 0xE0 to 0xFF, the small letters without Yo.
    for (int c = 0xE0; c <= 0xFF; ++c)
        s += char(c);
    return s;
}();

// The name becomes part of the gtest name, so it must be unique and hold only letters, digits or
// underscores. The text is Windows-1251, one byte a letter.
struct IdentCase {
    const char* name;
    std::string text;
    std::string ident;
};
VELKAR_PRINT_CASE_AS_NAME(IdentCase)

class MakeIdentifierTest : public ::testing::TestWithParam<IdentCase> {};

TEST_P(MakeIdentifierTest, TransliteratesAndDrops) {
    EXPECT_EQ(MakeIdentifier(GetParam().text), GetParam().ident);
}

// One letter may give several: the two bytes of UpperZhShch give DJ and SCH. In the whole alphabet
// the hard and the soft sign each leave an underscore, on either side of the y. In the control
// byte case the C is appended separately, because \x7FC in one literal would be read as a single
// hex escape.
INSTANTIATE_TEST_SUITE_P(Cases, MakeIdentifierTest,
                         ::testing::Values(IdentCase{"AsciiPassesUnchanged", "Orders_2003", "Orders_2003"},
                                           IdentCase{"BlankBecomesUnderscore", "CUST NO", "CUST_NO"},
                                           IdentCase{"CyrillicCapitalAndSmall", Klienty, "Klienty"},
                                           IdentCase{"CyrillicWithBlankAndDigits", Zakazy2003, "Zakazy_2003"},
                                           IdentCase{"CapitalYoIsDropped", Yolka, "lka"},
                                           IdentCase{"HardSignIsUnderscoreSmallYoDropped", Obyom, "Ob_m"},
                                           IdentCase{"MultiLetterCapitalsAllUpper", UpperZhShch, "DJSCH"},
                                           IdentCase{"WholeLowerAlphabet", LowerAlphabet,
                                                     "abvgdedjzijklmnoprstufhcchshsch_y_eyuya"},
                                           IdentCase{"PunctuationOnly", "$$$", ""},
                                           IdentCase{"DotIsDropped", "ORDERS.DB", "ORDERSDB"},
                                           IdentCase{"ControlAndHighBytesDropped",
                                                     std::string("A\tB\x80\xBF\x7F") + "C", "ABC"},
                                           IdentCase{"Empty", "", ""}),
                         [](const auto& info) { return info.param.name; });

// The cut is at the first dot and not the last, so a.b.c gives a, and a name that starts with a
// dot gives an empty string.
TEST(StripExtensionTest, CutsAtTheFirstDot) {
    EXPECT_EQ(StripExtension("ORDERS.DB"), "ORDERS");
    EXPECT_EQ(StripExtension("a.b.c"), "a");
    EXPECT_EQ(StripExtension("ORDERS"), "ORDERS");
    EXPECT_EQ(StripExtension(".DB"), "");
    EXPECT_EQ(StripExtension(""), "");
}

// The datasource name comes from the request as it stands, while the table identifier is made from
// the main table: the extension is cut and the rest transliterated. The request sets no dataset
// kind, so this also pins the default prefix tbl.
TEST(DeriveNamesTest, CyrillicTableWithoutModule) {
    GenerationRequest r;
    r.MainTableName = Klienty + ".DB";
    r.DatasourceName = "dsKlienty";
    GenerationNames n = DeriveNames(r);
    EXPECT_EQ(n.TableIdent, "Klienty");
    EXPECT_EQ(n.UnitName, "uKlienty");
    EXPECT_EQ(n.ModulePrefix, "");
    EXPECT_EQ(n.DatasetName, "tblKlienty");
    EXPECT_EQ(n.DatasourceName, "dsKlienty");
}

// The module prefix ends with its dot, so it can be put straight before a name. The main dataset
// name stays bare, and the detail dataset is a tbl even though the main one is a query.
TEST(DeriveNamesTest, DataModulePrefixesDetailAndLookupButNotTheDataset) {
    GenerationRequest r;
    r.DatasetKind = dkQuery;
    r.UseDataModule = true;
    r.ModuleName = "Module1";
    r.MainTableName = "ORDERS.DB";
    r.DetailTableName = "ITEMS.DB";
    r.LookupTableName = "PARTS.DB";
    GenerationNames n = DeriveNames(r);
    EXPECT_EQ(n.ModulePrefix, "Module1.");
    EXPECT_EQ(n.DatasetName, "qryORDERS");
    EXPECT_EQ(n.DetailDatasetName, "Module1.tblITEMS");
    EXPECT_EQ(n.DetailSourceName, "Module1.dsITEMS");
    EXPECT_EQ(n.LookupSourceName, "Module1.dsPARTS");
}

TEST(DeriveNamesTest, DatasetPrefixByKindAndDetailAlwaysTbl) {
    // Of the five kinds here only dkTable gives tbl. The detail name is checked in each round
    // because it must not follow the kind.
    const std::pair<DatasetKind, const char*> cases[] = {{dkTable, "tblORDERS"},
                                                         {dkQuery, "qryORDERS"},
                                                         {dkFIBplus, "qryORDERS"},
                                                         {dkIBXQuery, "qryORDERS"},
                                                         {dkIBXDataset, "qryORDERS"}};
    for (auto [kind, expected] : cases) {
        GenerationRequest r;
        r.DatasetKind = kind;
        r.MainTableName = "ORDERS";
        r.DetailTableName = "ITEMS";
        EXPECT_EQ(DeriveNames(r).DatasetName, expected) << kind;
        EXPECT_EQ(DeriveNames(r).DetailDatasetName, "tblITEMS") << kind;
    }
}

// MakeIdentifier turns $$$ into an empty string, so just the prefix u is left. It is still a valid
// unit name, and the three output files are built from it with their own extensions.
TEST(DeriveNamesTest, PunctuationTableGivesUnitU) {
    GenerationRequest r;
    r.MainTableName = "$$$";
    GenerationNames n = DeriveNames(r);
    OutputFiles f = OutputFilesFor("/out", n);
    EXPECT_EQ(n.UnitName, "u");
    EXPECT_EQ(f.unit, std::filesystem::path("/out/u.PAS"));
    EXPECT_EQ(f.formText, std::filesystem::path("/out/u.TXT"));
    EXPECT_EQ(f.binaryForm, std::filesystem::path("/out/u.DFM"));
}

// The kind letter in colLook picks the prefix, in either case of the letter, and a blank or empty
// letter gives edt. A field name is not cut at its dot as a table name is: ORDERS.NO keeps both
// parts and becomes ORDERSNO.
TEST(RowNamesTest, ControlNameTakesThePrefixOfTheKindLetter) {
    EXPECT_EQ(ControlName(Row("CUST NO", "0", "TDBEdit", " ")), "edtCUST_NO");
    EXPECT_EQ(ControlName(Row("CUST NO", "0", "TDBEdit", "")), "edtCUST_NO");
    EXPECT_EQ(ControlName(Row("KIND", "0", "TDBComboBox", "c")), "cbxKIND");
    EXPECT_EQ(ControlName(Row("PART", "0", "TRxDBLookupCombo", "L")), "lcbPART");
    EXPECT_EQ(ControlName(Row("NOTES", "0", "TDBMemo", "M")), "memNOTES");
    EXPECT_EQ(ControlName(Row("PHOTO", "0", "TDBImage", "G")), "imgPHOTO");
    EXPECT_EQ(ControlName(Row("ORDERS.NO", "0", "TEdit", "T")), "edtORDERSNO");
    EXPECT_EQ(LabelName(2), "Label2");
}

TEST(DeriveNamesTest, LookupDatasetTakesTheMainKindsPrefixAndAvoidsTheFormsOwnNames) {
    struct Case {
        const char* lookup;
        FormKind form;
        bool module;
        const char* dataset;
        const char* source;
    };
    // A lookup table that is also the main table, or the detail of a master-detail form, gets the
    // suffix Lookup on both names. The comparison ignores case, as Pascal identifiers do: dsorders
    // would clash with dsORDERS.
    const Case cases[] = {
        {"PARTS.DB", fkSimple, false, "qryPARTS", "dsPARTS"},
        {"orders", fkSimple, false, "qryordersLookup", "dsordersLookup"}, // the main table looks itself up
        {"ITEMS.DB", fkMasterDetail, false, "qryITEMSLookup", "dsITEMSLookup"}, // the detail has dsITEMS
        {"ITEMS.DB", fkSimple, false, "qryITEMS", "dsITEMS"},                   // no detail on a simple form
        // The data module holds the main, the detail and the lookup datasets together.
        {"ORDERS.DB", fkSimple, true, "qryORDERSLookup", "Module1.dsORDERSLookup"},
        {"ITEMS.DB", fkMasterDetail, true, "qryITEMSLookup", "Module1.dsITEMSLookup"},
        {"PARTS.DB", fkMasterDetail, true, "qryPARTS", "Module1.dsPARTS"},
    };
    for (const Case& c : cases) {
        GenerationRequest r;
        r.DatasetKind = dkIBXQuery;
        r.FormKind = c.form;
        r.UseDataModule = c.module;
        r.MainTableName = "ORDERS.DB";
        r.DatasourceName = "dsORDERS";
        // The detail table is set in each case, also for the simple forms, to show that the form
        // kind decides whether its name counts as taken.
        r.DetailTableName = "ITEMS.DB";
        r.LookupTableName = c.lookup;
        GenerationNames n = DeriveNames(r);
        EXPECT_EQ(n.LookupDatasetName, c.dataset) << c.lookup;
        EXPECT_EQ(n.LookupSourceName, c.source) << c.lookup;
    }
}

TEST(UniqueControlNamesTest, ClashingNamesGetTheSmallestFreeSuffixInGridOrder) {
    // Names are compared without case. The third row wants edta_b, finds that and edta_b2 taken,
    // and gets edta_b3. The fourth wants edtA_B2, which the second row already has, so the suffix
    // is added to the whole name: edtA_B22.
    FieldRows rows = {Row("A B", "0"),
                      Row("A_B", "0"),
                      Row("a b", "0"),
                      Row("A_B2", "0"),
                      Row("", "0"),
                      Row("?", "0", "TEdit", "T"),
                      Row("X", "0"),
                      Excluded(Row("X", "0")),
                      Row("X", "0", "TDBMemo", "M")};
    // The result has one entry for each row, so an index fits both lists. The excluded row gives
    // an empty string and takes no name.
    EXPECT_EQ(UniqueControlNames(rows), (std::vector<std::string>{"edtA_B", "edtA_B2", "edta_b3", "edtA_B22",
                                                                  "edt", "edt2", "edtX", "", "memX"}));
}

TEST(IsIdentifierTest, LettersDigitsAndUnderscoreNotStartingWithADigit) {
    for (const char* good : {"TDBEdit", "_T", "T1", "t_x_9"})
        EXPECT_TRUE(IsIdentifier(good)) << good;
    // The last entry holds Cyrillic letters in Windows-1251. They are refused here, since letters
    // means the ASCII ones.
    for (const char* bad : {"", "1T", "T X", "T.X", "T;", "T-X", "\xD2\xE5\xF1\xF2"})
        EXPECT_FALSE(IsIdentifier(bad)) << bad;
}

} // namespace
} // namespace velkar
