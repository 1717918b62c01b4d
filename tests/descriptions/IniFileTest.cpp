/*
 * Checks how IniFile reads and writes description files: look-ups by section and key, runs of
 * numbered keys, batches, and files that cannot be used or change under the reader. An IniFile is
 * opened on a path, or on a path with the text handed in, and answers from that text together with
 * the writes made through it. WriteString saves at once unless an IniBatch is open on the object;
 * then the file is written at the outermost Commit. Failures arrive as DescriptionError, and many
 * tests compare its exact text or the raw bytes of the file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "platform/Win1251.h"

using namespace velkar;
using velkar::test::CrlfLines;
using velkar::test::ReadBytes;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

TEST(IniFileRead, ValuesDefaultsAndCase) {
    TempDir dir;
    WriteBytes(dir / "d.ini", CrlfLines({"[CUSTOMER.DB]", "  Type =  ttParadox  ",
                                         "Empty=", "Field0=\"A\",ftString,1,false"}));
    IniFile ini(dir / "d.ini");
    // Section and key are found in another case than the file has them, and the blanks around the
    // key and the value are dropped.
    EXPECT_EQ(ini.ReadString("customer.db", "TYPE", "x"), "ttParadox");
    // A key that is present but empty gives the empty value, not the default. Runs of numbered
    // keys rely on this, as an empty key marks their end.
    EXPECT_EQ(ini.ReadString("CUSTOMER.DB", "Empty", "default"), "");
    EXPECT_EQ(ini.ReadString("CUSTOMER.DB", "Missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("NOSUCH", "Type", "d"), "d");
    EXPECT_EQ(ini.ReadString("customer.db", "field0"), "\"A\",ftString,1,false");
}

TEST(IniFileRead, CyrillicSectionNamesMatchWithoutRegardToCase) {
    TempDir dir;
    // The literals here are UTF-8, while the names in a description file are Windows-1251 bytes,
    // so both sides are converted. Folding the case of ASCII letters alone would not match these
    // two names.
    WriteBytes(dir / "d.ini", CrlfLines({"[" + Utf8ToWin1251("КЛИЕНТЫ.DB") + "]", "Type=ttParadox"}));
    IniFile ini(dir / "d.ini");
    EXPECT_EQ(ini.ReadString(Utf8ToWin1251("клиенты.db"), "type"), "ttParadox");
}

TEST(IniFileRead, LongValueIsCutTo1023Characters) {
    TempDir dir;
    // The cut is silent: 477 of the 1500 characters are dropped and no error is raised.
    WriteBytes(dir / "d.ini", CrlfLines({"[S]", "K=" + std::string(1500, 'x')}));
    EXPECT_EQ(IniFile(dir / "d.ini").ReadString("S", "K"), std::string(1023, 'x'));
}

TEST(IniFileRead, MissingFileReadsAsEmptyAndIsNotCreated) {
    TempDir dir;
    IniFile ini(dir / "none.ini");
    EXPECT_EQ(ini.ReadString("Tables", "Name1", "d"), "d");
    // Opening and reading must not touch the disk; the file comes into being with the first write.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

TEST(IniFileRead, EmptyPathReadsAsAMissingFileAndCannotBeWritten) {
    IniFile ini("");
    // With nothing to read, the list is the same single empty entry that a missing file gives.
    EXPECT_EQ(ReadDescriptionList(ini), (std::vector<std::string>{""}));
    try {
        ini.WriteString("Tables", "Name1", "T");
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        // The path is empty, so nothing stands between "to" and the colon. The kind is
        // CannotWrite, which callers can tell from a refused value.
        EXPECT_EQ(std::string(e.what()), "Unable to write to : No such file or directory");
        EXPECT_EQ(e.kind(), DescriptionError::Kind::CannotWrite);
    }
}

TEST(IniFileRead, FirstOfDuplicateKeysWins) {
    TempDir dir;
    WriteBytes(dir / "d.ini", CrlfLines({"[S]", "K=first", "k=second"}));
    EXPECT_EQ(IniFile(dir / "d.ini").ReadString("S", "K"), "first");
}

// Readers go through numbered runs in order; whatever the order of the
// look-ups, the first line holding a key answers.
TEST(IniFileRead, RunOrderLookUpsFindTheFirstLineOfEachKey) {
    TempDir dir;
    WriteBytes(dir / "d.ini", CrlfLines({"[S]", "Name1=a", "; between", "", "Name2=b", "NAME1=dup", "Name3=c",
                                         "[T]", "Name1=t1", "Name2=t2"}));
    IniFile ini(dir / "d.ini");
    // The second pass repeats the look-ups after the first has gone through both sections, so
    // nothing remembered from earlier look-ups may change an answer. The order also steps back
    // from Name2 to Name1, and Name4 must not be sought beyond the end of [S].
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ini.ReadString("S", "Name1"), "a");
        EXPECT_EQ(ini.ReadString("S", "Name2"), "b");
        EXPECT_EQ(ini.ReadString("S", "Name1"), "a");
        EXPECT_EQ(ini.ReadString("S", "Name3"), "c");
        EXPECT_EQ(ini.ReadString("S", "Name4", "none"), "none");
        EXPECT_EQ(ini.ReadString("T", "Name2"), "t2");
        EXPECT_EQ(ini.ReadString("T", "Name1"), "t1");
    }
}

// The first sections are found without the index of all sections, the
// others through it; either way the first section of a name answers.
TEST(IniFileRead, FirstOfDuplicateSectionsWinsBeforeAndAfterTheSectionIndex) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 12; ++n)
        lines.insert(lines.end(), {"[S" + std::to_string(n) + "]", "K=" + std::to_string(n)});
    lines.insert(lines.end(), {"[s2]", "K=second S2", "[S11]", "K=second S11"});
    // The text is handed in, so no file called d.ini is needed on the disk.
    IniFile ini("d.ini", CrlfLines(lines));
    EXPECT_EQ(ini.ReadString("s2", "K"), "2");
    EXPECT_EQ(ini.ReadString("S11", "K"), "11");
    // S2 is asked for again after S11 and must still give 2, not the value of the second [s2] near
    // the end.
    EXPECT_EQ(ini.ReadString("S2", "K"), "2");
    EXPECT_FALSE(ini.SectionExists("S13"));
    EXPECT_EQ(ini.ReadString("s12", "K"), "12");
}

// A run read key after key gives what ReadString gives for each key, in
// whatever order, case, spelling or company the keys stand.
TEST(IniFileKeyRun, ReadsEachKeyAsReadStringDoes) {
    // The second line of each list serves as its label in the failure trace, so every list needs
    // at least two lines. Name01 is a key of its own and must not answer for Name1, though both
    // end in the number 1.
    const std::vector<std::vector<std::string>> files = {
        {"[S]", "Name1=a", "Name2= b ", "Name3=c"},                         // in order
        {"[S]", "Name2=b", "Name1=a", "Name4=d", "Name3=c"},                // out of order
        {"[S]", "Name1=a", "NAME1=dup", "Name2=b", "name2=dup", "Name3=c"}, // duplicates: the first
        {"[S]", "Name1=a", "Name3=c", "Name4=d"},                           // a gap
        {"[S]", "Name01=zero", "Name1=a", "NameX=x", "Name=n", "Name2=b"},  // other keys of the form
        {"[S]", "Name99999999999=big", "Name1=a", "Name2=b"},               // a number above any int
        {"[S]", "Name1=a", "; Name2=comment", "", "Other=o", "Name2=", "Name3=c"},
        {"[S]", "Field0=f", "Label0=l", "Field1=g", "Edit1=e", "Label1=m"}, // runs side by side
        {"[S]", "Name1=a", "[T]", "Name2=other section", "[S]", "Name2=second S"},
        {"[T]", "Name1=no S"},
    };
    for (const auto& lines : files) {
        IniFile ini("d.ini", CrlfLines(lines));
        for (std::string_view prefix : {"Name", "name", "Field", "Label", "Edit"}) {
            // The run starts at number 0 and moves on with each Next, so every prefix needs a new
            // one. The section is given in lower case to check that its case does not matter
            // either.
            IniFile::KeyRun run(ini, "s", prefix, 0);
            for (int n = 0; n <= 5; ++n) {
                std::string key = std::string(prefix) + std::to_string(n);
                SCOPED_TRACE(lines[1] + " ... " + key);
                // A missing number gives nullopt and the run still moves on. With Name1, Name3 and
                // Name4 in the file, the six calls give nullopt, a, nullopt, c, d, nullopt.
                // KeyExists is needed on the other side because "Name2=" is present and must give
                // an empty string, not nullopt.
                EXPECT_EQ(run.Next(),
                          ini.KeyExists("S", key) ? std::optional(ini.ReadString("S", key)) : std::nullopt);
            }
        }
    }
}

TEST(IniFileKeyRun, SeesWhatWritesChanged) {
    IniFile ini("", CrlfLines({"[S]", "Name1=a", "Name2=b"}));
    // The batch stays open and is not committed. The path is empty, so a WriteString outside a
    // batch would try to save and throw.
    IniBatch batch(ini);
    ini.WriteString("S", "Name2", "changed");
    ini.WriteString("S", "Name3", "added");
    IniFile::KeyRun run(ini, "S", "Name", 1);
    EXPECT_EQ(run.Next(), "a");
    EXPECT_EQ(run.Next(), "changed");
    EXPECT_EQ(run.Next(), "added");
    EXPECT_EQ(run.Next(), std::nullopt);
}

TEST(IniFileRead, ValuesOfKeysReadAndWrittenInOneFile) {
    TempDir dir;
    auto file = dir / "d.ini";
    WriteBytes(file, CrlfLines({"[A]", "K=1", "", "", "[A]", "K=second section"}));
    IniFile ini(file);
    IniBatch batch(ini);
    // The section name occurs twice in the file; the write must change the first one, which is
    // also the one that reads answer from.
    ini.WriteString("a", "K", "2");
    ini.WriteString("A", "L", "3");
    ini.WriteString("A", "L", "4");
    ini.WriteString("B", "M", "5");
    EXPECT_EQ(ini.ReadString("A", "K"), "2");
    EXPECT_EQ(ini.ReadString("A", "L"), "4");
    EXPECT_EQ(ini.ReadString("b", "m"), "5");
    batch.Commit();
    // L is written twice and appears once, with its last value. It stands right behind K, before
    // the blank lines that close the section, and the new section gets a blank line in front of
    // it.
    EXPECT_EQ(ReadBytes(file),
              CrlfLines({"[A]", "K=2", "L=4", "", "", "[A]", "K=second section", "", "[B]", "M=5"}));
}

// A text editor that saves in place may shrink the file while it is read:
// the reader stops with a clear message and refuses to write what it read.
TEST(IniFileRead, AFileShrunkWhileReadIsNotWrittenBack) {
    TempDir dir;
    auto file = dir / "d.ini";
    std::vector<std::string> lines{"[A]"};
    // Many lines are needed so that the last key lies far beyond the few bytes left after the
    // shrink.
    for (int n = 0; n < 20000; ++n)
        lines.push_back("Key" + std::to_string(n) + "=value " + std::to_string(n));
    WriteBytes(file, CrlfLines(lines));
    IniFile ini(file);
    // A key near the start is read first, to show that the file was in order before it shrank.
    EXPECT_EQ(ini.ReadString("A", "Key1"), "value 1");
    std::filesystem::resize_file(file, 10);
    try {
        ini.ReadString("A", "Key19999");
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The description file " + file.string() +
                      " was changed by another program while it was read; read it again");
    }
    // The object has to remember the failed read. A save starts from the text that was read, and
    // with part of that gone it would replace the file with a damaged text. The size check at the
    // end confirms that the other program's 10 bytes were left alone.
    try {
        ini.WriteString("A", "Key1", "changed");
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The description file " + file.string() +
                      " was changed by another program while it was read: nothing was written");
    }
    EXPECT_EQ(std::filesystem::file_size(file), 10u);
}

// A file truncated and written again while it is read: the pages of the old
// text that are gone read as line ends, so looking up every section of a
// large file ends at once with the message instead of scanning the rest of
// the file for each of them.
TEST(IniFileRead, AFileRewrittenWhileReadEndsWithAMessage) {
    TempDir dir;
    auto file = dir / "d.ini";
    std::vector<std::string> lines;
    for (int n = 0; n < 50000; ++n)
        lines.push_back("[S" + std::to_string(n) + "]");
    // The names take up close to 489,000 bytes, and 40 bytes without a line end replace them
    // below, so nearly all of the text the reader was opened on is gone.
    WriteBytes(file, CrlfLines(lines));
    IniFile ini(file);
    std::filesystem::resize_file(file, 0);
    WriteBytes(file, std::string(40, 'x'));
    // The whole loop stands inside the check: the first look-up that notices the change ends it,
    // and which one that is stays open.
    EXPECT_THROW(
        {
            for (int n = 0; n < 50000; ++n)
                ini.SectionExists("S" + std::to_string(n));
        },
        DescriptionError);
}

// Only a regular file is read as a description file: a pipe with no writer
// would hold the program for ever, a device such as /dev/zero never ends.
TEST(IniFileRead, WhatIsNotARegularFileIsRefusedAtOnce) {
    TempDir dir;
    auto fifo = dir / "pipe.ini";
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would wait
    // here without end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero")}) {
        try {
            // The constructor itself must throw; waiting for the first look-up would be too late,
            // as the file is opened here.
            IniFile ini(file);
            FAIL() << "no error for " << file;
        } catch (const DescriptionError& e) {
            EXPECT_EQ(std::string(e.what()), "The description file " + file.string() +
                                                 " is not a regular file (a device, a pipe or a socket): "
                                                 "nothing was read from it or written to it");
        }
    }
}

TEST(IniFileRead, AHugeFileIsRefusedBeforeItIsRead) {
    TempDir dir;
    auto file = dir / "huge.ini";
    WriteBytes(file, "[A]\r\n");
    // The cast comes before the shift because 4 << 30 does not fit into a 32-bit int. The result
    // is 4 GiB, well above the limit of 1 GB named in the message.
    std::filesystem::resize_file(file, std::uintmax_t(4) << 30); // sparse: no disk used
    try {
        IniFile ini(file);
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The description file " + file.string() +
                      " is too large (1 GB or more): nothing was read from it or written to it");
    }
}

// A file with two names is rewritten in place, once per save: the second
// save of one reading must still start from the text that was read.
TEST(IniFileWrite, TwoSavesIntoAHardLinkedFileKeepTheTextRead) {
    TempDir dir;
    auto file = dir / "v.ini";
    WriteBytes(file, CrlfLines({"[Tables]", "Name1=A", "", "[A]", "Field0=\"ID\",ftInteger,0,false"}));
    // The second name raises the link count to 2, which is what makes a save go into the file
    // itself. A rename would leave w.ini with the old text.
    std::filesystem::create_hard_link(file, dir / "w.ini");
    IniFile ini(file);
    // No batch is open, so each of these calls saves on its own. The first one overwrites the very
    // file that the object was opened on, and the second has to build on the text as it was read.
    ini.WriteString("Tables", "Name2", "TABLE2.DB");
    ini.WriteString("Tables", "Name3", "TABLE3.DB");
    const std::string expected = CrlfLines({"[Tables]", "Name1=A", "Name2=TABLE2.DB", "Name3=TABLE3.DB", "",
                                            "[A]", "Field0=\"ID\",ftInteger,0,false"});
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_EQ(ReadBytes(dir / "w.ini"), expected);
    EXPECT_EQ(IniFile(dir / "w.ini").ReadString("A", "Field0"), "\"ID\",ftInteger,0,false");
}

TEST(IniFileWrite, ReplacesInPlaceAddsKeysAtSectionEndAndSectionsAtFileEnd) {
    TempDir dir;
    auto file = dir / "d.ini";
    WriteBytes(file, CrlfLines({"; comment kept", "[A]", "K1 = one", "  ; inner comment", "K2=two", "", "[B]",
                                "X=1"}));
    IniFile ini(file);
    // What stands up to the equals sign is kept, including the key's own case and blanks, and the
    // rest of the line is replaced: "K1 = one" becomes "K1 =uno".
    ini.WriteString("a", "k1", "uno");
    ini.WriteString("A", "K3", "three");
    ini.WriteString("C", "Y", "why");
    // K3 goes behind the last key of [A], before the blank line that separates it from [B]. The
    // new section is set off by a blank line, and both comments stay where they were.
    EXPECT_EQ(ReadBytes(file), CrlfLines({"; comment kept", "[A]", "K1 =uno", "  ; inner comment", "K2=two",
                                          "K3=three", "", "[B]", "X=1", "", "[C]", "Y=why"}));
}

TEST(IniFileWrite, KeepsTheFilesOwnLineEnds) {
    TempDir dir;
    auto file = dir / "d.ini";
    // The file uses bare line feeds, so the added line must end in one too; CRLF is for files that
    // are newly created.
    WriteBytes(file, "[A]\nK=1\n");
    IniFile(file).WriteString("A", "L", "2");
    EXPECT_EQ(ReadBytes(file), "[A]\nK=1\nL=2\n");
}

TEST(IniFileWrite, KeepsAMissingFinalLineEndOfAnUntouchedLastLine) {
    TempDir dir;
    auto file = dir / "d.ini";
    // X=1 has no line end. The save changes a line further up and must not add one at the end.
    WriteBytes(file, "[A]\r\nK=1\r\n[B]\r\nX=1");
    IniFile(file).WriteString("A", "K", "2");
    EXPECT_EQ(ReadBytes(file), "[A]\r\nK=2\r\n[B]\r\nX=1");
}

TEST(IniFileWrite, FirstWriteCreatesTheFileWithCrlf) {
    TempDir dir;
    auto file = dir / "new.ini";
    IniFile ini(file);
    ini.WriteString("Tables", "Name1", "T");
    // Writing an empty value creates the key with nothing behind the equals sign; it does not
    // remove or skip it. The first section of a new file has no blank line in front, the second
    // has one.
    ini.WriteString("T", "Field0", "");
    EXPECT_EQ(ReadBytes(file), CrlfLines({"[Tables]", "Name1=T", "", "[T]", "Field0="}));
}

TEST(IniFileWrite, BatchWritesOnceAtCommit) {
    TempDir dir;
    auto file = dir / "d.ini";
    IniFile ini(file);
    {
        IniBatch batch(ini);
        ini.WriteString("S", "A", "1");
        ini.WriteString("S", "B", "2");
        // Both writes are held in memory at this point; Commit below brings them to the disk in
        // one go.
        EXPECT_FALSE(std::filesystem::exists(file));
        batch.Commit();
    }
    EXPECT_EQ(ReadBytes(file), CrlfLines({"[S]", "A=1", "B=2"}));
}

TEST(IniFileWrite, NestedBatchesWriteAtTheOutermostCommit) {
    TempDir dir;
    auto file = dir / "d.ini";
    IniFile ini(file);
    IniBatch outer(ini);
    {
        IniBatch inner(ini);
        ini.WriteString("S", "A", "1");
        // The inner Commit must not write, because the outer batch is still open and may yet be
        // abandoned. This lets a function use a batch of its own even when its caller has one.
        inner.Commit();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    outer.Commit();
    EXPECT_EQ(ReadBytes(file), CrlfLines({"[S]", "A=1"}));
}

TEST(IniFileWrite, AnAbandonedBatchLeavesTheFileAndLaterWritesGoThrough) {
    TempDir dir;
    auto file = dir / "d.ini";
    IniFile ini(file);
    // The exception passes Commit by, so the destructor of the batch has to close it without
    // saving. It must also end the batch, or the later write would wait for a Commit that does not
    // come.
    try {
        IniBatch batch(ini);
        ini.WriteString("S", "A", "1");
        throw std::runtime_error("failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    ini.WriteString("S", "B", "2"); // no batch open any more: written at once
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(IniFileWrite, MissingFolderGivesUnableToWrite) {
    TempDir dir;
    auto file = dir / "no" / "such" / "d.ini";
    // Opening succeeds because a missing file reads as empty, whatever the reason it is missing;
    // the missing folder shows at the first write.
    IniFile ini(file);
    try {
        ini.WriteString("S", "K", "V");
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + file.string() + ": No such file or directory");
    }
}

TEST(IniFileWrite, ReadOnlyFolderGivesUnableToWrite) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    TempDir dir;
    auto folder = dir / "ro";
    std::filesystem::create_directory(folder);
    WriteBytes(folder / "d.ini", CrlfLines({"[S]", "K=old"}));
    // The file itself stays writable. It is the folder that takes no new names, which a save
    // through a temporary file and a rename needs.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    IniFile ini(folder / "d.ini");
    try {
        ini.WriteString("S", "K", "new");
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + (folder / "d.ini").string() + ": Permission denied");
    }
    EXPECT_EQ(ReadBytes(folder / "d.ini"), CrlfLines({"[S]", "K=old"}));
}

TEST(IniFileWrite, ReadOnlyFileGivesUnableToWriteAndStaysAsItWas) {
    TempDir dir;
    auto file = dir / "d.ini";
    WriteBytes(file, CrlfLines({"[S]", "K=old"}));
    // Here the folder is writable and the file is not. A rename over the file would succeed all
    // the same, so the save has to respect the permissions of the file itself.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    IniFile ini(file);
    EXPECT_THROW(ini.WriteString("S", "K", "new"), DescriptionError);
    EXPECT_EQ(ReadBytes(file), CrlfLines({"[S]", "K=old"}));
}

TEST(IniFileWrite, ACrashInTheMiddleOfAWriteLeavesTheOldFileWhole) {
    TempDir dir;
    auto file = dir / "d.ini";
    std::string old = CrlfLines({"[Tables]", "Name1=A", "", "[A]", "Field0=\"ID\",ftInteger,0,false"});
    WriteBytes(file, old);
    IniFile ini(file);
    // The failure is set on the class, not on this object, so it must be switched off before the
    // later write. The EXPECT_THROW between the two does not return on failure, which means the
    // switch-off is reached either way.
    IniFile::SimulateWriteFailureAfter(10);
    EXPECT_THROW(ini.WriteString("A", "Field1", "\"NAME\",ftString,10,false"), DescriptionError);
    IniFile::StopSimulatingWriteFailure();
    EXPECT_EQ(ReadBytes(file), old);
    // No temporary file is left behind either.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // The one file counted is d.ini itself.
    EXPECT_EQ(files, 1);
    // The next write lands whole.
    IniFile(file).WriteString("A", "Field1", "\"NAME\",ftString,10,false");
    EXPECT_EQ(IniFile(file).ReadString("A", "Field1"), "\"NAME\",ftString,10,false");
}

TEST(IniFileWrite, RelativePathIsTakenFromTheWorkingDirectory) {
    TempDir dir;
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    IniFile ini("rel.ini");
    // The folder is changed back before the path is asked for, so the test passes only if the path
    // was made absolute in the constructor. The working directory belongs to the whole process,
    // and later tests need it as it was.
    std::filesystem::current_path(old);
    EXPECT_EQ(ini.Path(), dir / "rel.ini");
}

TEST(DescriptionList, EndsWithOneEmptyEntryAndStopsAtTheFirstGap) {
    TempDir dir;
    WriteBytes(dir / "d.ini", CrlfLines({"[Tables]", "Name1=A", "Name2=B", "Name4=D"}));
    // Name3 is missing, so D at Name4 is not reached and 3 is the first free number. The empty
    // entry closes the list even for a missing file, so the result has at least one element.
    EXPECT_EQ(LoadDescriptionList(dir / "d.ini"), (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(FirstFreeNameNumber(IniFile(dir / "d.ini")), 3);
    EXPECT_EQ(LoadDescriptionList(dir / "missing.ini"), (std::vector<std::string>{""}));
}

} // namespace
