/*
 * Tests writing text line by line, first through LineWriter into a stream and then through
 * WriteTextFile into a real file. LineWriter adds indentation and CR LF, and turns a failed write
 * into a GeneratorError that names the file. WriteTextFile hands a LineWriter to a callback; the
 * tests check that a finished write replaces the old content and that a failed one leaves it
 * alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "GeneratorTestSupport.h"
#include "LineWriter.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::GeneratorErrorOf;

// An unbuffered device that takes `capacity` bytes and then refuses every byte.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::size_t capacity) : capacity_(capacity) {}
    std::string written;

protected:
    // No put area is set, so each character arrives here and the capacity is exact to the byte.
    // Returning eof makes the stream go bad, which is what the writer has to notice.
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof()) || written.size() >= capacity_)
            return traits_type::eof();
        written += traits_type::to_char_type(ch);
        return ch;
    }

private:
    std::size_t capacity_;
};

// An empty line gets its CR LF as well, and the indent is a count of spaces.
TEST(LineWriterTest, IndentsAndEndsEveryLineWithCrLf) {
    std::ostringstream os;
    LineWriter w(os, "x.PAS");
    w.Line("unit uX;");
    w.Line(4, "DBGrid1: TDBGrid;");
    w.Line("");
    EXPECT_EQ(os.str(), "unit uX;\r\n    DBGrid1: TDBGrid;\r\n\r\n");
}

TEST(LineWriterTest, FailedWriteStopsAtThatLineNamingTheFile) {
    FailingBuffer device(15);
    std::ostream os(&device);
    LineWriter w(os, "/out/uORDERS.TXT");
    int linesWritten = 0;
    std::string error = GeneratorErrorOf([&] {
        // The counter lives outside the lambda and grows only after Line returns, so it keeps its
        // value through the throw. Two lines take 14 of the 15 bytes; the third would need 21 and
        // fails at once instead of at the end.
        for (; linesWritten < 5; ++linesWritten)
            w.Line(2, "end"); // 7 bytes a line: the third line does not fit
    });
    EXPECT_EQ(error, "Cannot write file /out/uORDERS.TXT");
    EXPECT_EQ(linesWritten, 2);
}

TEST(WriteTextFileTest, WritesTheWholeFile) {
    test::TempDir dir;
    WriteTextFile(dir / "a.TXT", [](LineWriter& w) {
        w.Line("object A: TA");
        w.Line("end");
    });
    EXPECT_EQ(test::ReadBytes(dir / "a.TXT"), "object A: TA\r\nend\r\n");
}

TEST(WriteTextFileTest, TruncatesAnOldFile) {
    test::TempDir dir;
    // The old file is much longer than the 5 new bytes, so any remainder of it would show.
    test::WriteBytes(dir / "a.TXT", std::string(1000, 'x'));
    WriteTextFile(dir / "a.TXT", [](LineWriter& w) { w.Line("end"); });
    EXPECT_EQ(test::ReadBytes(dir / "a.TXT"), "end\r\n");
}

// A write that stops short (a full disk through the seam, a real file size
// limit) names the file and the cause and leaves the old file whole, its
// permissions kept, with no temporary file beside it.
TEST(WriteTextFileTest, FailedWriteKeepsTheOldFileWhole) {
    for (const auto& failure : test::WriteFailures) {
        SCOPED_TRACE(failure.name);
        test::TempDir dir;
        test::WriteBytes(dir / "a.TXT", "old");
        std::string error;
        // Only the write itself runs under the failure. Reading the old file back and listing the
        // folder come after it has ended.
        test::WhileWritesFail(failure, [&] {
            error = GeneratorErrorOf(
                [&] { WriteTextFile(dir / "a.TXT", [](LineWriter& w) { w.Line(std::string(500, 'x')); }); });
        });
        EXPECT_EQ(error, "Cannot write file " + (dir / "a.TXT").string() + ": " + failure.cause);
        EXPECT_EQ(test::ReadBytes(dir / "a.TXT"), "old");
        EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"a.TXT"});
    }
}

TEST(WriteTextFileTest, KeepsThePermissionsOfTheOldFile) {
    test::TempDir dir;
    test::WriteBytes(dir / "a.PAS", "old");
    using std::filesystem::perms;
    // This is mode 0640. A new file under the common umask 022 would get 0644, so the check can
    // tell kept permissions from fresh ones.
    std::filesystem::permissions(dir / "a.PAS", perms::owner_read | perms::owner_write | perms::group_read);
    WriteTextFile(dir / "a.PAS", [](LineWriter& w) { w.Line("end."); });
    EXPECT_EQ(test::ReadBytes(dir / "a.PAS"), "end.\r\n");
    EXPECT_EQ(std::filesystem::status(dir / "a.PAS").permissions(),
              perms::owner_read | perms::owner_write | perms::group_read);
}

// The parent folder does not exist and is not created on the way: the listing at the end is still
// empty.
TEST(WriteTextFileTest, FileThatCannotBeCreatedIsAnErrorNamingIt) {
    test::TempDir dir;
    auto file = dir / "missing" / "a.TXT";
    std::string error = GeneratorErrorOf([&] { WriteTextFile(file, [&](LineWriter& w) { w.Line("end"); }); });
    EXPECT_EQ(error, "Cannot create file " + file.string() + ": No such file or directory");
    EXPECT_TRUE(test::FilesIn(dir.path()).empty());
}

} // namespace
} // namespace velkar
