/*
 * Runs the generate command on a description file and checks its exit code, its two output streams
 * and the files it leaves. The fixture writes the description into a temporary folder with an
 * empty output folder beside it, and its Generate helper adds both paths to a call, so a test
 * gives just the table and options and then reads the results back. Two parameterised suites build
 * on that fixture: one looks for the lines an option must put into the files, the other expects a
 * refusal and an output folder that stays empty. Where a test calls Generate more than once, the
 * later run may meet the files of the earlier one, and some tests rely on that.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::ReadBytes;
using test::RunVelkarCli;

// Two described tables, one with a Cyrillic name (Windows-1251 on disk).
const std::string Description = test::CrlfLines({
    "[Tables]",
    "Name1=ORDERS.DB",
    "Name2=\xCA\xEB\xE8\xE5\xED\xF2\xFB.DB", // Клиенты.DB
    "[ORDERS.DB]",
    "Databasename=SALESDB",
    "Field0=\"ORDERNO\",ftInteger,0,true",
    "Field1=\"PART\",ftString,10,false",
    "Field2=\"ADDED\",ftDate,0,false",
    "Label0=Order No",
    "Index0=\"\",\"ORDERNO\",ixPrimary,ixUnique",
    "[ITEMS.DB]",
    "Field0=\"ITEMNO\",ftInteger,0,true",
    "Field1=\"OrderNo\",ftInteger,0,true",
    // A lookup class as the Edit list leaves it in the file: no kind letter of its own.
    "[LINES.DB]",
    "Field0=\"LINENO\",ftInteger,0,true",
    "Field1=\"PART\",ftInteger,0,false",
    "Edit1=TDBLookupCombo",
    "[PARTS.DB]",
    "Field0=\"PARTNO\",ftInteger,0,true",
    "Field1=\"NAME\",ftString,30,false",
    "Index0=\"\",\"PARTNO\",ixPrimary,ixUnique",
    "[\xCA\xEB\xE8\xE5\xED\xF2\xFB.DB]",
    "Databasename=DEMO",
    "Field0=\"\xCA\xEE\xE4\",ftAutoInc,0,false", // Код
    "[PRICES.DBF]",
    "Field0=\"ITEM\",ftString,12,false",
    "Field1=\"PRICE\",ftBCD,2,10,false",
    "Label0=\xD2\xEE\xE2\xE0\xF0", // Товар
    "Index0=\"\",\"ITEM;PRICE\",ixPrimary,ixUnique",
    "[../OUT.DBF]",
    "Field0=\"A\",ftInteger,0,false",
    "[RATES.DBF]",
    "Field0=\"\xCA\xEE\xE4\",ftInteger,0,false", // Код
    "Field1=\"RATE\",ftFloat,0,false",
});

// The description is written anew for each test, so a test may replace it without touching the
// others. The parameterised suites below inherit the same set-up.
class GenerateCommandTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path ini;
    std::filesystem::path out;

    void SetUp() override {
        ini = dir / "velkar.ini";
        out = dir / "out";
        test::WriteBytes(ini, Description);
        // The folder must exist before the command runs: the refusal tests ask whether it is
        // empty, and is_empty throws on a path that does not exist.
        std::filesystem::create_directory(out);
    }

    // Puts --ini before the command name and --out after the test's own arguments, so
    // {"ORDERS.DB"} becomes --ini FILE generate ORDERS.DB --out FOLDER. An empty list is allowed
    // and leaves a call without a table, which one of the refusal cases needs.
    test::CliResult Generate(std::vector<std::string> args) {
        std::vector<std::string> all = {"--ini", ini.string(), "generate"};
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"--out", out.string()});
        return RunVelkarCli(all);
    }

    // The name is the unit's, without folder or extension. The extensions are in capitals, so on a
    // case-sensitive file system these two helpers do not find the lower-case files of the Lazarus
    // target; its tests read them directly.
    std::string Unit(const std::string& name = "uORDERS") { return ReadBytes(out / (name + ".PAS")); }
    std::string FormText(const std::string& name = "uORDERS") { return ReadBytes(out / (name + ".TXT")); }

    // Looks for the text directly followed by CR LF, so the end of the line must match exactly and
    // a file with bare LF endings fails. The start is not tied to a line start: the leading spaces
    // in an expected line demand at least that much indentation, and deeper indentation matches as
    // well.
    static bool Has(const std::string& text, const std::string& line) {
        return text.find(line + "\r\n") != std::string::npos;
    }
};

// With no options the names come from the table: ORDERS.DB gives uORDERS, TfrmORDERS, tblORDERS
// and dsORDERS. The control follows the field's type, so the ftDate field ADDED gets a date edit
// where the integer and string fields get plain ones.
TEST_F(GenerateCommandTest, WritesThreeFilesWithTheWizardsProposals) {
    auto r = Generate({"ORDERS.DB"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Stdout holds the three paths, one to a line in this order, and nothing else; the OK! goes to
    // stderr.
    EXPECT_EQ(r.out, (out / "uORDERS.PAS").string() + "\n" + (out / "uORDERS.TXT").string() + "\n" +
                         (out / "uORDERS.DFM").string() + "\n");
    EXPECT_EQ(r.err, "OK!\n");
    EXPECT_TRUE(std::filesystem::exists(out / "uORDERS.DFM"));
    std::string unit = Unit();
    EXPECT_TRUE(Has(unit, "  TfrmORDERS = class(TForm)"));
    EXPECT_TRUE(Has(unit, "    edtORDERNO: TDBEdit;"));
    EXPECT_TRUE(Has(unit, "    edtPART: TDBEdit;"));
    EXPECT_TRUE(Has(unit, "    edtADDED: TDBDateEdit;"));
    EXPECT_TRUE(Has(unit, "    tblORDERS: TTable;"));
    EXPECT_TRUE(Has(unit, "    dsORDERS: TDataSource;"));
    std::string text = FormText();
    // No --alias is given, so the database name is the Databasename of the table's section. The
    // caption below is its Label0 and not the field name ORDERNO.
    EXPECT_TRUE(Has(text, "    DatabaseName = 'SALESDB'"));
    EXPECT_TRUE(Has(text, "        Caption = 'Order No'"));
    EXPECT_TRUE(Has(text, "        Alignment = taRightJustify")); // vertical unless told
}

// unitLines must appear in the .PAS file and textLines in the .TXT file, written without their
// line ends because Has adds them. An empty list means that file is read but nothing is asked of
// it.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> unitLines;
    std::vector<std::string> textLines;
};
VELKAR_PRINT_CASE_AS_NAME(OptionCase)

class GenerateOptionsTest : public GenerateCommandTest, public ::testing::WithParamInterface<OptionCase> {};

// The table is the same in all cases and the case's options follow it. The run must succeed before
// the files are worth reading, hence the ASSERT; the line checks use EXPECT so that one missing
// line does not hide the next.
TEST_P(GenerateOptionsTest, ReachTheGeneratedFiles) {
    std::vector<std::string> args = {"ORDERS.DB"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    auto r = Generate(args);
    ASSERT_EQ(r.code, 0) << r.err;
    std::string unit = Unit();
    for (const auto& line : GetParam().unitLines)
        EXPECT_TRUE(Has(unit, line)) << line;
    std::string text = FormText();
    for (const auto& line : GetParam().textLines)
        EXPECT_TRUE(Has(text, line)) << line;
}

// Each case names only lines that show its option at work. In a link the detail's field stands
// left and the master's right: OrderNo=ORDERNO;ITEMNO=PART becomes WHERE OrderNo = :ORDERNO AND
// ITEMNO = :PART. Without --link the master's primary index supplies it: ORDERNO is matched to the
// detail's OrderNo regardless of case, and each side keeps its own spelling in MasterFields and
// IndexFieldNames.
INSTANTIATE_TEST_SUITE_P(
    Options, GenerateOptionsTest,
    ::testing::Values(
        OptionCase{"DatasetQuery", {"--dataset", "query"}, {"    qryORDERS: TQuery;"}, {}},
        OptionCase{"DatasetFibPlus", {"--dataset", "fibplus"}, {}, {"  object qryORDERS: TpFIBDataSet"}},
        OptionCase{"DatasetIbxQuery", {"--dataset", "ibxquery"}, {"    qryORDERS: TIBQuery;"}, {}},
        OptionCase{"DatasetIbxDataset",
                   {"--dataset", "ibxdataset"},
                   {},
                   {"    ModifySQL.Strings = ( 'UPDATE ORDERS SET'"}},
        OptionCase{"EditFormUsesTEditWhereNoClassIsDescribed",
                   {"--form", "edit"},
                   {"    edtORDERNO: TEdit;", "    edtPART: TEdit;", "    btnSave: TBitBtn;"},
                   {}},
        OptionCase{"MasterWithDetail",
                   {"--form", "master", "--detail", "ITEMS.DB"},
                   {"    tblITEMS: TTable;"},
                   {"    TableName = 'ITEMS.DB'"}},
        OptionCase{"LayoutGrid", {"--layout", "grid"}, {"    DBGrid1: TDBGrid;"}, {}},
        OptionCase{"LayoutHorizontal", {"--layout", "horizontal"}, {}, {"        Left = 108"}},
        OptionCase{"MasterLinksByThePrimaryIndex",
                   {"--form", "master", "--detail", "ITEMS.DB"},
                   {"  tblITEMS.Open;"},
                   {"    MasterFields = 'ORDERNO'", "    IndexFieldNames = 'OrderNo'"}},
        OptionCase{
            "LinkFieldsGiven",
            {"--form", "master", "--detail", "ITEMS.DB", "--dataset", "query", "--link",
             "OrderNo=ORDERNO;ITEMNO=PART"},
            {},
            // SALESDB is no alias of the alias file: the detail is named by its file, its fields as
            // described.
            {"    SQL.Strings = ( 'SELECT * FROM \"ITEMS.DB\" WHERE OrderNo = :ORDERNO AND ITEMNO = :PART')",
             "    DataSource = dsORDERS"}},
        OptionCase{
            "DataModuleOnlyWithModule", {"--module", "Data1"}, {"  uData1;", "  Data1.tblORDERS.Open;"}, {}},
        OptionCase{"GivenNamesAndAlias",
                   {"--form-name", "frmMain", "--datasource", "dsMain", "--alias", "C:\\Orders"},
                   {"  TfrmMain = class(TForm)", "    dsMain: TDataSource;"},
                   {"    DatabaseName = 'C:\\Orders'"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The name arrives in UTF-8 and must find a section stored in Windows-1251. File and component
// names are turned into Latin letters, Клиенты into Klienty, but DataField keeps the field's own
// bytes, since it has to name the field as the table does.
TEST_F(GenerateCommandTest, CyrillicTableNameIsTransliterated) {
    auto r = Generate({"Клиенты.DB"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(Unit("uKlienty"), "  frmKlienty: TfrmKlienty;"));
    EXPECT_TRUE(Has(FormText("uKlienty"), "    DatabaseName = 'DEMO'"));
    EXPECT_TRUE(Has(FormText("uKlienty"), "        DataField = '\xCA\xEE\xE4'"));
}

// The lookup table's primary index gives the key; a table without one takes
// the key given with it.
TEST_F(GenerateCommandTest, ALookupComboReadsTheLookupTableByItsKey) {
    // PARTS.DB has a primary index on PARTNO, so the key is found without being given and the
    // combo shows NAME. ITEMS.DB has no index, so ITEMNO is given as the key; it has no string
    // field either, and the combo shows the key itself. The combo comes from the Edit1 line of
    // LINES.DB, which belongs to the field PART.
    const struct {
        std::vector<std::string> lookup;
        std::vector<std::string> lines;
    } cases[] = {
        {{"--lookup", "PARTS.DB"},
         {"        LookupField = 'PARTNO'", "        LookupDisplay = 'NAME'",
          "        LookupSource = dsPARTS"}},
        {{"--lookup", "ITEMS.DB", "--lookup-key", "ITEMNO"},
         {"        LookupField = 'ITEMNO'", "        LookupDisplay = 'ITEMNO'",
          "        LookupSource = dsITEMS"}},
    };
    // Both rounds write uLINES into the same folder, so the second would stop at the overwrite
    // question without --force.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"LINES.DB", "--force"};
        args.insert(args.end(), c.lookup.begin(), c.lookup.end());
        auto r = Generate(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // Only the last four characters, OK! and the line end, are compared, because the second
        // round prints its overwrite answer before them.
        EXPECT_EQ(r.err.substr(r.err.size() - 4), "OK!\n");
        const std::string text = FormText("uLINES");
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Has(text, line)) << line << "\n" << text;
    }
}

// The detail has no section in the description, so there is nothing to check ORDER_NO against. The
// run says so, still succeeds, and copies the name into the form as it was typed.
TEST_F(GenerateCommandTest, LinkToAnUndescribedDetailIsSaidAndKept) {
    auto r =
        Generate({"ORDERS.DB", "--form", "master", "--detail", "NOTES.DB", "--link", "ORDER_NO=ORDERNO"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Cuts out the first line with its line end. Were there no line end, npos + 1 wraps to 0, the
    // cut is empty and the comparison fails, as it should.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "velkar-cli generate: Link fields: NOTES.DB is not described, so the link cannot be checked\n");
    EXPECT_TRUE(Has(FormText(), "    IndexFieldNames = 'ORDER_NO'"));
}

TEST_F(GenerateCommandTest, TheMissingDataModuleIsWrittenAndAnExistingOneOnlyChecked) {
    auto r = Generate({"ORDERS.DB", "--module", "Data1"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The form's three files are listed first and the module's three after them.
    std::string files;
    for (const char* name :
         {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM", "uData1.PAS", "uData1.TXT", "uData1.DFM"})
        files += (out / name).string() + "\n";
    EXPECT_EQ(r.out, files);
    EXPECT_EQ(r.err, "OK!\n");

    // Another form's module, without what this form needs: kept, and named
    // with what it lacks; the form and the module do not build together, so
    // the run fails.
    const std::string other = ReadBytes(out / "uData1.PAS");
    // The first run made the module for a table component, while this one asks for a query, so the
    // module that is there lacks qryORDERS. --force covers the form's files but not an existing
    // module. The form is written, which is why OK! appears, yet the exit code is 1.
    r = Generate({"ORDERS.DB", "--module", "Data1", "--dataset", "query", "--force"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Overwrite file <" + (out / "uORDERS.PAS").string() + ">? Yes (--force)\nOK!\n" +
                         "velkar-cli generate: Warning: the data module " + (out / "uData1.PAS").string() +
                         " was there already and was left as it is; it lacks components the form expects " +
                         "from it: qryORDERS: TQuery\n");
    // The module must be the same byte for byte, although --force was given.
    EXPECT_EQ(ReadBytes(out / "uData1.PAS"), other);
}

// The module's form files without its unit are not the run's to replace
// unasked: each is named, and only --force writes over them.
TEST_F(GenerateCommandTest, TheModulesFilesThereAreReplacedOnlyWithForce) {
    // Only uData1.PAS is absent, and it is the unit that decides whether the module counts as
    // missing. The run therefore wants to write the module and meets these two files.
    test::WriteBytes(out / "uData1.TXT", "mine");
    test::WriteBytes(out / "uData1.DFM", "mine");
    auto r = Generate({"ORDERS.DB", "--module", "Data1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // The first No ends the run: the question about the .TXT file is asked, and the one about the
    // .DFM file does not follow.
    EXPECT_EQ(r.err, "Overwrite file <" + (out / "uData1.TXT").string() +
                         ">? No (give --force to overwrite)\nAny Errors!\n");
    // The form's own files are not there either, although nothing stood in their way, so the
    // questions are settled before the first file is written.
    EXPECT_EQ(test::FilesIn(out), (std::vector<std::string>{"uData1.DFM", "uData1.TXT"}));
    r = Generate({"ORDERS.DB", "--module", "Data1", "--force"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadBytes(out / "uData1.DFM"), "mine");
}

// A No for one file holds back the whole set: the .TXT file, which did not exist, is not written
// either, so no new form file ends up beside an old unit.
TEST_F(GenerateCommandTest, ExistingUnitIsKeptWithoutForce) {
    test::WriteBytes(out / "uORDERS.PAS", "old");
    auto r = Generate({"ORDERS.DB"});
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Overwrite file <" + (out / "uORDERS.PAS").string() +
                         ">? No (give --force to overwrite)\nAny Errors!\n");
    EXPECT_EQ(Unit(), "old");
    EXPECT_FALSE(std::filesystem::exists(out / "uORDERS.TXT"));
}

// The counterpart of the test above: the same old unit, now replaced because of --force.
TEST_F(GenerateCommandTest, ForceOverwrites) {
    test::WriteBytes(out / "uORDERS.PAS", "old");
    auto r = Generate({"ORDERS.DB", "--force"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(Unit(), "old");
}

// The Lazarus target: a unit named in lower case and its UTF-8 form file,
// nothing converted; a dBASE folder's table through TDbf with the folder's
// path, a label in UTF-8.
TEST_F(GenerateCommandTest, LazarusTargetWritesTheUnitAndItsUtf8FormFile) {
    // The alias is a folder path here, which selects the dBASE way of opening the table. The
    // folder holds no PRICES.DBF; the form is made from the description alone.
    auto r = Generate({"PRICES.DBF", "--target", "lazarus", "--alias", dir.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, (out / "uprices.pas").string() + "\n" + (out / "uprices.lfm").string() + "\n");
    EXPECT_EQ(r.err, "OK!\n");
    // Counts the folder's entries, so a stray .TXT, .DFM or other extra file would fail the test.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2);
    const std::string unit = ReadBytes(out / "uprices.pas");
    EXPECT_TRUE(Has(unit, "{$mode delphi}{$H+}"));
    EXPECT_TRUE(Has(unit, "{$R *.lfm}"));
    EXPECT_TRUE(Has(unit, "    tblPRICES: TDbf;"));
    const std::string form = ReadBytes(out / "uprices.lfm");
    // The path is given without a slash at its end and must come out with one.
    EXPECT_TRUE(Has(form, "    FilePath = '" + dir.path().string() + "/'"));
    EXPECT_TRUE(Has(form, "    TableName = 'PRICES.DBF'"));
    // The label is stored as the Windows-1251 bytes D2 EE E2 E0 F0 and must arrive as ten bytes of
    // UTF-8, two for each of its five letters.
    EXPECT_TRUE(Has(form, "        Caption = '\xD0\xA2\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x80'")); // Товар
}

// A dBASE form reads its table's text in the code page the description
// names (describe's TextCodePage; 866 without one, as describe assumes), and
// generate says when the form will open a table read-only because TDbf cannot
// keep one of its indexes up to date; the form is written all the same.
TEST_F(GenerateCommandTest, LazarusDbaseFormsTakeTheDescribedCodePageAndWarnOfIndexesTDbfCannotKeep) {
    // Replaces the file from SetUp with the same text plus a table that names its code page.
    // PRICES.DBF names none, so the two tables cover both the described page and the default.
    test::WriteBytes(ini, Description + test::CrlfLines({"[NOTES.DBF]", "Field0=\"ITEM\",ftString,12,false",
                                                         "TextCodePage=1252"}));
    // One table folder and what the form made for it must say. tag is the line expected in the
    // form without its indentation, and warning is empty where the table can be edited.
    struct Case {
        const char* table;
        const char* unit;
        std::vector<std::string> files; // beside the table file, which is written first
        unsigned char indexMark;        // header byte 28
        std::string tag;
        std::string warning;
    };
    // Byte 28 of a dBASE header tells that the table has an .mdx index of its own. Set to 1 with
    // no such file, it gives the "missing" warning; in the last case PRICES.MDX is there and
    // satisfies it, although the table file is prices.dbf in lower case. The .CDX and .ndx files
    // give a warning by being there at all, with the byte at 0.
    const Case cases[] = {
        {"PRICES.DBF", "uprices", {}, 0, "Tag = 866", ""},
        {"NOTES.DBF",
         "unotes",
         {"notes.CDX"},
         0,
         "Tag = 1252",
         "The form opens NOTES.DBF read-only: its index notes.CDX is of a kind TDbf cannot keep up to date"},
        {"PRICES.DBF",
         "uprices",
         {"prices.ndx"},
         0,
         "Tag = 866",
         "The form opens PRICES.DBF read-only: its index prices.ndx is of a kind TDbf cannot keep up to "
         "date"},
        {"PRICES.DBF",
         "uprices",
         {},
         1,
         "Tag = 866",
         "The form opens PRICES.DBF read-only: its index prices.mdx, which the table's header names, is "
         "missing"},
        {"PRICES.DBF", "uprices", {"PRICES.MDX"}, 1, "Tag = 866", ""},
    };
    // Both folders are emptied for each case. Several cases share PRICES.DBF, so a leftover index
    // would change the next warning, and a leftover unit would stop the next run, which has no
    // --force. remove_all accepts that the tables folder is not there the first time.
    for (const Case& c : cases) {
        for (const std::filesystem::path& folder : {dir / "tables", out}) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
        }
        // Only the 32-byte file header is written, with the dBASE III version byte and the index
        // mark; there are no field descriptors and no records. The fields come from the
        // description.
        std::string head(32, '\0');
        head[0] = 0x03;
        head[28] = char(c.indexMark);
        std::string name = c.table;
        // The file on disk is prices.dbf while the description says PRICES.DBF, so each case also
        // checks that the table is found whatever its case. The cast is needed because tolower is
        // undefined for negative char values.
        for (char& ch : name)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        test::WriteBytes(dir / "tables" / name, head);
        // The index files are empty, so the warning can rest only on their names.
        for (const std::string& file : c.files)
            test::WriteBytes(dir / "tables" / file, "");
        auto r = Generate({c.table, "--target", "lazarus", "--alias", (dir / "tables").string()});
        ASSERT_EQ(r.code, 0) << r.err;
        // The closing remark in brackets is the same for all warnings and is added here, not in
        // the table of cases. OK! follows the warning, as the form is written either way.
        EXPECT_EQ(r.err, c.warning.empty() ? "OK!\n"
                                           : c.warning + " (it would be left out of date by an edit)\nOK!\n");
        EXPECT_TRUE(Has(ReadBytes(out / (std::string(c.unit) + ".lfm")), "    " + c.tag)) << c.table;
    }
}

// On SQLite the form holds its connection, written before the query, and no
// password; the query updates through statements keyed on the primary
// index's fields, with :NAME and :OLD_NAME parameters.
TEST_F(GenerateCommandTest, LazarusTargetOnSqliteConnectsBeforeItsQuery) {
    // The alias decides the kind of storage, not the table name: PRICES.DBF is used under DEMO as
    // an SQL table, and the statements name it PRICES, without the extension.
    auto r = Generate({"PRICES.DBF", "--target", "lazarus", "--alias", "DEMO", "--dataset", "query"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string form = ReadBytes(out / "uprices.lfm");
    const std::size_t connection = form.find("  object SQLConnection1: TSQLite3Connection\r\n");
    const std::size_t query = form.find("  object qryPRICES: TSQLQuery\r\n");
    // Both positions must be checked before they are compared: a missing query would give npos,
    // the largest value, and the comparison below would then pass by mistake.
    ASSERT_NE(connection, std::string::npos);
    ASSERT_NE(query, std::string::npos);
    EXPECT_LT(connection, query);
    EXPECT_TRUE(Has(form, "    LoginPrompt = False"));
    EXPECT_EQ(form.find("Password"), std::string::npos);
    EXPECT_TRUE(Has(form, "    SQL.Strings = ( 'SELECT * FROM PRICES' )"));
    // The index covers ITEM and PRICE, which are all the fields, so both stand in SET and in
    // WHERE. CASE keeps the stored value when the new parameter equals the old one; IS also treats
    // two NULLs as equal, which = does not. The block is compared as one string, so the order of
    // its lines counts too.
    EXPECT_NE(form.find("    UpdateSQL.Strings = ( 'UPDATE PRICES SET'\r\n"
                        "    '     ITEM = CASE WHEN :ITEM IS :OLD_ITEM THEN ITEM ELSE :ITEM END,'\r\n"
                        "    '     PRICE = CASE WHEN :PRICE IS :OLD_PRICE THEN PRICE ELSE :PRICE END'\r\n"
                        "    'WHERE'\r\n"
                        "    '     ITEM = :OLD_ITEM AND'\r\n"
                        "    '     PRICE = :OLD_PRICE' )\r\n"),
              std::string::npos)
        << form;
    const std::string unit = ReadBytes(out / "uprices.pas");
    // The options are set together in the unit's code: an edit is applied and committed by itself,
    // and the rows stay open after the commit.
    EXPECT_TRUE(
        Has(unit, "  qryPRICES.Options := [sqoAutoApplyUpdates, sqoAutoCommit, sqoKeepOpenOnCommit];"));
    EXPECT_TRUE(Has(unit, "  qryPRICES.UsePrimaryKeyAsKey := False;"));
}

// One call that must fail. code is 2 for a wrong command line and 1 for a request that was
// understood but refused; err is the start of the expected stderr, and where it ends in a line end
// it fixes that whole line.
struct RefusedCall {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string err;
};
VELKAR_PRINT_CASE_AS_NAME(RefusedCall)

class GenerateRefusedTest : public GenerateCommandTest, public ::testing::WithParamInterface<RefusedCall> {};

// The empty folder is the point of the test: a refusal has to come before the first file is
// written, or half a form would be left behind. If stderr is shorter than the expected text,
// substr returns what there is and the comparison fails.
TEST_P(GenerateRefusedTest, WritesNothing) {
    auto r = Generate(GetParam().args);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_EQ(r.err.substr(0, GetParam().err.size()), GetParam().err) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

// An empty table name is still one argument and gives code 1, while no argument at all gives 2.
// PARTS.DB fails as a detail because it has no field named like the master's key ORDERNO, so no
// link can be proposed. In A=B' OR 1=1 the first equals sign divides the pair, and all that
// follows is taken as the master's field. ITEMS.DB serves wherever a table without an index is
// wanted. The Lazarus cases give / as the alias, so they are refused as tables in a folder.
INSTANTIATE_TEST_SUITE_P(
    Calls, GenerateRefusedTest,
    ::testing::Values(
        RefusedCall{"MasterWithoutDetail",
                    {"ORDERS.DB", "--form", "master"},
                    1,
                    "velkar-cli generate: Detail Table Name is Empty\n"},
        RefusedCall{
            "UpdateStatementsWithoutAKey",
            {"ITEMS.DB", "--dataset", "ibxdataset"},
            1,
            "velkar-cli: ITEMS.DB has no primary or unique index in its description: the form's "
            "update, delete and refresh statements would have no key to find one row by. Add the table's "
            "key to its description (an index marked ixPrimary or ixUnique), or choose a dataset kind "
            "that writes no statements (Table, Query or IBX Query)\n"},
        RefusedCall{"EmptyLookup",
                    {"ORDERS.DB", "--lookup", ""},
                    1,
                    "velkar-cli generate: Lookup Table Name is Empty\n"},
        RefusedCall{"EmptyTable", {""}, 1, "velkar-cli generate: Table Name is Empty\n"},
        RefusedCall{"DetailWithoutMaster",
                    {"ORDERS.DB", "--detail", "ITEMS.DB"},
                    2,
                    "velkar-cli generate: --detail goes with --form master\n"},
        RefusedCall{
            "UnknownDataset",
            {"ORDERS.DB", "--dataset", "ado"},
            2,
            "velkar-cli generate: --dataset takes table|query|fibplus|ibxquery|ibxdataset, not 'ado'\n"},
        RefusedCall{"UnknownTarget",
                    {"ORDERS.DB", "--target", "pascal"},
                    2,
                    "velkar-cli generate: --target takes delphi|lazarus, not 'pascal'\n"},
        RefusedCall{
            "LazarusOnParadox",
            {"ORDERS.DB", "--target", "lazarus", "--alias", "/"},
            1,
            "velkar-cli: The Lazarus target cannot use ORDERS.DB: it is a Paradox table, and the LCL "
            "has no dataset for Paradox or text tables (dBASE folders, SQLite, Firebird and PostgreSQL "
            "have one)\n"},
        RefusedCall{"LazarusDetailOnParadox",
                    {"PRICES.DBF", "--target", "lazarus", "--alias", "/", "--form", "master", "--detail",
                     "ITEMS.DB", "--link", "ITEMNO=ITEM"},
                    1,
                    "velkar-cli: The Lazarus target cannot use ITEMS.DB: it is a Paradox table"},
        RefusedCall{"LazarusOnACyrillicDbaseField",
                    {"RATES.DBF", "--target", "lazarus", "--alias", "/"},
                    1,
                    "velkar-cli: The Lazarus target cannot use the field \xD0\x9A\xD0\xBE\xD0\xB4 of "
                    "RATES.DBF: the LCL reads the field names of a dBASE table in the table's code page, so "
                    "a form can name only fields of Latin letters, digits and signs there; rename the field "
                    "or use an SQL storage\n"},
        RefusedCall{
            "LazarusOnATableNameWithAPath",
            {"../OUT.DBF", "--target", "lazarus", "--alias", "/"},
            1,
            "velkar-cli: The Lazarus target cannot use ../OUT.DBF: a table name cannot lead out of its "
            "folder (no / or \\, neither . nor ..)\n"},
        RefusedCall{"LazarusWithModule",
                    {"PRICES.DBF", "--target", "lazarus", "--alias", "/", "--module", "Data"},
                    1,
                    "velkar-cli: The Lazarus target writes no data module: the form holds its own datasets "
                    "(generate it without a data module)\n"},
        RefusedCall{"LinkWithoutMaster",
                    {"ORDERS.DB", "--link", "A=B"},
                    2,
                    "velkar-cli generate: --link goes with --form master\n"},
        RefusedCall{"MasterDetailWithoutALink",
                    {"ORDERS.DB", "--form", "master", "--detail", "PARTS.DB"},
                    1,
                    "velkar-cli: The master/detail form of ORDERS.DB and PARTS.DB has no link fields, and "
                    "without them the detail shows every row under every master; give them as DETAIL=MASTER "
                    "(the Link fields box on the wizard's Tables page, --link on the command line)\n"},
        RefusedCall{
            "LookupComboWithoutALookupTable",
            {"LINES.DB"},
            1,
            "velkar-cli: Field PART: its control TDBLookupCombo lists the rows of a lookup table, and "
            "no lookup table was chosen; choose one (Use Lookup Fields on the wizard's Tables page, "
            "--lookup TABLE on the command line) or give the field another control class\n"},
        RefusedCall{"LookupTableWithoutAKey",
                    {"LINES.DB", "--lookup", "ITEMS.DB"},
                    1,
                    "velkar-cli: The lookup table ITEMS.DB has no primary index in the description file, so "
                    "its lookup controls would have no key field; give the key (Lookup key on the wizard's "
                    "Tables page, --lookup-key FIELD on the command line), describe the table with its "
                    "primary index or choose another lookup table\n"},
        RefusedCall{"LookupKeyThatIsNoField",
                    {"LINES.DB", "--lookup", "PARTS.DB", "--lookup-key", "NOPE"},
                    1,
                    "velkar-cli: Lookup key: 'NOPE' is not a field of PARTS.DB\n"},
        RefusedCall{"LookupKeyWithoutLookup",
                    {"LINES.DB", "--lookup-key", "PARTNO"},
                    2,
                    "velkar-cli generate: --lookup-key goes with --lookup\n"},
        RefusedCall{"NoLinkIsNoOption",
                    {"ORDERS.DB", "--form", "master", "--detail", "ITEMS.DB", "--no-link"},
                    2,
                    "velkar-cli generate: unknown option --no-link"},
        RefusedCall{
            "LinkThatIsNoFieldName",
            {"ORDERS.DB", "--form", "master", "--detail", "ITEMS.DB", "--link", "A=B' OR 1=1"},
            1,
            "velkar-cli: Link fields: 'B' OR 1=1' is not a plain field name (letters, digits and _)\n"},
        RefusedCall{"LinkToAFieldTheMasterLacks",
                    {"ORDERS.DB", "--form", "master", "--detail", "ITEMS.DB", "--link", "OrderNo=NOPE"},
                    1,
                    "velkar-cli: Link fields: 'NOPE' is not a field of ORDERS.DB\n"},
        RefusedCall{"LinkToAFieldTheDetailLacks",
                    {"ORDERS.DB", "--form", "master", "--detail", "ITEMS.DB", "--link", "PART=PART"},
                    1,
                    "velkar-cli: Link fields: 'PART' is not a field of ITEMS.DB\n"},
        RefusedCall{"ModuleNamedAsAControl",
                    {"ORDERS.DB", "--module", "edtORDERNO"},
                    1,
                    "velkar-cli: Module Name: 'edtORDERNO' is also the name of a component of the form\n"},
        RefusedCall{"ModuleNamedAsTheForm",
                    {"ORDERS.DB", "--form-name", "Module1", "--module", "Module1"},
                    1,
                    "velkar-cli: Module Name: 'Module1' is also the Form Name\n"},
        RefusedCall{"NoTable", {}, 2, "velkar-cli generate: generate needs exactly one TABLE\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velkar
