// ConvertFormText on files: the binary form goes beside the form text under
// the same name; files that cannot be read or written give false and change
// nothing; the old binary form is replaced only by a complete new one.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "ConvertFormText.h"
#include "FormConversion.h"
#include "FormConversionError.h"
#include "FormFiles.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

const std::string kText = CrlfLines({"object frmORDERS: TfrmORDERS", "  Caption = 'Form ORDERS'", "end"});
const std::string kOtherText = CrlfLines({"object frmORDERS: TfrmORDERS", "  Left = 1", "end"});

class ConvertFormTextFiles : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(ConvertFormTextFiles, WritesTheBinaryFormBesideTheText) {
    WriteBytes(dir / "uORDERS.TXT", kText);
    EXPECT_TRUE(ConvertFormText(dir / "uORDERS.TXT"));
    EXPECT_EQ(ReadBytes(dir / "uORDERS.DFM"), FormTextToBinaryForm(kText));
    EXPECT_EQ(ReadBytes(dir / "uORDERS.TXT"), kText);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"uORDERS.DFM", "uORDERS.TXT"}));
}

TEST_F(ConvertFormTextFiles, AnyExtensionOfThePathIsChanged) {
    WriteBytes(dir / "uORDERS.TXT", kText);
    EXPECT_TRUE(ConvertFormText(dir / "uORDERS.PAS"));
    EXPECT_EQ(ReadBytes(dir / "uORDERS.DFM"), FormTextToBinaryForm(kText));
}

TEST_F(ConvertFormTextFiles, ASecondRunReplacesTheFirstOne) {
    WriteBytes(dir / "uORDERS.TXT", kText);
    ASSERT_TRUE(ConvertFormText(dir / "uORDERS.TXT"));
    WriteBytes(dir / "uORDERS.TXT", kOtherText);
    ASSERT_TRUE(ConvertFormText(dir / "uORDERS.TXT"));
    EXPECT_EQ(ReadBytes(dir / "uORDERS.DFM"), FormTextToBinaryForm(kOtherText));
    EXPECT_EQ(FilesIn(dir.path()).size(), 2u);
}

TEST_F(ConvertFormTextFiles, MissingTextGivesFalseAndCreatesNothing) {
    EXPECT_FALSE(ConvertFormText(dir / "uORDERS.TXT"));
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST_F(ConvertFormTextFiles, MissingTextKeepsTheOldBinaryForm) {
    WriteBytes(dir / "uORDERS.DFM", "old");
    EXPECT_FALSE(ConvertFormText(dir / "uORDERS.TXT"));
    EXPECT_EQ(ReadBytes(dir / "uORDERS.DFM"), "old");
}

TEST_F(ConvertFormTextFiles, UnreadableTextGivesFalse) {
    std::filesystem::create_directory(dir / "uORDERS.TXT");
    EXPECT_FALSE(ConvertFormText(dir / "uORDERS.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "uORDERS.DFM"));
}

// Something in the binary form's place that cannot be written (here a folder,
// as the tests may run with every permission) gives false and stays.
TEST_F(ConvertFormTextFiles, BinaryThatCannotBeCreatedGivesFalseAndChangesNothing) {
    WriteBytes(dir / "uORDERS.TXT", kText);
    std::filesystem::create_directory(dir / "uORDERS.DFM");
    EXPECT_FALSE(ConvertFormText(dir / "uORDERS.TXT"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "uORDERS.DFM"));
    EXPECT_EQ(ReadBytes(dir / "uORDERS.TXT"), kText);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"uORDERS.DFM", "uORDERS.TXT"}));
}

TEST_F(ConvertFormTextFiles, FailedWriteKeepsTheOldBinaryFormAndLeavesNoHalfFile) {
    std::string bigText =
        CrlfLines({"object frmORDERS: TfrmORDERS", "  Caption = '" + std::string(200, 'x') + "'", "end"});
    WriteBytes(dir / "uORDERS.TXT", bigText);
    WriteBytes(dir / "uORDERS.DFM", "old");
    bool converted = true;
    {
        test::FileSizeLimit limit(100);
        converted = ConvertFormText(dir / "uORDERS.TXT");
    }
    EXPECT_FALSE(converted);
    EXPECT_EQ(ReadBytes(dir / "uORDERS.DFM"), "old");
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"uORDERS.DFM", "uORDERS.TXT"}));
}

TEST_F(ConvertFormTextFiles, FolderThatDoesNotExistIsAFileError) {
    WriteBytes(dir / "uORDERS.TXT", kText);
    try {
        ConvertTextFileToBinary(dir / "uORDERS.TXT", dir / "missing" / "uORDERS.DFM");
        FAIL() << "no error";
    } catch (const FormFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create " + (dir / "missing" / "uORDERS.DFM").string() +
                                             ": No such file or directory");
    }
}

TEST_F(ConvertFormTextFiles, MissingTextMessageNamesTheFile) {
    try {
        ConvertTextFileToBinary(dir / "uORDERS.TXT", dir / "uORDERS.DFM");
        FAIL() << "no error";
    } catch (const FormFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read " + (dir / "uORDERS.TXT").string() + ": No such file or directory");
    }
}

// A pipe as the input would wait for a writer for ever, and one as the output
// would be replaced by a regular file: both are refused at once.
TEST_F(ConvertFormTextFiles, APipeIsNeitherReadNorReplaced) {
    WriteBytes(dir / "uORDERS.TXT", kText);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string pipe = (dir / "pipe").string();
    auto errorOf = [](const std::function<void()>& convert) {
        try {
            convert();
            return std::string("no error");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(errorOf([&] { ConvertTextFileToBinary(dir / "pipe", dir / "uORDERS.DFM"); }),
              "Cannot read " + pipe + ": it is not a regular file");
    EXPECT_EQ(errorOf([&] { ReadBinaryFormAsText(dir / "pipe"); }),
              "Cannot read " + pipe + ": it is not a regular file");
    EXPECT_EQ(errorOf([&] { ConvertTextFileToBinary(dir / "uORDERS.TXT", dir / "pipe"); }),
              "Cannot write " + pipe + ": it is not a regular file");
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"pipe", "uORDERS.TXT"}));
}

} // namespace
} // namespace velkar::test
