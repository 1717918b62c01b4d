// The Tables page's "Link fields" box of a master/detail form: when it shows,
// what it proposes, and how its text reaches the generated form.
#include "WizardFixture.h"

namespace {

class LinkFieldsBox : public WizardTest {
protected:
    std::string StartingDescription() const override {
        return velkar::test::CrlfLines({
            "[Tables]",
            "Name1=ORDERS.DB",
            "Name2=ITEMS.DB",
            "Name3=NOTES.DB",
            "[ORDERS.DB]",
            "Field0=\"ORDERNO\",ftInteger,0,true",
            "Field1=\"CUSTOMER\",ftString,30,false",
            "Index0=\"\",\"ORDERNO\",ixPrimary,ixUnique",
            "[ITEMS.DB]",
            "Field0=\"ITEMNO\",ftInteger,0,true",
            "Field1=\"OrderNo\",ftInteger,0,true",
            "[NOTES.DB]",
            "Field0=\"NOTE\",ftString,30,false",
        });
    }

    void ChooseMasterAndDetail(const char* detail) {
        Next(); // Options
        Next(); // INIfile
        Next(); // Description
        Click(form->rbtnMasterForm);
        form->cbxTableName->setCurrentIndex(form->cbxTableName->findText("ORDERS.DB"));
        form->cbxDetailName->setCurrentIndex(form->cbxDetailName->findText(detail));
    }

    std::string GeneratedFormText() {
        Next(); // Tables
        Next(); // Fields
        Next(); // Labels
        EXPECT_EQ(Page(), 6);
        Click(form->btnCreateForm);
        return velkar::test::ReadBytes(dir.path() / "uORDERS.TXT");
    }
};

} // namespace

TEST_F(LinkFieldsBox, ShowsAndWorksWithTheMasterDetailKindOnly) {
    auto states = [&] {
        return std::vector<bool>{!form->edtLinkFields->isHidden(), form->edtLinkFields->isEnabled(),
                                 !form->lblLinkFields->isHidden()};
    };
    EXPECT_EQ(states(), std::vector<bool>(3, false));
    Click(form->rbtnMasterForm);
    EXPECT_EQ(states(), std::vector<bool>(3, true));
    Click(form->rbtnEditForm);
    EXPECT_EQ(states(), std::vector<bool>(3, false));
}

TEST_F(LinkFieldsBox, ChoosingTheDetailProposesTheMastersPrimaryIndex) {
    ChooseMasterAndDetail("ITEMS.DB");
    EXPECT_EQ(form->edtLinkFields->text(), "OrderNo=ORDERNO");
    form->cbxDetailName->setCurrentIndex(form->cbxDetailName->findText("NOTES.DB"));
    EXPECT_EQ(form->edtLinkFields->text(), ""); // NOTES has no ORDERNO
}

TEST_F(LinkFieldsBox, ChangingTheMainTableProposesAgain) {
    ChooseMasterAndDetail("ITEMS.DB");
    form->cbxTableName->setCurrentIndex(form->cbxTableName->findText("NOTES.DB"));
    EXPECT_EQ(form->edtLinkFields->text(), ""); // NOTES has no primary index
    form->cbxTableName->setCurrentIndex(form->cbxTableName->findText("ORDERS.DB"));
    EXPECT_EQ(form->edtLinkFields->text(), "OrderNo=ORDERNO");
}

TEST_F(LinkFieldsBox, TheProposedLinkReachesTheDetailTable) {
    ChooseMasterAndDetail("ITEMS.DB");
    std::string text = GeneratedFormText();
    EXPECT_NE(text.find("    MasterFields = 'ORDERNO'\r\n    IndexFieldNames = 'OrderNo'\r\n"),
              std::string::npos)
        << text;
}

// Unlinked, the detail would show every row under every master.
TEST_F(LinkFieldsBox, AMasterDetailFormWithoutALinkIsRefusedAndNothingIsWritten) {
    ChooseMasterAndDetail("NOTES.DB"); // no link to propose
    for (const char* detail : {"NOTES.DB", "ITEMS.DB"}) {
        form->cbxDetailName->setCurrentIndex(form->cbxDetailName->findText(detail));
        form->edtLinkFields->clear(); // ITEMS.DB's proposal cleared by the user
        Next();                       // Tables
        Next();                       // Fields
        Next();                       // Labels
        ASSERT_EQ(Page(), 6);
        Click(form->btnCreateForm);
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.messages.back(),
                  std::string("The master/detail form of ORDERS.DB and ") + detail +
                      " has no link fields, and without them the detail shows every row under every "
                      "master; give them as DETAIL=MASTER (the Link fields box on the wizard's Tables "
                      "page, --link on the command line)");
        for (const char* file : {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM"})
            EXPECT_FALSE(std::filesystem::exists(dir.path() / file)) << detail << " " << file;
        Back();
        Back();
        Back(); // the Description page, where the detail is chosen
    }
}

TEST_F(LinkFieldsBox, ALinkThatIsNoFieldNameIsRefusedAndNothingIsWritten) {
    ChooseMasterAndDetail("ITEMS.DB");
    form->edtLinkFields->setText("OrderNo=ORDERNO'--");
    Next(); // Tables
    Next(); // Fields
    Next(); // Labels
    Click(form->btnCreateForm);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back(),
              "Link fields: 'ORDERNO'--' is not a plain field name (letters, digits and _)");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "uORDERS.PAS"));
}

TEST_F(LinkFieldsBox, ALinkToAFieldTheDetailLacksIsRefusedAndNothingIsWritten) {
    ChooseMasterAndDetail("ITEMS.DB");
    form->edtLinkFields->setText("OrderNo=ORDERNO;CUSTOMER=CUSTOMER");
    Next(); // Tables
    Next(); // Fields
    Next(); // Labels
    Click(form->btnCreateForm);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back(), "Link fields: 'CUSTOMER' is not a field of ITEMS.DB");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "uORDERS.PAS"));
}

TEST_F(LinkFieldsBox, TheUsersLinkStaysWhenThePagesAreLeftAndComeBackTo) {
    ChooseMasterAndDetail("ITEMS.DB");
    Next(); // Tables
    form->edtLinkFields->setText("OrderNo=ORDERNO;ITEMNO=CUSTOMER");
    Back(); // Description
    ASSERT_EQ(Page(), 3);
    Next(); // Tables again: the description list is copied into the boxes anew
    ASSERT_EQ(Page(), 4);
    EXPECT_EQ(form->edtLinkFields->text(), "OrderNo=ORDERNO;ITEMNO=CUSTOMER");
}
