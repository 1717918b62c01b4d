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
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof()) || written.size() >= capacity_)
            return traits_type::eof();
        written += traits_type::to_char_type(ch);
        return ch;
    }

private:
    std::size_t capacity_;
};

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
    test::WriteBytes(dir / "a.TXT", std::string(1000, 'x'));
    WriteTextFile(dir / "a.TXT", [](LineWriter& w) { w.Line("end"); });
    EXPECT_EQ(test::ReadBytes(dir / "a.TXT"), "end\r\n");
}

TEST(WriteTextFileTest, FullDiskIsAnErrorNamingTheFile) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    std::string error =
        GeneratorErrorOf([] { WriteTextFile("/dev/full", [](LineWriter& w) { w.Line("end"); }); });
    EXPECT_EQ(error, "Cannot write file /dev/full: No space left on device");
}

TEST(WriteTextFileTest, FileThatCannotBeCreatedIsAnErrorNamingIt) {
    test::TempDir dir;
    auto file = dir / "missing" / "a.TXT";
    bool called = false;
    std::string error = GeneratorErrorOf([&] { WriteTextFile(file, [&](LineWriter&) { called = true; }); });
    EXPECT_EQ(error, "Cannot create file " + file.string() + ": No such file or directory");
    EXPECT_FALSE(called);
}

} // namespace
} // namespace velkar
