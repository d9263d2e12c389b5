// The dialog's rules without its widgets, and the dialog driven through its controls.
#include "foundation/settings/OptionRecords.h"
#include "sideboard/find/TFindReplaceForm.h"
#include "sideboard/find/TFindReplaceModel.h"
#include "tests/sideboard/FindFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class FindReplaceModelTest : public FindTest
{
protected:
    TFindReplaceModel model;
};

TEST_F(FindReplaceModelTest, TypedTabsBecomeCaretCodesWithTheCursorBehind)
{
    struct Case
    {
        std::u16string typed;
        int32_t cursor;
        std::u16string text;
        int32_t cursorAfter;
    };
    // Each tab before the cursor becomes two characters and pushes the cursor on by one. In the
    // third case the cursor is at 2, behind the first tab and before the second, so it moves to 3
    // and not to 4.
    const Case cases[] = {
        {u"a\t", 2, u"a^t", 3},
        {u"\tb", 1, u"^tb", 2},
        {u"a\tb\t", 2, u"a^tb^t", 3},
        {u"ab", 1, u"ab", 1},
    };
    for (const Case &c : cases) {
        // ConvertTypedTabs changes the cursor it is given, so it works on a copy of the constant
        // case.
        int32_t cursor = c.cursor;
        EXPECT_EQ(ConvertTypedTabs(c.typed, cursor), c.text);
        EXPECT_EQ(cursor, c.cursorAfter);
    }
}

TEST_F(FindReplaceModelTest, WholeWordsShowsOffUnderWildcardsButKeepsItsBit)
{
    SearchSettings().Options = kFindWholeWords | kFindWildcards;
    EXPECT_FALSE(model.WholeWordsShownChecked());
    EXPECT_FALSE(model.WholeWordsEnabled());
    // Only the wildcard bit is cleared. The box shows checked again because the whole-words bit
    // was kept all along.
    SearchSettings().Set(kFindWildcards, false);
    EXPECT_TRUE(model.WholeWordsShownChecked());
    EXPECT_TRUE(model.WholeWordsEnabled());
}

TEST_F(FindReplaceModelTest, HistoriesHoldNoDuplicatesAndAreCut)
{
    struct Case
    {
        bool exact;
        std::vector<std::u16string> added;
        std::vector<std::u16string> history;
    };
    // Newest entries come first. Without exact, "Word" replaces "word" as they differ in case
    // alone; with it both stay. Adding "a" a second time moves it to the front, and the empty text
    // is not added. The limit of 3 drops "1", the oldest.
    const Case cases[] = {
        {false, {u"word", u"Word"}, {u"Word"}},
        {true, {u"word", u"Word"}, {u"Word", u"word"}},
        {false, {u"a", u"b", u"a", u""}, {u"a", u"b"}},
        {false, {u"1", u"2", u"3", u"4"}, {u"4", u"3", u"2"}},
    };
    for (const Case &c : cases) {
        std::vector<WideString> history;
        for (const std::u16string &text : c.added)
            AddToHistory(history, text, c.exact, 3);
        EXPECT_EQ(history, c.history);
    }
}

TEST_F(FindReplaceModelTest, ClosingMoreOptionsClearsBothFormats)
{
    SearchSettings().MoreOptions = true;
    model.SetFindFormatChecked(true);
    model.SetReplaceFormatChecked(true);
    // Both formats get real content, one a character attribute and the other a style name, so that
    // IsEmpty() fails unless closing the part clears what they hold and not just the check boxes.
    SearchSettings().FindFormat.Chars[caBold] = 1;
    SearchSettings().ReplaceFormat.StyleName = u"Heading 1";
    model.SetMoreOptions(false);
    EXPECT_TRUE(SearchSettings().FindFormat.IsEmpty());
    EXPECT_TRUE(SearchSettings().ReplaceFormat.IsEmpty());
    // The next Find Next with an empty "Find what" asks for text.
    Pars({"a{23=2}"});
    Settings(u"", 0);
    FindNext(*doc, ui);
    EXPECT_EQ(ui.told, std::vector<AnsiString>{"Please specify text to find."});
}

TEST_F(FindReplaceModelTest, TheSpecialSymbolMenusListTheirBoxesEntries)
{
    EXPECT_EQ(TFindReplaceModel::SpecialSymbols(false).size(), 21u);
    EXPECT_EQ(TFindReplaceModel::SpecialSymbols(true).size(), 13u);
}

TEST_F(FindReplaceModelTest, TheScopeCaptionFollowsTheScopeMode)
{
    struct Case
    {
        uint8_t mode;
        TTextRange selection;
        std::string caption;
        bool strip;
    };
    // A selection across two paragraphs shows the strip and no caption, in selection mode as well
    // as for the whole document. A selection within one paragraph gives a caption instead. No case
    // shows both.
    const Case cases[] = {
        {smSelection, {{0, 0}, {1, 2}}, "", true},
        {smSelection, {{0, 0}, {0, 3}}, "Searching selection", false},
        {smRemainder, {{0, 0}, {0, 0}}, "Searching document remainder", false},
        {smWholeDocument, {{0, 0}, {1, 2}}, "", true},
        {smWholeDocument, {{0, 0}, {0, 0}}, "", false},
    };
    Pars({"one two{23=2}", "three{23=2}"});
    for (const Case &c : cases) {
        Select(c.selection.Start.Par, c.selection.Start.Offset, c.selection.End.Par,
               c.selection.End.Offset);
        // Set after Select, so the case's mode stands whatever selecting does to the search state.
        SearchStateOf(*doc).ScopeMode = c.mode;
        const TScopeCaption caption = model.ScopeCaption(*doc);
        EXPECT_EQ(caption.Caption, c.caption);
        EXPECT_EQ(caption.StripVisible, c.strip);
    }
}

TEST_F(FindReplaceModelTest, ATabTypedInTheDialogBecomesACaretCode)
{
    TFindReplaceForm form(nullptr);
    form.ShowWithFocus(false);
    QTest::keyClicks(form.FindCmbBx->lineEdit(), "a");
    // Inserted into the line edit, since pressing the Tab key would normally move the focus. The
    // cursor ends at 3, behind a, ^ and t.
    form.FindCmbBx->lineEdit()->insert("\t");
    EXPECT_EQ(form.FindCmbBx->currentText(), "a^t");
    EXPECT_EQ(form.FindCmbBx->lineEdit()->cursorPosition(), 3);
}

// Section "FindReplace" fills the dialog; what the dialog then holds goes back, the
// histories cut to "Histories" once the program has started.
TEST_F(FindReplaceModelTest, StoredSettingsFillTheDialogAndGoBackWithItsChanges)
{
    TFindReplaceOptions stored;
    stored.Size = 1;
    stored.FindTextFlags = kFindWholeWords | kFindWildcards;
    stored.Find = {u"one", u"two", u"three"};
    stored.Replace = {u"four"};
    // The stored options go into the shared settings before the form exists, and the form then
    // fills its controls from those. A Size of 1 comes out as MoreOptions.
    TFindReplaceModel::ReadStored(stored);
    TFindReplaceForm form(nullptr);
    form.ShowFindReplaceDialog(fpFind);
    ASSERT_EQ(form.FindCmbBx->count(), 3);
    EXPECT_EQ(form.FindCmbBx->itemText(2), "three");
    EXPECT_EQ(form.ReplaceCmbBx->itemText(0), "four");
    EXPECT_TRUE(form.WildcardChkBx->isChecked());
    EXPECT_FALSE(form.WholeWordsChkBx->isEnabled());
    EXPECT_TRUE(SearchSettings().MoreOptions);

    SeriesState().HistoryLimit = 3;
    SeriesState().ProgramStarted = true;
    SearchSettings().FindText = u"Two";
    // The history is one, two, three. "Two" replaces "two", which differs only in case, and goes
    // to the front. That leaves three entries, just within the limit, so nothing is cut.
    SeriesState().AddFindTextToHistory();
    // Unchecking the box has to reach the shared settings by itself, as WriteStored takes nothing
    // from the form. The whole-words bit survives although its box was disabled.
    form.WildcardChkBx->setChecked(false);
    TFindReplaceOptions written;
    TFindReplaceModel::WriteStored(written);
    EXPECT_EQ(written.Size, 1);
    EXPECT_EQ(written.FindTextFlags, kFindWholeWords);
    EXPECT_EQ(written.Find, (std::vector<WideString>{u"Two", u"one", u"three"}));
    EXPECT_EQ(written.Replace, stored.Replace);
}

} // namespace
