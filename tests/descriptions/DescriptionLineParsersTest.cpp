/*
 * Fixes what single lines of a description file mean once parsed, with stress on odd and broken
 * input, which yields default or cut values here and no error. Two parameterised tests run
 * ParseFieldLine and ParseIndexLine over tables of cases and compare the result member by member.
 * A separate test covers the lookups from names to types and options, and the last one joins the
 * pieces: it reads an example file through IniFile and passes its values to the same parsers and
 * lookups.
 */
#include <gtest/gtest.h>

#include "DescriptionLineParsers.h"
#include "NameTables.h"
#include "TestSupport.h"

using namespace velkar;

namespace {

// The first two members are the test's name and its input; the rest is the expected result, in the
// order in which the test compares it.
struct FieldLineCase {
    const char* name;
    std::string line;
    std::string fieldName;
    FieldType type;
    int size;
    int precision;
    bool required;
};
VELKAR_PRINT_CASE_AS_NAME(FieldLineCase)

class FieldLines : public testing::TestWithParam<FieldLineCase> {};

TEST_P(FieldLines, ReadAsTheRulesSay) {
    const auto& c = GetParam();
    FieldDescription f = ParseFieldLine(c.line);
    EXPECT_EQ(f.FieldName, c.fieldName);
    EXPECT_EQ(f.FieldType, c.type);
    EXPECT_EQ(f.FieldSize, c.size);
    EXPECT_EQ(f.FieldPrecision, c.precision);
    EXPECT_EQ(f.FieldRequired, c.required);
}

// With four values the fourth serves twice: 1 means required and also precision 1, while TRUE
// gives precision 0. With five, the fourth is only the precision and the fifth the flag, so
// 1,false is not required. Sizes keep their low 16 bits: -1 becomes 65535 and 70000 becomes 70000
// - 65536 = 4464. A size that is no number gives 0, an unknown type gives ftUnknown, and a name of
// 40 characters is cut to 32.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FieldLines,
    testing::Values(
        FieldLineCase{"Plain", "\"ID\",ftInteger,0,false", "ID", ftInteger, 0, 0, false},
        FieldLineCase{"TypeCaseAndTrueCase", "\"ID\",ftinteger,0,TRUE", "ID", ftInteger, 0, 0, true},
        FieldLineCase{"YesIsNotRequired", "\"ID\",ftInteger,0,yes", "ID", ftInteger, 0, 0, false},
        FieldLineCase{"OneIsRequiredAndPrecision", "\"ID\",ftInteger,0,1", "ID", ftInteger, 0, 1, true},
        FieldLineCase{"FiveValuesKeepTheFlagInFifthPlace", "\"PRICE\",ftBCD,8,2,true", "PRICE", ftBCD, 8, 2,
                      true},
        FieldLineCase{"FiveValuesPrecisionOneIsNotRequired", "\"PRICE\",ftBCD,8,1,false", "PRICE", ftBCD, 8,
                      1, false},
        FieldLineCase{"FiveValuesWithBlanks", " \"PRICE\" , ftBCD , 0 , 1 , TRUE ", "PRICE", ftBCD, 0, 1,
                      true},
        FieldLineCase{"UnknownType", "\"ID\",ftText,0,false", "ID", ftUnknown, 0, 0, false},
        FieldLineCase{"SizeNotANumber", "\"ID\",ftString,abc,false", "ID", ftString, 0, 0, false},
        FieldLineCase{"NegativeSize", "\"ID\",ftString,-1,false", "ID", ftString, 65535, 0, false},
        FieldLineCase{"SizeAbove16Bits", "\"ID\",ftString,70000,false", "ID", ftString, 4464, 0, false},
        FieldLineCase{"BlanksAroundValues", " \"A B\" , ftString , 12 , true ", "A B", ftString, 12, 0, true},
        FieldLineCase{"MissingFourthValue", "\"ID\",ftDate,0", "ID", ftDate, 0, 0, false},
        FieldLineCase{"LongNameIsCut", "\"" + std::string(40, 'N') + "\",ftString,5,false",
                      std::string(32, 'N'), ftString, 5, 0, false},
        FieldLineCase{"Empty", "", "", ftUnknown, 0, 0, false}),
    [](const testing::TestParamInfo<FieldLineCase>& info) { return info.param.name; });

// The options are the expected set of bits, 0 when the line names none.
struct IndexLineCase {
    const char* name;
    std::string line;
    std::string indexName;
    std::string fields;
    IndexOptionSet options;
};
VELKAR_PRINT_CASE_AS_NAME(IndexLineCase)

class IndexLines : public testing::TestWithParam<IndexLineCase> {};

TEST_P(IndexLines, ReadAsTheRulesSay) {
    const auto& c = GetParam();
    IndexDataType i = ParseIndexLine(c.line);
    EXPECT_EQ(i.IndexName, c.indexName);
    EXPECT_EQ(i.IndexFields, c.fields);
    // Compared as int so that a failure prints the bits as a plain number.
    EXPECT_EQ(int(i.IndexOptions), int(c.options));
}

constexpr IndexOptionSet primaryUnique = OptionBit(ixPrimary) | OptionBit(ixUnique);

// Options start at the third value, with or without brackets. An unknown word is skipped, so
// ixDescending still counts after ixBogus, but a number ends the list: in ixUnique, 5, ixPrimary
// only ixUnique is set.
INSTANTIATE_TEST_SUITE_P(
    Shapes, IndexLines,
    testing::Values(
        IndexLineCase{"Described", "\"\", \"CUSTNO\", ixPrimary, ixUnique", "", "CUSTNO", primaryUnique},
        IndexLineCase{"NewDescription", "\"\",\"ID\", ixPrimary, ixUnique", "", "ID", primaryUnique},
        IndexLineCase{"Bracketed", "\"\", \"ID\", [ixPrimary, ixUnique]", "", "ID", primaryUnique},
        IndexLineCase{"NoOptions", "\"ByDate\", \"ADDED\"", "ByDate", "ADDED", 0},
        IndexLineCase{"UnknownOptionIgnored", "\"X\", \"A;B\", ixBogus, ixDescending", "X", "A;B",
                      OptionBit(ixDescending)},
        IndexLineCase{"OptionsEndAtANumber", "\"X\", \"A\", ixUnique, 5, ixPrimary", "X", "A",
                      OptionBit(ixUnique)},
        IndexLineCase{"Expression", "\"E\", \"UPPER(NAME)\", ixCaseInsensitive, ixExpression", "E",
                      "UPPER(NAME)", OptionBit(ixCaseInsensitive) | OptionBit(ixExpression)}),
    [](const testing::TestParamInfo<IndexLineCase>& info) { return info.param.name; });

// A name that is not found gives a value and no error: ftUnknown for a field type, 0 for a table
// type, 5 for an index option, one above ixExpression. A trailing blank is enough to miss, so a
// caller has to trim first.
TEST(NameTables, LookupsUpperCaseBothSidesAndDoNotTrim) {
    EXPECT_EQ(FieldTypeFromName("FTBCD"), ftBCD);
    EXPECT_EQ(FieldTypeFromName(""), ftUnknown);
    EXPECT_EQ(FieldTypeFromName("ftString "), ftUnknown);
    EXPECT_EQ(TableTypeFromName("ttdbase"), 2);
    EXPECT_EQ(TableTypeFromName("dbase"), 0);
    EXPECT_EQ(IndexOptionFromName("IXEXPRESSION"), 4);
    EXPECT_EQ(IndexOptionFromName(""), 5);
    EXPECT_EQ(IndexOptionFromName("ixPrimary "), 5);
}

} // namespace

#include "DescriptionList.h"
#include "IniFile.h"

namespace {

TEST(ExampleDescriptionFile, ReadsBackTablesFieldsAndIndexes) {
    // The folder comes from a macro, so the build has to define it for this test.
    IniFile ini(std::filesystem::path(VELKAR_DATA_DIR) / "two_tables.ini");
    EXPECT_EQ(ReadDescriptionList(ini), (std::vector<std::string>{"CUSTOMER.DB", "TABLE2", ""}));
    EXPECT_EQ(TableTypeFromName(ini.ReadString("CUSTOMER.DB", "Type")), ttParadox);
    EXPECT_EQ(TableTypeFromName(ini.ReadString("TABLE2", "Type")), ttDefault);

    FieldDescription custno = ParseFieldLine(ini.ReadString("CUSTOMER.DB", "Field0"));
    EXPECT_EQ(custno.FieldType, ftFloat);
    EXPECT_TRUE(custno.FieldRequired);

    // Collected as tuples so that one comparison covers number, order and content of the indexes.
    std::vector<std::tuple<std::string, std::string, int>> indexes;
    // Indexes are numbered from 0 without a stored count, so the first key that reads as empty
    // ends the loop. With three indexes, n = 3 is the stop; a gap in the numbers would hide those
    // after it.
    for (int n = 0;; ++n) {
        std::string line = ini.ReadString("CUSTOMER.DB", RunKey("Index", n));
        if (line.empty())
            break;
        IndexDataType i = ParseIndexLine(line);
        indexes.emplace_back(i.IndexName, i.IndexFields, i.IndexOptions);
    }
    // ByDate has no options in its line and is still an index, with 0 as its set.
    EXPECT_EQ(indexes, (std::vector<std::tuple<std::string, std::string, int>>{
                           {"", "CUSTNO", primaryUnique},
                           {"ByCompany", "COMPANY", OptionBit(ixCaseInsensitive)},
                           {"ByDate", "ADDED", 0}}));
}

} // namespace
