// A lookup control on the form needs a lookup table and that table's key:
// the wizard refuses the form before anything is written, and names what to
// choose, until both are there.
#include "WizardFixture.h"

namespace {

class LookupControls : public WizardTest {
protected:
    std::string StartingDescription() const override {
        return velkar::test::CrlfLines({
            "[Tables]",
            "Name1=ORDERS.DB",
            "Name2=PARTS.DB",
            "Name3=NOTES.DB",
            "[ORDERS.DB]",
            "Field0=\"ORDERNO\",ftInteger,0,true",
            "Field1=\"PART\",ftInteger,0,false",
            "Edit1=TDBLookupCombo",
            "[PARTS.DB]",
            "Field0=\"PARTNO\",ftInteger,0,true",
            "Field1=\"NAME\",ftString,30,false",
            "Index0=\"\",\"PARTNO\",ixPrimary,ixUnique",
            "[NOTES.DB]",
            "Field0=\"NOTE\",ftString,30,false",
        });
    }

    // From the Description page: the lookup choice, then Generate Form on the last page.
    void GenerateWithLookup(const char* lookup, const char* key = "") {
        form->cbxTableName->setCurrentIndex(form->cbxTableName->findText("ORDERS.DB"));
        form->cbxLookupFields->setChecked(*lookup != '\0');
        form->cbxLookupName->setEditText(lookup);
        form->edtLookupKey->setText(key);
        Next(); // Tables
        Next(); // Fields
        Next(); // Labels
        ASSERT_EQ(Page(), 6);
        Click(form->btnCreateForm);
        Back();
        Back();
        Back();
    }

    bool Written() const { return std::filesystem::exists(dir.path() / "uORDERS.PAS"); }
};

} // namespace

TEST_F(LookupControls, AreRefusedWithoutALookupTableOrItsKeyAndWorkWithBoth) {
    Next(); // Options
    Next(); // INIfile
    Next(); // Description
    GenerateWithLookup("");
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back(),
              "Field PART: its control TDBLookupCombo lists the rows of a lookup table, and no lookup table "
              "was chosen; choose one (Use Lookup Fields on the wizard's Tables page, --lookup TABLE on the "
              "command line) or give the field another control class");
    EXPECT_FALSE(Written());

    GenerateWithLookup("NOTES.DB");
    EXPECT_EQ(prompter.messages.back(),
              "The lookup table NOTES.DB has no primary index in the description file, so its lookup "
              "controls would have no key field; give the key (Lookup key on the wizard's Tables page, "
              "--lookup-key FIELD on the command line), describe the table with its primary index or "
              "choose another lookup table");
    EXPECT_FALSE(Written());

    GenerateWithLookup("NOTES.DB", "NOPE");
    EXPECT_EQ(prompter.messages.back(), "Lookup key: 'NOPE' is not a field of NOTES.DB");
    EXPECT_FALSE(Written());

    const struct {
        const char* lookup;
        const char* key;
        const char* lines;
    } works[] = {
        {"NOTES.DB", "NOTE",
         "        LookupField = 'NOTE'\r\n        LookupDisplay = 'NOTE'\r\n        LookupSource = "
         "dsNOTES\r\n"},
        {"PARTS.DB", "",
         "        LookupField = 'PARTNO'\r\n        LookupDisplay = 'NAME'\r\n        LookupSource = "
         "dsPARTS\r\n"},
    };
    for (const auto& w : works) {
        prompter.confirmAnswers = {true}; // the second run overwrites the first
        GenerateWithLookup(w.lookup, w.key);
        EXPECT_EQ(prompter.messages.back(), "OK!") << w.lookup;
        const std::string text = velkar::test::ReadBytes(dir.path() / "uORDERS.TXT");
        EXPECT_NE(text.find(w.lines), std::string::npos) << text;
    }
}
