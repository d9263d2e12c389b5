// The Style dialog and the style editor on a small style list: deleting styles with and
// without derived ones, the style to apply and the shifted indices, the tree, dropping
// one style on another, and the editor's checks of names and hot keys.
#include "dialogs/styles/StyleEditModel.h"
#include "dialogs/styles/StyleListModel.h"

#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/StyleOperations.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"
#include "platform/keyboard/VirtualKeys.h"
#include "tests/dialogs/PlainStyles.h"
#include "tests/editing/TextOpsFixture.h"

#include <deque>

namespace {

// Normal, Heading 1, then user styles: Base on Normal, Child on Base, Grandchild on Child,
// Other without a base.
enum : int32_t
{
    // These values are positions in the list the constructor assigns, so both must keep the same
    // order. They stop matching a model's list above the point where a style is deleted.
    kNormal = 0,
    kHeading1,
    kBase,
    kChild,
    kGrandchild,
    kOther,
};

class StyleDialogs : public TextOpsTest
{
protected:
    StyleDialogs()
    {
        // Each row gives a name, a style id and the position of the base style, with -1 for none.
        // Grandchild rests on Child, Base and Normal in turn, which gives the tests both direct
        // and indirect descendants.
        AssignPlainStyles(doc->Styles(), {{u"Normal", bsNormal, -1},
                                          {u"heading 1", bsHeading1, kNormal},
                                          {u"Base", kUserStyleId, kNormal},
                                          {u"Child", kUserStyleId, kBase},
                                          {u"Grandchild", kUserStyleId, kChild},
                                          {u"Other", kUserStyleId, -1}});
        Par("text");
    }

    // Every refusal and question takes the next answer of the script (Cancel when it runs
    // out); their texts are recorded.
    int32_t Answer(const AnsiString &text)
    {
        // The text is recorded before the script is looked at, so a message counts as shown even
        // when no answer is left. A refusal uses up an answer just as a question does, although
        // its result is ignored.
        shown.push_back(text);
        if (script.empty())
            return mrCancel;
        const int32_t answer = script.front();
        script.pop_front();
        return answer;
    }
    StyleDeleteQuestions DeleteQuestions()
    {
        // The answer is passed on as it is, because deleting tells Yes, No and Cancel apart. The
        // lambdas hold this fixture, so the result must not outlive the test.
        return {[this](const AnsiString &refusal) { Answer(refusal); },
                [this](const AnsiString &question) { return Answer(question); }};
    }
    StyleEditQuestions EditQuestions()
    {
        // The editor's questions need only yes or no, so anything but mrYes, including the Cancel
        // of an empty script, counts as no.
        return {[this](const AnsiString &refusal) { Answer(refusal); },
                [this](const AnsiString &question) { return Answer(question) == mrYes; }};
    }

    // The names come in list order, so comparing the result checks both which styles are left and
    // where they stand.
    static std::vector<std::string> Names(const TStyleList &styles)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < styles.Count(); ++i)
            names.push_back(platform::WideToUtf8(styles[i].Name));
        return names;
    }

    std::deque<int32_t> script;
    std::vector<AnsiString> shown;
};

TEST_F(StyleDialogs, BuiltInStylesAreNotDeleted)
{
    StyleListModel model(*doc);
    model.SetCurrent(kHeading1);
    script = {};
    EXPECT_FALSE(model.DeleteCurrent(DeleteQuestions()));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "This style cannot be deleted.");
    EXPECT_EQ(model.Styles().Count(), 6);
    // A refused deletion must mark no style for restyling.
    EXPECT_TRUE(model.Info().ListedStyles.empty());
}

TEST_F(StyleDialogs, DeletingAStyleWithDerivedStylesAsksYesNoOrCancel)
{
    // The index in currentAfter refers to the list after the deletion, and asked tells whether any
    // text was shown. An answer is scripted even for styles with nothing based on them, so a
    // needless question would show up in the record and not fail for want of an answer.
    struct Case
    {
        const char *name;
        int32_t current, answer;
        std::vector<std::string> left;
        int32_t currentAfter;
        bool asked;
    } cases[] = {
        {"nothing based on it",
         kOther,
         mrYes,
         {"Normal", "heading 1", "Base", "Child", "Grandchild"},
         kNormal,
         false},
        {"yes: with its derivatives",
         kBase,
         mrYes,
         {"Normal", "heading 1", "Other"},
         kNormal,
         true},
        {"no: alone",
         kBase,
         mrNo,
         {"Normal", "heading 1", "Child", "Grandchild", "Other"},
         kNormal,
         true},
        {"cancel",
         kBase,
         mrCancel,
         {"Normal", "heading 1", "Base", "Child", "Grandchild", "Other"},
         kBase,
         true},
        {"a derived style: its base becomes current",
         kGrandchild,
         mrYes,
         {"Normal", "heading 1", "Base", "Child", "Other"},
         kChild,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new model from the same document. The model deletes from its own
        // list, so the document still has all six styles when the next case starts.
        StyleListModel model(*doc);
        model.SetCurrent(c.current);
        script = {c.answer};
        shown.clear();
        model.DeleteCurrent(DeleteQuestions());
        EXPECT_EQ(Names(model.Styles()), c.left);
        // After a deletion the deleted style's base becomes current: Grandchild (4) gives Child
        // (3), and Base (2) gives Normal (0). Other has no base and falls back to Normal.
        EXPECT_EQ(model.Current(), c.currentAfter);
        EXPECT_EQ(!shown.empty(), c.asked);
    }
}

TEST_F(StyleDialogs, DeleteQuestionNamesTheDerivedStyles)
{
    StyleListModel model(*doc);
    model.SetCurrent(kBase);
    script = {mrNo};
    model.DeleteCurrent(DeleteQuestions());
    ASSERT_EQ(shown.size(), 1u);
    // The question names indirect descendants as well: Grandchild is listed although it is based
    // on Child, not on Base itself.
    EXPECT_NE(shown[0].find("based on the \"Base\" style:\r\r\rChild, Grandchild\r"),
              AnsiString::npos)
        << shown[0];
    EXPECT_NE(shown[0].find("to delete \"Base\" alone."), AnsiString::npos);
    // Deleted alone, its derived style takes its base, and all are marked for restyling.
    EXPECT_EQ(model.Styles()[model.Styles().FindByName(u"Child")].Base, kNormal);
    // Styles are marked by name, which is why Base can still be found here after it has left the
    // list and the indices have shifted.
    EXPECT_TRUE(model.Info().IsListed(u"Base"));
    EXPECT_TRUE(model.Info().IsListed(u"Grandchild"));
}

TEST_F(StyleDialogs, StyleToApplyFollowsDeletions)
{
    script = {mrYes};
    StyleListModel model(*doc);
    model.SetCurrent(kChild);
    // Deleting moves the current style to Base, but that is not the user's choice of a style to
    // apply, so StyleToApply becomes -1.
    model.DeleteCurrent(DeleteQuestions()); // Child and Grandchild go
    EXPECT_EQ(model.StyleToApply(), -1);
    std::unique_ptr<TFormatStyleListInfo> info = model.Finish(true);
    EXPECT_EQ(info->StyleToRedefine, -1); // Apply then only installs the list
    // Six styles less Child and Grandchild leave four.
    EXPECT_EQ(info->Styles.Count(), 4);
}

TEST_F(StyleDialogs, IndicesAboveADeletedStyleShiftDown)
{
    StyleListModel model(*doc);
    // This makes a lower style depend on a higher one: Base at 2 now rests on Other at 5. Deleting
    // Base then moves its own base down to 4, so an index kept from before the deletion would be
    // wrong.
    ASSERT_TRUE(model.Drop(kBase, kOther)); // Base now based on the last style
    model.SetCurrent(kBase);
    script = {mrNo};
    ASSERT_TRUE(model.DeleteCurrent(DeleteQuestions()));
    EXPECT_EQ(model.Current(), kOther - 1); // its base, one place down
    EXPECT_EQ(platform::WideToUtf8(model.Styles()[model.Current()].Name), "Other");
    // Child loses Base and takes over Base's base, which must be stored as the shifted index 4 and
    // not as 5.
    EXPECT_EQ(model.Styles()[model.Styles().FindByName(u"Child")].Base, kOther - 1);
    // The index does not change here. The call counts as choosing the style, which the deletion
    // had undone, so that Finish can return it as the style to apply.
    model.SetCurrent(model.Current());
    EXPECT_EQ(model.Finish(true)->StyleToRedefine, kOther - 1);
}

// Paragraphs find their style again by name, so a renamed style must keep its paragraphs,
// and its formats reach them.
TEST_F(StyleDialogs, RenamedStyleKeepsItsParagraphs)
{
    // Perform needs the handler of the style list request, so the handlers are registered first.
    RegisterFormatOperationHandlers();
    Par("quoted");
    // The fixture's own paragraph is number 0 and "quoted" is number 1; only the second carries
    // the style about to be renamed.
    doc->ParagraphAt(1)->Attrs().Style = kOther;
    StyleListModel model(*doc);
    // This reference points into the model's list, so the edits below leave the document alone
    // until Perform runs.
    TStyle &other = model.Info().Styles[kOther];
    other.Name = other.DisplayName = u"Citation";
    other.CharAttrs[caItalic] = 1;
    // The style was edited directly through the reference, so the model has to be told which one
    // changed.
    model.StyleChanged(kOther);
    ASSERT_TRUE(Perform(*doc, TApplyStyleListInfoRequest{model.Finish(false)}));
    EXPECT_EQ(doc->Styles()[kOther].Name, u"Citation");
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, kOther);
    // Finish(false) asks for no style to be applied, so the other paragraph stays on Normal.
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, kNormal);
    Undo();
    EXPECT_EQ(doc->Styles()[kOther].Name, u"Other");
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, kOther);
}

TEST_F(StyleDialogs, UnchangedListOnlyAppliesTheStyle)
{
    StyleListModel model(*doc);
    model.SetCurrent(kOther);
    std::unique_ptr<TFormatStyleListInfo> info = model.Finish(true);
    // An untouched list is not sent back: an empty Styles means there is nothing to install, and
    // only the index of the style to apply matters.
    EXPECT_EQ(info->Styles.Count(), 0);
    EXPECT_EQ(info->StyleToRedefine, kOther);

    // Finish(false) gives -1 even though a style was chosen; only Finish(true) hands the choice
    // on.
    StyleListModel ok(*doc);
    ok.SetCurrent(kOther);
    EXPECT_EQ(ok.Finish(false)->StyleToRedefine, -1);
}

TEST_F(StyleDialogs, TreeFollowsBasesAndListViewIsFlat)
{
    StyleListModel model(*doc);
    std::vector<std::pair<std::string, int32_t>> tree, flat;
    for (const TStyleTreeRow &row : model.Rows(false))
        tree.emplace_back(platform::WideToUtf8(row.Text), row.Depth);
    for (const TStyleTreeRow &row : model.Rows(true))
        flat.emplace_back(platform::WideToUtf8(row.Text), row.Depth);
    // Depth counts the bases above a style, so Grandchild is at 3. Each style follows its base,
    // and siblings are sorted by name.
    const std::vector<std::pair<std::string, int32_t>> expectedTree = {
        {"Normal", 0},     {"Base", 1},      {"Child", 2},
        {"Grandchild", 3}, {"heading 1", 1}, {"Other", 0}};
    // The flat view sorts without regard to case: "heading 1" comes before "Normal", which a plain
    // comparison of character codes would put first.
    const std::vector<std::pair<std::string, int32_t>> expectedFlat = {
        {"Base", 0},      {"Child", 0},  {"Grandchild", 0},
        {"heading 1", 0}, {"Normal", 0}, {"Other", 0}};
    EXPECT_EQ(tree, expectedTree);
    EXPECT_EQ(flat, expectedFlat);
}

TEST_F(StyleDialogs, NoDropOntoADerivedStyle)
{
    StyleListModel model(*doc);
    // Grandchild already rests on Base through Child, so this drop would close the chain of bases
    // into a loop.
    EXPECT_FALSE(model.CanDrop(kBase, kGrandchild));
    EXPECT_FALSE(model.CanDrop(kBase, kBase));
    EXPECT_FALSE(model.CanDrop(kChild, kBase)); // already its base
    EXPECT_FALSE(model.Drop(kBase, kChild));
    EXPECT_TRUE(model.Info().ListedStyles.empty());
    EXPECT_TRUE(model.Drop(kChild, kOther));
    EXPECT_EQ(model.Styles()[kChild].Base, kOther);
    // Grandchild keeps its own base but inherits through Child, so it has to be restyled too.
    EXPECT_TRUE(model.Info().IsListed(u"Grandchild"));
}

class StyleEditor : public StyleDialogs
{
protected:
    // The editor on a copy of a style of the document's list.
    struct Editor
    {
        Editor(const TStyleList &list, int32_t index)
            : copy(nullptr, list[index]), model(list, index, copy)
        {
        }
        // Members are built in the order they are declared, and the model is given this copy, so
        // the copy must come before the model. The accepted values are read back from it.
        TStyle copy;
        StyleEditModel model;
    };
};

TEST_F(StyleEditor, NameChecks)
{
    // The two long names sit on either side of the limit, 255 and 256 characters. "Other" is the
    // edited style's own name, which must not count as a duplicate of itself.
    struct Case
    {
        const char *name;
        std::u16string text;
        const char *message; // nullptr: accepted
    } cases[] = {
        {"blank", u"", "This value cannot be blank."},
        {"256 characters", std::u16string(256, u'x'),
         "Style name cannot be longer than 255 characters."},
        {"255 characters", std::u16string(255, u'x'), nullptr},
        {"another style's name", u"Child", "Style \"Child\" is already present in the style list."},
        {"its own name", u"Other", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(doc->Styles(), kOther);
        editor.model.NameTyped(c.text);
        script = {};
        shown.clear();
        // A zero key and no key manager keep hot keys out of this test, so the result depends on
        // the name alone.
        THotKeyValue key = 0;
        const TStyleEditControl result = editor.model.CheckOk(key, nullptr, EditQuestions());
        EXPECT_EQ(result, c.message ? seName : seNone);
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.message);
        }
    }
}

TEST_F(StyleEditor, CommandHotKeyAnsweredNoRestoresTheOldKey)
{
    THotKeyManager manager;
    const THotKeyValue ctrlS = MakeHotKey(platform::kShiftStateCtrl, 'S');
    const THotKeyValue old = MakeHotKey(platform::kShiftStateCtrl | platform::kShiftStateAlt, 'O');
    // The key must belong to a command at the start, or there would be nothing to ask about. A
    // negative result means that no command has it.
    ASSERT_GE(manager.CommandOfKey(ctrlS), 0);
    // The old key is set before the editor is built, because the editor takes its copy of the
    // style at that moment.
    doc->Styles()[kOther].HotKey = old;
    Editor editor(doc->Styles(), kOther);
    THotKeyValue key = ctrlS;
    {
        script = {mrNo};
        // The key is passed in and out: answering No puts the style's old key back into the
        // variable and returns seHotKey, while the command keeps its key.
        EXPECT_EQ(editor.model.CheckOk(key, &manager, EditQuestions()), seHotKey);
        EXPECT_EQ(key, old);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("reassign this hot key to style \"Other\""), AnsiString::npos);
        EXPECT_GE(manager.CommandOfKey(ctrlS), 0);
    }
    // The refusal overwrote the variable with the old key, so the wanted one is set again for the
    // second try.
    key = ctrlS;
    script = {mrYes};
    EXPECT_EQ(editor.model.CheckOk(key, &manager, EditQuestions()), seNone);
    EXPECT_EQ(editor.copy.HotKey, ctrlS);
    // Answering Yes takes the key away from the command as well as writing it to the edited copy.
    EXPECT_LT(manager.CommandOfKey(ctrlS), 0);
}

TEST_F(StyleEditor, HotKeyOfAnotherStyleIsRefused)
{
    const THotKeyValue key = MakeHotKey(platform::kShiftStateCtrl | platform::kShiftStateAlt, '7');
    doc->Styles()[kChild].HotKey = key;
    Editor editor(doc->Styles(), kOther);
    THotKeyValue chosen = key;
    // No answer is scripted because a key held by another style is simply refused. The clash is
    // found without a key manager.
    script = {};
    EXPECT_EQ(editor.model.CheckOk(chosen, nullptr, EditQuestions()), seHotKey);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("already assigned to style \"Child\""), AnsiString::npos);
}

TEST_F(StyleEditor, BaseChoices)
{
    // For the built-in Normal style neither the base nor the name can be changed.
    Editor normal(doc->Styles(), kNormal);
    EXPECT_FALSE(normal.model.BaseEnabled());
    EXPECT_FALSE(normal.model.NameEnabled());

    Editor base(doc->Styles(), kBase);
    EXPECT_TRUE(base.model.BaseEnabled());
    EXPECT_TRUE(base.model.NameEnabled());
    std::vector<std::string> names;
    for (const TStyleChoice &choice : base.model.BaseChoices())
        names.push_back(platform::WideToUtf8(choice.Text));
    // Base itself, Child and Grandchild are left out because choosing one of them would make a
    // loop. "(None)" stands first and the rest are sorted without regard to case.
    const std::vector<std::string> expected = {"(None)", "heading 1", "Normal", "Other"};
    EXPECT_EQ(names, expected);

    base.model.NameTyped(u"Renamed");
    bool found = false;
    // Unlike the base, the next style may be the edited style itself, and it is listed under the
    // name just typed, not the one in the document's list.
    for (const TStyleChoice &choice : base.model.NextChoices())
        found |= choice.Index == kBase && choice.Text == u"Renamed";
    EXPECT_TRUE(found);
}

} // namespace
