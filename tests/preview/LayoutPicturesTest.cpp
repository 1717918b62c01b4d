// The preview of a generated form for each layout and form kind, against the
// pictures the README shows (docs/previews): drawing changes show up here,
// and the README never shows a stale picture. After an intended change,
// run with VELKAR_UPDATE_PREVIEWS=1 to write the pictures anew, and look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "GenerateForm.h"
#include "GeneratedFormPreview.h"
#include "GeneratorError.h"
#include "PreviewTestSupport.h"

namespace velkar::test {
namespace {

FieldRow Field(const std::string& name, const std::string& label, const std::string& edit,
               const std::string& size, const std::string& look = "") {
    FieldRow row;
    row[colName] = name;
    row[colLabel] = label;
    row[colEdit] = edit;
    row[colCheck] = "+";
    row[colType] = "ftString";
    row[colSize] = size;
    row[colLook] = look;
    return row;
}

// A customer table with one field of each control kind.
GenerationRequest CustomerRequest(FieldLayout layout, FormKind kind) {
    GenerationRequest r;
    r.DatasetKind = dkTable;
    r.FormKind = kind;
    r.FieldLayout = layout;
    r.FormName = "frmCUSTOMER";
    r.MainTableName = "CUSTOMER.DB";
    r.DatasourceName = "dsCUSTOMER";
    r.DetailTableName = kind == fkMasterDetail ? "ORDERS.DB" : "";
    r.AliasName = "DEMO";
    bool edit = kind == fkRecordEdit;
    r.FieldRows = {
        Field("CUSTNO", "Customer No", edit ? "TEdit" : "TDBEdit", "6"),
        Field("COMPANY", "Company", edit ? "TEdit" : "TDBEdit", "30"),
        // "Город" in Windows-1251.
        Field("CITY", "\xC3\xEE\xF0\xEE\xE4", "TDBComboBox", "15", "C"),
        Field("COUNTRY", "Country", "TRxDBLookupCombo", "20", "L"),
        Field("SINCE", "Customer since", "TDBDateEdit", "10", "D"),
        Field("ACTIVE", "Active", "TDBCheckBox", "0", "B"),
        Field("NOTES", "Notes", "TDBMemo", "30", "M"),
    };
    return r;
}

struct PictureCase {
    const char* file;
    FieldLayout layout;
    FormKind kind;
};

class LayoutPicture : public ::testing::TestWithParam<PictureCase> {};

// Pixels whose colour moved by more than a font's anti-aliasing shade may.
int ChangedPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
            count += d > 64;
        }
    return count;
}

TEST_P(LayoutPicture, MatchesTheKeptPicture) {
    const PictureCase& c = GetParam();
    QImage drawn = preview::DrawGeneratedForm(CustomerRequest(c.layout, c.kind)).image;
    std::string kept = std::string(VELKAR_SOURCE_ROOT) + "/docs/previews/" + c.file;
    if (std::getenv("VELKAR_UPDATE_PREVIEWS")) {
        ASSERT_TRUE(drawn.save(QString::fromStdString(kept), "PNG"));
        GTEST_SKIP() << "wrote " << kept;
    }
    QImage expected(QString::fromStdString(kept));
    ASSERT_FALSE(expected.isNull()) << kept;
    expected = expected.convertToFormat(drawn.format());
    ASSERT_EQ(drawn.size(), expected.size());
    // Fonts may be hinted a little differently from one machine to another:
    // at most half a percent of the pixels may change.
    int allowed = drawn.width() * drawn.height() / 200;
    EXPECT_LE(ChangedPixels(drawn, expected), allowed) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Preview, LayoutPicture,
                         ::testing::Values(PictureCase{"horizontal.png", flHorizontal, fkSimple},
                                           PictureCase{"vertical.png", flVertical, fkSimple},
                                           PictureCase{"grid.png", flGrid, fkSimple},
                                           PictureCase{"record-edit.png", flVertical, fkRecordEdit},
                                           PictureCase{"master-detail.png", flHorizontal, fkMasterDetail},
                                           PictureCase{"master-detail-grid.png", flGrid, fkMasterDetail}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             std::string out;
                             for (char ch : name.substr(0, name.size() - 4))
                                 if (ch != '-')
                                     out += ch;
                             return out;
                         });

// The wizard's preview, made in memory, and the preview of the binary form
// file the same request writes are the same picture, pixel for pixel.
TEST_P(LayoutPicture, IsThePictureOfTheWrittenFormFile) {
    const PictureCase& c = GetParam();
    GenerationRequest request = CustomerRequest(c.layout, c.kind);
    // What generation needs and a preview draws without: the lookup table's
    // key, the detail's link.
    request.LookupTableName = "COUNTRY.DB";
    request.LookupKeyField = "NAME";
    if (c.kind == fkMasterDetail)
        request.LinkFields = {{"CUSTNO", "CUSTNO"}};
    TempDir dir;
    ScriptedPrompter prompter;
    GenerationResult written = GenerateForm(request, dir.path(), prompter);
    ASSERT_TRUE(written.complete) << written.conversionFailure;
    QImage fromFile = preview::DrawForm(preview::LoadForm(written.files.binaryForm)).image;
    EXPECT_TRUE(fromFile == preview::DrawGeneratedForm(request).image) << c.file;
}

TEST(GeneratedPreview, ABadSizeIsTheGeneratorsError) {
    GenerationRequest request = CustomerRequest(flVertical, fkSimple);
    request.FieldRows[0][colSize] = "six";
    try {
        preview::DrawGeneratedForm(request);
        ADD_FAILURE() << "drawn with a bad Size";
    } catch (const GeneratorError& e) {
        EXPECT_STREQ(e.what(), "Field row 1 (CUSTNO): Size 'six' is not a whole number");
    }
}

} // namespace
} // namespace velkar::test
