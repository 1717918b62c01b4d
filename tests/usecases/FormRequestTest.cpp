/*
 * Checks how the choices made for a generated form become a GenerationRequest: SQL naming,
 * storage, key fields, master/detail link and lookup fields. Before each test the fixture writes a
 * small description file to a temporary folder, and it supplies two alias lookups with fixed
 * answers, one of which counts its calls. Most tests fill a FormChoices, pass it through Build and
 * compare fields of the request. One calls BuildGenerationRequest directly, with a callable in
 * place of the file, to see whether the description gets opened at all. Tests that need more
 * tables must append them to the file before calling Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "IniFile.h"
#include "TestSupport.h"
#include "usecases/FormRequest.h"

namespace velkar::test {
namespace {

// Orders and their lines, and customers to look up.
class FormRequestTest : public ::testing::Test {
protected:
    // Must stay declared before ini, whose initializer uses it: members are initialized in
    // declaration order.
    TempDir dir;
    std::filesystem::path ini = dir / "velkar.ini";
    // Starts at 0 in every test, since GoogleTest constructs a new fixture object for each one.
    int storageAsked = 0;
    // Only "PG" has a rule for unquoted names; every other alias, the empty one included, yields
    // nullopt.
    AliasLookups alias{[](const std::string& name) -> std::optional<UnquotedNames> {
                           if (name == "PG")
                               return UnquotedNames::Lower;
                           return std::nullopt;
                       },
                       [this](const std::string& name) {
                           ++storageAsked;
                           StoragePlace place;
                           place.kind = StorageKind::Postgres;
                           // The alias name comes back as the database, so a test can tell which
                           // alias was asked for.
                           place.database = name;
                           return place;
                       }};

    void SetUp() override {
        // The tables are chosen to fit together: ORDERNO is the whole primary index of ORDERS.DB
        // and the first part of the one in ITEMS.DB, while COMPANY is the only string field.
        WriteBytes(
            ini, CrlfLines({"[Tables]", "Name1=ORDERS.DB", "Name2=ITEMS.DB", "Name3=CUSTOMER.DB", "",
                            "[ORDERS.DB]", "Field0=\"ORDERNO\",ftInteger,0,true",
                            "Field1=\"CUSTNO\",ftInteger,0,false", "Index0=\"\",\"ORDERNO\", ixPrimary", "",
                            "[ITEMS.DB]", "Field0=\"ORDERNO\",ftInteger,0,true",
                            "Field1=\"ITEMNO\",ftInteger,0,true", "Index0=\"\",\"ORDERNO;ITEMNO\", ixPrimary",
                            "", "[CUSTOMER.DB]", "Field0=\"CUSTNO\",ftInteger,0,true",
                            "Field1=\"COMPANY\",ftString,30,false", "Index0=\"\",\"CUSTNO\", ixPrimary"}));
    }

    GenerationRequest Build(FormChoices choices) {
        // The file is read anew on each call, so sections appended by a test are seen. The choices
        // arrive by value, so moving them leaves the caller's own copy usable for another Build.
        return BuildGenerationRequest(std::move(choices), IniFile(ini), alias);
    }
};

TEST_F(FormRequestTest, TheProposedNamesAreTheTableWithoutItsExtension) {
    ProposedFormNames names = ProposeFormNames("CUSTOMER.DB");
    EXPECT_EQ(names.form, "frmCUSTOMER");
    EXPECT_EQ(names.datasource, "dsCUSTOMER");
}

TEST_F(FormRequestTest, ADelphiFormNamesTheAliasOnlyAndTakesItsSqlNames) {
    // Target and dataset kind keep their defaults here, which the expectations below depend on.
    FormChoices choices;
    choices.mainTable = "ORDERS.DB";
    choices.aliasName = "PG";
    GenerationRequest request = Build(choices);
    EXPECT_EQ(request.SqlNames, UnquotedNames::Lower);
    EXPECT_EQ(storageAsked, 0) << "only the Lazarus target connects by itself";
    EXPECT_TRUE(request.KeyFields.empty());
    EXPECT_EQ(request.MainTableName, "ORDERS.DB");
    EXPECT_EQ(request.AliasName, "PG");

    choices.aliasName = "FILES";
    EXPECT_EQ(Build(choices).SqlNames, std::nullopt) << "a storage of files";
}

TEST_F(FormRequestTest, TheDescriptionFileIsOpenedOnlyForWhatNeedsIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*choose)(FormChoices&);
        bool opens;
    };
    const Case cases[] = {
        {"a plain Delphi form", [](FormChoices&) {}, false},
        {"a master/detail form with its link given",
         [](FormChoices& c) {
             c.formKind = fkMasterDetail;
             c.detailTable = "ITEMS.DB";
             // An empty list is still a given link, unlike the unset optional in the next case, so
             // nothing has to be proposed from the indexes.
             c.linkFields = LinkFields{};
         },
         false},
        {"a master/detail form whose link is proposed",
         [](FormChoices& c) {
             c.formKind = fkMasterDetail;
             c.detailTable = "ITEMS.DB";
         },
         true},
        {"a lookup", [](FormChoices& c) { c.lookupTable = "CUSTOMER.DB"; }, true},
        {"the Lazarus target", [](FormChoices& c) { c.target = OutputTarget::Lazarus; }, true},
        {"a Delphi kind with update statements", [](FormChoices& c) { c.datasetKind = dkIBXDataset; }, true},
        {"a Delphi query without them", [](FormChoices& c) { c.datasetKind = dkIBXQuery; }, false},
    };
    for (const Case& c : cases) {
        FormChoices choices;
        choices.mainTable = "ORDERS.DB";
        c.choose(choices);
        // Declared inside the loop so that each case starts with an unopened file and a zero
        // count.
        std::optional<IniFile> file;
        int opened = 0;
        BuildGenerationRequest(
            choices,
            [&]() -> const IniFile& {
                // Opens on the first call and hands out the same object afterwards. The count
                // therefore never exceeds 1: it tells whether the file was needed, not how often
                // it was asked for.
                if (!file) {
                    ++opened;
                    file.emplace(ini);
                }
                return *file;
            },
            alias);
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.what;
    }
}

TEST_F(FormRequestTest, ALazarusFormKnowsWhereTheTablesAreAndTheMainTablesKey) {
    FormChoices choices;
    choices.target = OutputTarget::Lazarus;
    choices.mainTable = "ITEMS.DB";
    choices.aliasName = "PG";
    GenerationRequest request = Build(choices);
    EXPECT_EQ(storageAsked, 1);
    EXPECT_EQ(request.Storage.kind, StorageKind::Postgres);
    EXPECT_EQ(request.Storage.database, "PG");
    // The order is that of the index text "ORDERNO;ITEMNO".
    EXPECT_EQ(request.KeyFields, (std::vector<std::string>{"ORDERNO", "ITEMNO"}));
}

// The statements find a row by every field of the primary index, else of
// the first unique index that names fields (an expression has none); a
// table with neither has no key. A plain Delphi table form needs none.
TEST_F(FormRequestTest, TheKeyIsThePrimaryIndexElseTheFirstUniqueOne) {
    // In LOG.DB, Index0 is unique but an expression and Index1 is not unique, so Index2 supplies
    // the key. Its text "CODE;day" differs in case from the fields Code and DAY; the expected key
    // has the spelling of the field lines.
    WriteBytes(ini, ReadBytes(ini) +
                        CrlfLines({"", "[LOG.DB]", "Field0=\"Code\",ftInteger,0,true",
                                   "Field1=\"DAY\",ftDate,0,true", "Field2=\"NOTE\",ftString,20,false",
                                   "Index0=\"IXE\",\"UPPER(NOTE)\", ixUnique, ixExpression",
                                   "Index1=\"BYNOTE\",\"NOTE\"", "Index2=\"BYDAY\",\"CODE;day\", ixUnique",
                                   "", "[NOKEY.DB]", "Field0=\"NOTE\",ftString,20,false",
                                   "Index0=\"BYNOTE\",\"NOTE\""}));
    struct Case {
        const char* table;
        OutputTarget target;
        DatasetKind kind;
        std::vector<std::string> key;
    } cases[] = {
        {"ITEMS.DB", OutputTarget::Delphi, dkFIBplus, {"ORDERNO", "ITEMNO"}},
        {"LOG.DB", OutputTarget::Delphi, dkIBXDataset, {"Code", "DAY"}},
        {"LOG.DB", OutputTarget::Lazarus, dkTable, {"Code", "DAY"}},
        {"NOKEY.DB", OutputTarget::Lazarus, dkTable, {}},
        {"ITEMS.DB", OutputTarget::Delphi, dkTable, {}},
    };
    for (const Case& c : cases) {
        FormChoices choices;
        choices.target = c.target;
        choices.datasetKind = c.kind;
        choices.mainTable = c.table;
        EXPECT_EQ(Build(choices).KeyFields, c.key) << c.table << " " << int(c.kind);
    }
}

struct LinkCase {
    const char* name;
    FormKind formKind;
    // Unset means the user gave no link, so one is proposed; an empty list means the link was
    // cleared and stays empty.
    std::optional<LinkFields> given;
    LinkFields expected;
};
VELKAR_PRINT_CASE_AS_NAME(LinkCase)

class LinkChoices : public FormRequestTest, public ::testing::WithParamInterface<LinkCase> {};

// The proposal pairs ORDERNO with ORDERNO, as the primary index field of ORDERS.DB also exists in
// ITEMS.DB. The given pair, ITEMNO with CUSTNO, differs from it on purpose, so a proposal
// overriding the user's link would show. A form that is not master/detail ends with no link even
// when one was given.
TEST_P(LinkChoices, TheLinkIsTheUsersOrProposedByTheMastersPrimaryIndex) {
    FormChoices choices;
    choices.formKind = GetParam().formKind;
    choices.mainTable = "ORDERS.DB";
    choices.detailTable = "ITEMS.DB";
    choices.linkFields = GetParam().given;
    EXPECT_EQ(Build(choices).LinkFields, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChoices,
    ::testing::Values(LinkCase{"proposed", fkMasterDetail, std::nullopt, {{"ORDERNO", "ORDERNO"}}},
                      LinkCase{
                          "given", fkMasterDetail, LinkFields{{"ITEMNO", "CUSTNO"}}, {{"ITEMNO", "CUSTNO"}}},
                      LinkCase{"cleared", fkMasterDetail, LinkFields{}, {}},
                      LinkCase{"not a master form", fkSimple, LinkFields{{"ITEMNO", "CUSTNO"}}, {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "not a master
        // form" becomes "not_a_master_form". The results must also stay unique within the suite.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(FormRequestTest, ALookupTableGivesItsKeyAndItsFirstStringField) {
    FormChoices choices;
    choices.mainTable = "ORDERS.DB";
    choices.lookupTable = "CUSTOMER.DB";
    GenerationRequest request = Build(choices);
    EXPECT_EQ(request.LookupKeyField, "CUSTNO");
    EXPECT_EQ(request.LookupDisplayField, "COMPANY");
}

// A key given with the lookup table is taken over its primary index, and
// shown where the table has no string field; an undescribed table has only it.
TEST_F(FormRequestTest, AKeyGivenWithTheLookupTableIsTaken) {
    // ITEMS.DB has only integer fields, so the given ITEMNO is also displayed, not ORDERNO, which
    // leads its primary index. NONE.DB has no section in the file, so ID serves as both without
    // being checked against any field.
    const struct {
        const char* table;
        const char* key;
        const char* display;
    } cases[] = {
        {"CUSTOMER.DB", "COMPANY", "COMPANY"}, {"ITEMS.DB", "ITEMNO", "ITEMNO"}, {"NONE.DB", "ID", "ID"}};
    for (const auto& c : cases) {
        FormChoices choices;
        choices.mainTable = "ORDERS.DB";
        choices.lookupTable = c.table;
        choices.lookupKey = c.key;
        GenerationRequest request = Build(choices);
        EXPECT_EQ(request.LookupKeyField, c.key) << c.table;
        EXPECT_EQ(request.LookupDisplayField, c.display) << c.table;
    }
}

} // namespace
} // namespace velkar::test
