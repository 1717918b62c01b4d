// velkar-cli preview: the picture of a form file, beside it or where named.
#include <gtest/gtest.h>

#include <QImage>

#include "CliRunner.h"
#include "FormConversion.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

const std::string kText =
    CrlfLines({"object frmK: TfrmK", "  Width = 200", "  Height = 150", "  Caption = 'K'",
               "  object E: TDBEdit", "    Left = 10", "    Top = 10", "    Width = 90", "    Height = 21",
               "    DataField = 'NAME'", "  end", "end"});

class PreviewCommand : public ::testing::Test {
protected:
    TempDir dir;
    std::string Path(const std::string& name) { return (dir / name).string(); }
    static QImage Picture(const std::string& path) { return QImage(QString::fromStdString(path), "PNG"); }
};

TEST_F(PreviewCommand, DrawsAFormTextBesideIt) {
    WriteBytes(dir / "uK.TXT", kText);
    auto r = RunVelkarCli({"preview", Path("uK.TXT")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Path("uK.png") + "\n");
    EXPECT_EQ(Picture(Path("uK.png")).size(), QSize(200, 150));
}

TEST_F(PreviewCommand, DrawsABinaryFormWhereNamedAndScaled) {
    WriteBytes(dir / "uK.DFM", FormTextToBinaryForm(kText));
    auto r = RunVelkarCli({"preview", Path("uK.DFM"), "-o", Path("out.png"), "--scale", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Picture(Path("out.png")).size(), QSize(400, 300));
    EXPECT_FALSE(std::filesystem::exists(dir / "uK.png"));
}

TEST_F(PreviewCommand, TheTextAndTheBinaryFormGiveTheSamePicture) {
    WriteBytes(dir / "uK.TXT", kText);
    WriteBytes(dir / "uK.DFM", FormTextToBinaryForm(kText));
    ASSERT_EQ(RunVelkarCli({"preview", Path("uK.TXT"), "-o", Path("t.png")}).code, 0);
    ASSERT_EQ(RunVelkarCli({"preview", Path("uK.DFM"), "-o", Path("b.png")}).code, 0);
    EXPECT_EQ(Picture(Path("t.png")), Picture(Path("b.png")));
}

TEST_F(PreviewCommand, ADamagedFormIsAnErrorAndWritesNothing) {
    WriteBytes(dir / "uK.DFM", FormTextToBinaryForm(kText).substr(0, 40));
    auto r = RunVelkarCli({"preview", Path("uK.DFM")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("velkar-cli preview: " + Path("uK.DFM") + ": Damaged binary form file: ", 0), 0u)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "uK.png"));
}

TEST_F(PreviewCommand, WrongCallsAreUsageErrors) {
    WriteBytes(dir / "uK.TXT", kText);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c :
         {Case{{"preview"}, "expects one form file (.DFM or .TXT)"},
          Case{{"preview", Path("uK.TXT"), "--scale", "0"}, "--scale must be a whole number from 1 to 8"},
          Case{{"preview", Path("uK.TXT"), "--scale", "x2"}, "--scale must be a whole number from 1 to 8"},
          Case{{"preview", Path("uK.TXT"), "--width", "3"}, "unknown option --width"}}) {
        auto r = RunVelkarCli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.rfind("velkar-cli preview: " + c.message + "\n", 0), 0u) << r.err;
    }
}

} // namespace
} // namespace velkar::test
