// Every writer of the description file, run on a file that has a second
// hard link: the file is then rewritten in place, and the new text must be
// made whole before the first byte of the old one is overwritten.
#include <gtest/gtest.h>

#include <functional>

#include "DbTestSupport.h"
#include "DriverKinds.h"
#include "EngineSession.h"
#include "FieldListLoader.h"
#include "FieldListSaver.h"
#include "TestSupport.h"
#include "usecases/DescribeTables.h"
#include "usecases/NewDescriptions.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// A description early in the file, so that a writer that adds a key to
// [Tables] moves every byte after it.
const std::string LinkedFileText =
    CrlfLines({"[Tables]", "Name1=A", "", "[A]", "Field0=\"ID\",ftInteger,0,false",
               "Label0=Number of the row", "", "[B]", "Field0=\"CODE\",ftString,12,false", "Label0=Code"});

struct Writer {
    const char* name;
    std::function<void(const Session&, const fs::path& ini, const std::string& db, ScriptedPrompter&)> run;
};

void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.name;
}

const Writer Writers[] = {
    {"Describe", [](const Session& s, const fs::path& ini, const std::string& db,
                    ScriptedPrompter& p) { AddTableDescription(s, ini, db, "TABLE2.DBF", p); }},
    {"AddAll",
     [](const Session& s, const fs::path& ini, const std::string& db, ScriptedPrompter& p) {
         AddAllTableDescriptions(s, ini, db, {"TABLE2.DBF", "TABLE3.DBF"}, p);
     }},
    {"Names",
     [](const Session&, const fs::path& ini, const std::string&, ScriptedPrompter&) {
         AddTableNames(ini, {"TABLE2.DBF", "TABLE3.DBF"});
     }},
    {"New",
     [](const Session&, const fs::path& ini, const std::string&, ScriptedPrompter& p) {
         p.inputAnswers.push_back(std::string("FRESH"));
         AddNewDescription(ini, p);
     }},
    {"FieldGridSave",
     [](const Session&, const fs::path& ini, const std::string&, ScriptedPrompter&) {
         FieldRows rows = LoadFieldList(ini, "A", false).rows;
         rows[0][colLabel] = "A much longer label than the one it replaces, moving the rest";
         SaveFieldList(ini, "A", rows);
     }},
};

class LinkedDescriptionFile : public ::testing::TestWithParam<Writer> {
protected:
    // Runs the writer on a fresh copy of the file in folder (with a second
    // link when linked) and gives what the file then holds.
    std::string RunIn(const fs::path& folder, bool linked) {
        fs::create_directory(folder);
        DbaseDriver(folder).Create("TABLE2.DBF", {{Field("ID", ftInteger), Field("NAME", ftString, 20)}, {}});
        DbaseDriver(folder).Create("TABLE3.DBF", {{Field("CODE", ftString, 8)}, {}});
        fs::path ini = folder / "v.ini";
        WriteBytes(ini, LinkedFileText);
        if (linked)
            fs::create_hard_link(ini, folder / "w.ini");
        EngineSession session(folder / "aliases.ini");
        ScriptedPrompter prompter;
        GetParam().run(session, ini, folder.string(), prompter);
        if (linked) {
            EXPECT_EQ(ReadBytes(folder / "w.ini"), ReadBytes(ini)) << "the two links differ";
        }
        return ReadBytes(ini);
    }
    TempDir dir;
};

TEST_P(LinkedDescriptionFile, WritesWhatAnUnlinkedFileGets) {
    std::string unlinked = RunIn(dir / "plain", false);
    ASSERT_NE(unlinked, LinkedFileText) << "the writer wrote nothing";
    std::string linked = RunIn(dir / "links", true);
    // Descriptions name their folder: the two runs differ there alone.
    for (std::size_t at; (at = linked.find("/links")) != std::string::npos;)
        linked.replace(at, 6, "/plain");
    EXPECT_EQ(linked, unlinked);
    for (const std::string& name : FilesIn(dir / "links"))
        EXPECT_EQ(name.find(".velkar-tmp."), std::string::npos) << name << " was left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, LinkedDescriptionFile, ::testing::ValuesIn(Writers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velkar::test
