// Modify Properties of the field menu: the Field dialog opens on the selected fields with
// their own switches read, and OK gives every one of them the new switches as one undo
// step; fields the dialog does not build are left alone.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/insert/ModifyFieldsCommand.h"
#include "app/core/TCommandManager.h"
#include "app/shell/menus/MenuItemRules.h"
#include "dialogs/insert/FieldsToModify.h"
#include "dialogs/insert/TFieldForm.h"
#include "document/TDoc.h"
#include "document/fields/TField.h"
#include "tests/support/WhenModalShown.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <string>

namespace {

// The code goes into RTF as it stands, so a backslash meant for the field code must be doubled
// there, which makes four in a C++ literal: "PAGE \\\\* roman" is read back as PAGE \* roman.
std::string Field(const std::string &code, const std::string &result)
{
    return "{\\field{\\*\\fldinst " + code + "}{\\fldrslt " + result + "}}";
}

// Opens small RTF documents through the real Open command, with the file dialog's answer scripted
// beforehand.
class ModifyFieldsCommandTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &body)
    {
        // The counter gives each document opened in a test its own file name.
        const std::string name = root_ + "/fields" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    // The code texts of the document's code fields, in text order.
    static std::vector<WideString> Codes(TDoc &doc)
    {
        // Selects the whole first paragraph and leaves it selected, so a test that needs another
        // selection must set it again afterwards. Only the fields that FieldsToModify picks are
        // listed.
        doc.Selection().SetRange(0, 0, 0, doc.ParagraphAt(0)->Length() - 1);
        std::vector<WideString> codes;
        for (ObjectHandle field : FieldsToModify(doc))
            codes.push_back(doc.Field(field)->CodeText);
        return codes;
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(ModifyFieldsCommandTest, TheSelectedFieldsTakeTheNewSwitchesInOneStep)
{
    // Two PAGE fields with different codes: the first has a roman switch, the second only blanks
    // around its keyword.
    TDoc &doc = Open("a" + Field("PAGE \\\\* roman", "i") + "b" + Field(" PAGE ", "1") + "c");
    doc.Selection().SetRange(0, 0, 0, doc.ParagraphAt(0)->Length() - 1);
    ASSERT_EQ(FieldsToModify(doc).size(), 2u);
    ASSERT_TRUE(IsCommandEnabled(kCmdModifyFieldProperties));
    const std::vector<WideString> before = Codes(doc);
    const int32_t depth = doc.History().Index();
    // Proves that the dialog really opened; without it, checks inside the callback could be
    // skipped unnoticed.
    bool shown = false;
    // Must be set up before the command runs, because a modal dialog holds up ExecuteCommand until
    // it closes.
    WhenModalShown<TFieldForm>([&](TFieldForm &form) {
        shown = true;
        EXPECT_EQ(form.KindList->currentItem()->text(), "PAGE");
        EXPECT_EQ(form.NumberBox->currentIndex(), 3) << "the first field's roman";
        form.NumberBox->setCurrentIndex(4);
        // Setting the index from code does not send activated, which Qt keeps for a user's choice,
        // so the test sends it.
        emit form.NumberBox->activated(4);
        form.OKBtn->click();
    });
    ExecuteCommand(kCmdModifyFieldProperties);
    ASSERT_TRUE(shown);
    // Both fields end up with the same code: the old roman switch and the blanks of the second are
    // gone.
    EXPECT_EQ(Codes(doc), (std::vector<WideString>{u"PAGE \\* ROMAN \\* MERGEFORMAT",
                                                   u"PAGE \\* ROMAN \\* MERGEFORMAT"}));
    // Two fields changed but the history grew by one, so the single undo below has to restore
    // both.
    EXPECT_EQ(doc.History().Index(), depth + 1);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Codes(doc), before);
}

TEST_F(ModifyFieldsCommandTest, OnlyFieldsOfTheFirstOnesTypeThatTheDialogBuilds)
{
    TDoc &doc =
        Open(Field("HYPERLINK \"http://example.com\"", "link") + "a" + Field("NUMPAGES", "3") +
             Field("PAGE", "1") + Field("NUMPAGES \\\\* roman", "iii"));
    doc.Selection().SetRange(0, 0, 0, doc.ParagraphAt(0)->Length() - 1);
    // The first field in the selection decides: the NUMPAGES fields further on do not count while
    // a hyperlink leads.
    EXPECT_TRUE(FieldsToModify(doc).empty()) << "a hyperlink first: not the Field dialog's";
    doc.Selection().SetRange(0, 4, 0, doc.ParagraphAt(0)->Length() - 1); // from "a"
    const std::vector<ObjectHandle> fields = FieldsToModify(doc);
    ASSERT_EQ(fields.size(), 2u) << "the two NUMPAGES fields, not PAGE";
    // The second handle is the last field of the paragraph, which shows that PAGE between the two
    // was skipped and text order kept.
    EXPECT_EQ(doc.Field(fields[1])->CodeText, u"NUMPAGES \\* roman");
}

TEST(FieldCodeSwitchesTest, TheKeywordAndItsBlanksGo)
{
    // Blanks before the keyword and between it and the switches are dropped, a tab as well as
    // spaces; what follows is kept unchanged. A keyword alone or an empty code gives an empty
    // result.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"PAGE \\* roman", u"\\* roman"},
        {u"  PAGEREF  intro \\h", u"intro \\h"},
        {u"PAGE", u""},
        {u"", u""},
        {u"DATE\t\\@ \"d MMMM\"", u"\\@ \"d MMMM\""},
    };
    for (const auto &[code, switches] : cases)
        EXPECT_EQ(FieldCodeSwitches(code), switches);
}

// The field menu shows Modify Properties only over a field the Field dialog builds.
TEST_F(ModifyFieldsCommandTest, ModifyPropertiesShowsOnlyOverAFieldTheDialogBuilds)
{
    TDoc &doc =
        Open(Field("HYPERLINK \"http://example.com\"", "link") + "a" + Field("NUMPAGES", "3"));
    const struct
    {
        // Where the selection starts: 0 takes in the hyperlink first, 4 begins at "a" and so meets
        // NUMPAGES first.
        int32_t from;
        bool visible;
    } cases[] = {{0, false}, {4, true}};
    NoMenuRuleAnswers noAnswers;
    for (const auto &c : cases) {
        doc.Selection().SetRange(0, c.from, 0, doc.ParagraphAt(0)->Length() - 1);
        // A fresh state for each case, so the first answer cannot carry over into the second.
        TMenuItemState state;
        ApplyMenuItemRule(kCmdModifyFieldProperties, state, noAnswers, false);
        EXPECT_EQ(state.visible, c.visible) << c.from;
    }
}

} // namespace
