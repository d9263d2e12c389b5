// Saved searches: their settings value (a small RTF document read back by our reader),
// their descriptions, and saving the current search under a name.
#include "document/TDocOpeningOptions.h"
#include "document/styles/TStyleList.h"
#include "document/words/WordUnits.h"
#include "files/DocumentLoader.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/find/BatchEditor.h"
#include "sideboard/find/CurrentSearch.h"
#include "sideboard/find/DescribeSavedSearch.h"
#include "sideboard/find/NamePrompt.h"
#include "sideboard/find/RunBatch.h"
#include "sideboard/find/SavedSearchEditor.h"
#include "sideboard/find/SavedSearchStorage.h"
#include "tests/sideboard/FindFixture.h"
#include "tests/sideboard/ScriptedNamePrompt.h"
#include "tests/support/AnsweringMessageBox.h"

#include <deque>

namespace {

// Turns UTF-16 into UTF-8 so that names and texts compare with plain literals and print readably
// when a check fails.
std::string U8(const WideString &text)
{
    return QString::fromStdU16String(text).toStdString();
}

// The formats stay empty; a test that needs them sets them on the result. Replace text given
// without replaceIncluded would be stored in the entry but not marked as included.
TSavedSearch Search(const std::u16string &name, uint8_t options, const std::u16string &find,
                    bool replaceIncluded = false, const std::u16string &replace = u"")
{
    TSavedSearch search;
    search.Name = name;
    search.Options = options;
    search.FindText = find;
    search.ReplaceIncluded = replaceIncluded;
    search.ReplaceText = replace;
    return search;
}

// The saved searches and the options belong to the whole program, so the fixture resets them
// around each test. Message boxes are answered from a queue and their texts kept, which lets a
// test check both what was asked and what each answer led to.
class SavedSearchesTest : public FindTest
{
protected:
    // Both places must be emptied: with the list reset but the options still filled, the first
    // lookup would read another test's searches back in.
    SavedSearchesTest()
    {
        SavedSearches() = TSavedSearches{};
        GetOptionsHolder().General.SavedSearches.clear();
    }
    ~SavedSearchesTest() override { SavedSearches() = TSavedSearches{}; }

    // The stored document's paragraph texts, and its styles.
    std::vector<std::string> StoredParagraphs(const AnsiString &value)
    {
        // Kept in a member rather than a local, because StoredStyles looks at the same document
        // afterwards.
        stored = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(value.data()),
                     static_cast<int32_t>(value.size()));
        // The value is read as a document like any other, which shows that it is complete RTF and
        // not merely something the searches' own reader accepts.
        EXPECT_TRUE(LoadDocument(*stored, options).Succeeded);
        std::vector<std::string> texts;
        for (int32_t i = 0; i < stored->MainCount(); ++i) {
            // The last unit of a paragraph is its mark, which is left out: "^t" has length 3 and
            // ends at 2. The lower bound keeps a paragraph of length 0 from giving an end of -1.
            const int32_t end = std::max(stored->ParagraphAt(i)->Length() - 1, 0);
            texts.push_back(U8(WordUnits(*stored, nullptr).GetText({{i, 0}, {i, end}}, rtPlain)));
        }
        return texts;
    }
    // Needs a call of StoredParagraphs first, since that is what creates the document; before it
    // the pointer is null.
    std::vector<std::string> StoredStyles() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < stored->Styles().Count(); ++i)
            names.push_back(U8(stored->Styles()[i].Name));
        return names;
    }
    // Keeps the order of the list, so the tests can check the sorting as well as the names.
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const TSavedSearch &search : SavedSearches().Entries)
            names.push_back(U8(search.Name));
        return names;
    }

    std::unique_ptr<TDoc> stored;
    std::vector<std::string> asked;
    // Taken from the front, one for each message box. Once the queue is empty the boxes are
    // answered with OK, so tests with plain messages need not fill it.
    std::deque<int32_t> answers;
    // The handler uses asked and answers through this, so the box is declared after them: it is
    // then created later and destroyed earlier than both.
    AnsweringMessageBox boxes{[this](TMessageBoxModel &box) -> std::optional<int32_t> {
        asked.push_back(box.Text());
        if (answers.empty())
            return mrOk;
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }};
};

TEST_F(SavedSearchesTest, ASearchIsStoredAsFiveParagraphsWithNormalAsTheOnlyStyle)
{
    const AnsiString value = SavedSearchesToValue({Search(u"Tabs", kFindExactMatch, u"^t")});
    // The options keep the list as one value on one line, so the RTF must not contain a line
    // break.
    EXPECT_EQ(value.find_first_of("\r\n"), AnsiString::npos) << "one settings line";
    // The header reads 4, then 1000, then the name: the number of flags, the flags themselves and
    // "Tabs". Exact match is the first flag. Empty parts still take up their paragraph, so an
    // entry has five whatever it contains.
    EXPECT_EQ(StoredParagraphs(value), (std::vector<std::string>{"41000Tabs", "^t", "", "", ""}));
    EXPECT_EQ(StoredStyles(), std::vector<std::string>{"Normal"});
    EXPECT_TRUE(SavedSearchesToValue({}).empty());
}

TEST_F(SavedSearchesTest, StoringAndLoadingGiveEqualEntriesWithTheirFormats)
{
    TSavedSearch plain = Search(u"Beta", kFindWholeWords | kFindWildcards, u"(a)*b", true, u"\\1");
    TSavedSearch formatted = Search(u"alpha", 0, u"x", true, u"y");
    formatted.FindFormat.Chars[caBold] = 1;
    // A 0 asks for text that is not italic, which is a condition too and must come back just as
    // the 1 for bold does.
    formatted.FindFormat.Chars[caItalic] = 0;
    formatted.FindFormat.StyleName = u"Heading 1";
    SetParAttr(formatted.ReplaceFormat.Pars, pfAlignment, 1);
    formatted.ReplaceFormat.StyleName = u"Quote";
    // Stored with Beta first, although the list is read back in alphabetical order.
    const AnsiString value = SavedSearchesToValue({plain, formatted});

    const TSavedSearchList loaded = SavedSearchesFromValue(value);
    ASSERT_EQ(loaded.size(), 2u);
    // The order ignores case: by character code "Beta" would come before "alpha". Hence loaded[0]
    // is compared with the second of the stored searches.
    for (const auto &[got, want] : {std::pair{loaded[0], formatted}, std::pair{loaded[1], plain}}) {
        EXPECT_EQ(U8(got.Name), U8(want.Name));
        EXPECT_EQ(got.ReplaceIncluded, want.ReplaceIncluded);
        EXPECT_TRUE(got.SameSearch(want)) << U8(got.Name);
    }
    StoredParagraphs(value);
    // The style names carry the position in the stored value, counted from 1: the formatted search
    // is the second, so its two formats are f2 and r2. The plain search adds no style.
    EXPECT_EQ(StoredStyles(), (std::vector<std::string>{"Normal", "f2", "r2"}));
}

TEST_F(SavedSearchesTest, HeadersTellTheirFlagCountAndDamagedValuesReadWhatPrecedesThem)
{
    const AnsiString two = SavedSearchesToValue(
        {Search(u"My search", kFindExactMatch, u"one", true), Search(u"Second", 0, u"two")});
    // The last flag tells whether the replace part is included: 41001 for the first search, 40000
    // for the second. These checks also guard the helper below, which needs to find the text it
    // replaces.
    ASSERT_NE(two.find("41001My search"), AnsiString::npos);
    ASSERT_NE(two.find("40000Second"), AnsiString::npos);
    // Works on a copy, so each case starts from the undamaged value. A text that is not found
    // would make replace throw.
    auto replaced = [&](const char *from, const char *to) {
        AnsiString value = two;
        value.replace(value.find(from), std::string_view(from).size(), to);
        return value;
    };

    // A header with six flags: 6, then 100110, then the name. The reader takes the count from the
    // first digit, uses the flags it knows and skips the other two, so they do not end up in the
    // name.
    const TSavedSearchList six = SavedSearchesFromValue(replaced("41001My", "6100110My"));
    ASSERT_EQ(six.size(), 2u);
    EXPECT_EQ(U8(six[0].Name), "My search");
    EXPECT_EQ(six[0].Options, kFindExactMatch);
    EXPECT_TRUE(six[0].ReplaceIncluded);

    // Three flags are fewer than the four a header needs. Reading stops at that entry, and the one
    // before it is kept.
    const TSavedSearchList damaged = SavedSearchesFromValue(replaced("40000Second", "3000Second"));
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(U8(damaged[0].Name), "My search");

    // The first value is good RTF with a good header but one paragraph short of an entry; the
    // others give no paragraphs to read at all. Each yields an empty list rather than an error.
    const std::pair<AnsiString, const char *> empty[] = {
        {"{\\rtf1 41000A\\par x\\par y\\par z\\par}", "four paragraphs"},
        {"not a document at all", "no RTF"},
        {"", "nothing"},
    };
    for (const auto &[value, why] : empty)
        EXPECT_TRUE(SavedSearchesFromValue(value).empty()) << why;
}

TEST_F(SavedSearchesTest, TheProgramListIsReadOnceAndStoredIntoTheOptions)
{
    GetOptionsHolder().General.SavedSearches =
        SavedSearchesToValue({Search(u"b", 0, u"1"), Search(u"A", 0, u"2")});
    // No explicit load comes before this: the lookup itself reads the options the first time. It
    // also ignores case, finding "b" by "B".
    ASSERT_NE(FindSavedSearch(u"B"), nullptr);
    EXPECT_EQ(U8(FindSavedSearch(u"B")->FindText), "1");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "b"}));
    // With the options emptied, a second read would lose both entries; the two that remain show
    // that LoadSavedSearches left the list alone.
    GetOptionsHolder().General.SavedSearches.clear();
    LoadSavedSearches();
    EXPECT_EQ(SavedSearches().Entries.size(), 2u) << "read once";
    // Writes the list back, so the value cleared above is filled again from memory.
    StoreSavedSearches();
    EXPECT_EQ(SavedSearchesFromValue(GetOptionsHolder().General.SavedSearches).size(), 2u);
}

TEST_F(SavedSearchesTest, SavingUnderATakenNameAfterConfirmingReplacesThatEntry)
{
    SavedSearches() = {true, {Search(u"Beta", 0, u"old"), Search(u"gamma", 0, u"g")}};
    Settings(u"new", kFindWholeWords | kFindBackward);
    ScriptedNamePrompt prompt;
    // Four attempts in a single prompt: a blank name, one with the '|' that separates the names in
    // a batch item, a name taken in another case, and a free one.
    prompt.typed = {u"   ", u"a|b", u"beta", u"alpha"};
    // OK for each of the two error messages, then No to replacing Beta, which leads back to typing
    // a name instead of giving up.
    answers = {mrOk, mrOk, mrNo};
    ASSERT_TRUE(SaveCurrentSearch());
    EXPECT_EQ(prompt.titles, std::vector<AnsiString>{"Save Search As..."});
    // The find text is proposed as the name.
    EXPECT_EQ(U8(prompt.proposals[0]), "new");
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "This value cannot be blank.", "'|' not allowed.",
                         "This name is already used by another saved search. Replace that "
                         "saved search with the current search?"}));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"alpha", "Beta", "gamma"}));
    // The search was made backward, yet the direction is not part of what is saved.
    EXPECT_EQ(SavedSearches().Entries[0].Options, kFindWholeWords) << "no direction";

    prompt.typed = {u"BETA"};
    // Two questions this time: the search is already saved as alpha, and the name is taken. After
    // both are answered with Yes, Beta's entry takes the new text and the new spelling of the
    // name, and the count stays at three.
    answers = {mrYes, mrYes};
    ASSERT_TRUE(SaveCurrentSearch()) << "the same search again, saved anyway";
    ASSERT_EQ(ListedNames(), (std::vector<std::string>{"alpha", "BETA", "gamma"}));
    EXPECT_EQ(U8(SavedSearches().Entries[1].FindText), "new");
    EXPECT_EQ(SavedSearchesFromValue(GetOptionsHolder().General.SavedSearches).size(), 3u);
}

TEST_F(SavedSearchesTest, ASearchAlreadySavedIsSavedAgainOnlyWhenTheUserSaysSo)
{
    SavedSearches() = {true, {Search(u"Kept", 0, u"word")}};
    Settings(u"word", 0);
    ScriptedNamePrompt prompt;
    prompt.typed = {u"Other"};
    answers = {mrNo};
    // The question about the existing copy comes before the name prompt, so after No no prompt has
    // been opened and the list is unchanged.
    EXPECT_FALSE(SaveCurrentSearch());
    EXPECT_EQ(asked, std::vector<std::string>{"The current search has already been saved as "
                                              "\"Kept\". Save the current search under a new "
                                              "name anyway?"});
    EXPECT_TRUE(prompt.titles.empty());
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Kept"});
}

TEST_F(SavedSearchesTest, TheReplacePartAndFormatsAreKeptOnlyWhileTheyShow)
{
    Settings(u"find", kFindExactMatch, u"replace");
    // The find format is filled in but FindFormatOn stays off, while the replace format is on. The
    // two cases below thus tell the check boxes apart from the state of the dialog.
    SearchSettings().FindFormat.Chars[caItalic] = 1;
    SearchSettings().ReplaceFormat.Chars[caBold] = 1;
    SearchSettings().ReplaceFormatOn = true;
    // MoreOptions is still off, so the replace part is left out whole: text, format and the flag.
    TSavedSearch hidden = CurrentSearchAsSavedSearch();
    EXPECT_FALSE(hidden.ReplaceIncluded);
    EXPECT_TRUE(hidden.ReplaceText.empty());
    EXPECT_TRUE(hidden.ReplaceFormat.IsEmpty());
    EXPECT_TRUE(hidden.FindFormat.IsEmpty()) << "its Format box is unchecked";

    // Showing the options is enough to bring the replace text and its format back; nothing else
    // was changed.
    SearchSettings().MoreOptions = true;
    TSavedSearch shown = CurrentSearchAsSavedSearch();
    EXPECT_EQ(U8(shown.ReplaceText), "replace");
    EXPECT_EQ(shown.ReplaceFormat.Chars[caBold], 1);

    SearchSettings() = TSearchSettings{};
    // Direction and whole words are set beforehand to see which of them applying a search keeps.
    SearchSettings().Options = kFindBackward | kFindWholeWords;
    shown.Options = kFindExactMatch;
    ApplySavedSearch(shown);
    // The saved options replace all but the direction: backward stays, whole words goes and exact
    // match comes in.
    EXPECT_EQ(SearchSettings().Options, kFindBackward | kFindExactMatch);
    EXPECT_EQ(U8(SearchSettings().FindText), "find");
    // The saved search has a replace part, so the extra options are opened to show it. The format
    // boxes follow the formats: the empty one is off, the bold one on.
    EXPECT_TRUE(SearchSettings().MoreOptions);
    EXPECT_FALSE(SearchSettings().FindFormatOn);
    EXPECT_TRUE(SearchSettings().ReplaceFormatOn);
}

TEST_F(SavedSearchesTest, DescriptionsNameTextsFormatsAndOptions)
{
    TSavedSearch search = Search(u"S", kFindWholeWords | kFindExactMatch, u"cat", true, u"dog");
    search.FindFormat.StyleName = u"Heading 1";
    search.ReplaceFormat.StyleName = u"Quote";
    EXPECT_EQ(U8(DescribeSavedSearch(search)),
              "Find what:\r\ncat\r\nSearch for \"Heading 1\" style.\r\nReplace with:\r\ndog\r\n"
              "Apply \"Quote\" style to found text.\r\nOptions: whole words, exact match.");
    // Without a find text the "Find what" part is dropped, and whole words is not mentioned once
    // wildcards are on.
    TSavedSearch wild = Search(u"W", kFindWholeWords | kFindWildcards, u"");
    EXPECT_EQ(U8(DescribeSavedSearch(wild)), "Options: use wildcards.");
    TSavedSearch bold = Search(u"B", 0, u"x");
    bold.FindFormat.Chars[caBold] = 1;
    const std::string text = U8(DescribeSavedSearch(bold));
    // Only the beginning and the closing full stop are fixed here; the wording of the character
    // format in between is left open. rfind with position 0 tests for a prefix.
    EXPECT_EQ(text.rfind("Find what:\r\nx\r\nSearch for ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '.');
}

TEST_F(SavedSearchesTest, BatchItemsSplitIntoTheirNameAndSearches)
{
    EXPECT_EQ(U8(BatchName(u"Tidy|Spaces|Quotes")), "Tidy");
    EXPECT_EQ(U8(BatchName(u"Alone")), "Alone");
    // The batch's own name is the first part, so three parts mean two searches. Joining them gives
    // the item back unchanged.
    const std::vector<WideString> parts = SplitBatchItem(u"Tidy|Spaces|Quotes");
    EXPECT_EQ(parts.size(), 3u);
    EXPECT_EQ(U8(JoinBatchItem(parts)), "Tidy|Spaces|Quotes");
}

TEST_F(SavedSearchesTest, TheEditorRenamesAndDeletesAndCancelPutsTheListBack)
{
    SavedSearches() = {true, {Search(u"Quotes", 0, u"\""), Search(u"Spaces", 0, u"  ")}};
    ScriptedNamePrompt prompt;
    {
        SavedSearchEditor editor(seEdit);
        // Renaming to a taken name is refused without the offer to replace that saving makes.
        // "quotes" is accepted because it differs from the entry's own name in case alone.
        prompt.typed = {u"SPACES", u"a|b", u"quotes"};
        ASSERT_TRUE(editor.RenameSelected());
        EXPECT_EQ(asked,
                  (std::vector<std::string>{"This name is already used by another saved search.",
                                            "'|' not allowed."}));
        EXPECT_EQ(prompt.titles, std::vector<AnsiString>{"Rename Search"});
        EXPECT_EQ(U8(prompt.proposals[0]), "Quotes");
        // The editor changes the program's list at once, while it is still open; that is why
        // Cancel has to put the old list back.
        EXPECT_EQ(ListedNames(), (std::vector<std::string>{"quotes", "Spaces"}));
        editor.Select(1);
        editor.DeleteSelected();
        // The last entry was deleted, so the selection moves to the one before it. Deleting that
        // one too leaves nothing to change or describe.
        EXPECT_EQ(editor.Selected(), 0) << "the one before the last";
        editor.DeleteSelected();
        EXPECT_FALSE(editor.CanChange());
        EXPECT_TRUE(editor.Description().empty());
        editor.Close(false);
    }
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Quotes", "Spaces"})) << "Cancel";
    // Cancel restores the list without writing to the options.
    EXPECT_TRUE(GetOptionsHolder().General.SavedSearches.empty());

    SavedSearchEditor editor(seEdit);
    // A new editor starts on the first entry, so Quotes is the one deleted; closing with true
    // keeps that and stores it.
    editor.DeleteSelected();
    editor.Close(true);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Spaces"});
    EXPECT_EQ(SavedSearchesFromValue(GetOptionsHolder().General.SavedSearches).size(), 1u);
}

TEST_F(SavedSearchesTest, TheBatchEditorEditsACopyOfTheBatches)
{
    SavedSearches() = {true, {Search(u"Spaces", 0, u"  "), Search(u"Quotes", 0, u"'")}};
    ScriptedNamePrompt prompt;
    // The batches are sorted by name, so Tidy, given first, gets index 1. It is found by "tidy" in
    // another case, and the last argument selects its second search, which can move up but not
    // down.
    BatchEditor editor({u"Tidy|Spaces|Quotes", u"Alpha|Quotes"}, u"tidy", 1);
    EXPECT_EQ(editor.CurrentIndex(), 1);
    EXPECT_EQ(editor.SearchIndex(), 1);
    EXPECT_TRUE(editor.CanMoveUp());
    EXPECT_FALSE(editor.CanMoveDown());

    // The first name is taken by Alpha and costs a message; the second is accepted, and the copy
    // becomes the current batch at index 2.
    prompt.typed = {u"alpha", u"Tidy 2"};
    ASSERT_TRUE(editor.DuplicateCurrent());
    EXPECT_EQ(asked,
              std::vector<std::string>{"A Batch Find & Replace with this name already exists."});
    EXPECT_EQ(editor.Items(), (std::vector<WideString>{u"Alpha|Quotes", u"Tidy|Spaces|Quotes",
                                                       u"Tidy 2|Spaces|Quotes"}));
    prompt.typed = {u"TIDY 2"};
    ASSERT_TRUE(editor.RenameCurrent()) << "its own name in another case";
    editor.SelectSearch(0);
    // Moves Spaces one place down, and the selection goes with it: the deletion that follows
    // removes Spaces and leaves Quotes.
    editor.MoveSearch(1);
    EXPECT_EQ(editor.Items()[2], u"TIDY 2|Quotes|Spaces");
    editor.DeleteSearch();
    EXPECT_EQ(editor.Items()[2], u"TIDY 2|Quotes");
    EXPECT_EQ(editor.SearchIndex(), 0);

    asked.clear();
    prompt.typed = {u"Empty"};
    ASSERT_TRUE(editor.New());
    // A batch without searches can be created and edited but does not pass the check, which makes
    // it the current one.
    EXPECT_FALSE(editor.CheckAll());
    EXPECT_EQ(asked,
              std::vector<std::string>{"A batch find & replace must include saved searches."});
    EXPECT_EQ(U8(editor.Names()[size_t(editor.CurrentIndex())]), "Empty");
    // The callback picks the search by writing its name and returning true. The name is not looked
    // up at this point, so a search that does not exist gets in and is found by CheckAll.
    ASSERT_TRUE(editor.AddSearch([](WideString &name) {
        name = u"Gone";
        return true;
    }));
    asked.clear();
    // Moves to another batch first, so that the check below shows CheckAll going back to the one
    // that is wrong.
    editor.SelectBatch(0);
    EXPECT_FALSE(editor.CheckAll());
    EXPECT_EQ(asked, std::vector<std::string>{"No saved search named \"Gone\"."});
    EXPECT_EQ(U8(editor.Names()[size_t(editor.CurrentIndex())]), "Empty");
    editor.DeleteCurrent();
    EXPECT_TRUE(editor.CheckAll());

    SavedSearches().Entries.clear();
    asked.clear();
    // With no saved searches there is nothing to pick from: the call fails with a message even
    // though the callback would agree.
    EXPECT_FALSE(editor.AddSearch([](WideString &) { return true; }));
    EXPECT_EQ(asked, std::vector<std::string>{"No saved searches available. Save searches first."});
}

TEST_F(SavedSearchesTest, ABatchRunsItsSearchesInOrderOnEachDocumentAsOneUndoStep)
{
    Text(u"x and x");
    std::unique_ptr<TDoc> other = NewDocumentWithWindow();
    TPar &par = *other->ParagraphAt(0);
    par.AppendText(u"x");
    par.AppendCode(icSpecialChar, scParMark);
    // B looks for what A puts in, so "z" can come out only if A runs before B.
    SavedSearches() = {true,
                       {Search(u"A", 0, u"x", true, u"y"), Search(u"B", 0, u"y", true, u"z")}};
    Settings(u"kept", kFindBackward | kFindWildcards, u"kept too");
    std::vector<TDoc *> activated;
    const auto activate = [&activated](TDoc &d) { activated.push_back(&d); };

    // All names are looked up before anything is replaced: A exists and would have matched, but
    // the text stays as it was.
    const TBatchRun missing = RunBatch(u"Run|A|Nothing", {doc.get()}, ui, activate);
    EXPECT_EQ(U8(missing.MissingSearch), "Nothing");
    EXPECT_EQ(Plain()[0], "x and x") << "nothing ran";

    const TBatchRun run = RunBatch(u"Run|A|B", {doc.get(), other.get()}, ui, activate);
    EXPECT_FALSE(run.Cancelled);
    // The first document has two matches and the other one, and each is replaced by both searches:
    // 2 * 2 + 1 * 2 = 6.
    EXPECT_EQ(run.Replaced, 6);
    // The documents are run from last to first, which leaves the first one given active at the
    // end.
    EXPECT_EQ(activated, (std::vector<TDoc *>{other.get(), doc.get()}));
    EXPECT_EQ(Plain()[0], "z and z");
    // The run uses the search settings for its own searches, so the user's text and options must
    // be back afterwards.
    EXPECT_EQ(U8(SearchSettings().FindText), "kept");
    EXPECT_EQ(SearchSettings().Options, kFindBackward | kFindWildcards);
    ::Undo(*doc, false);
    EXPECT_EQ(Plain()[0], "x and x") << "one undo takes back the batch";

    // Makes the user interface cancel after one step, while the first document to be run is being
    // worked on; the remaining one is then not activated.
    ui.cancelAfter = 1;
    activated.clear();
    const TBatchRun cancelled = RunBatch(u"Run|A|B", {doc.get(), other.get()}, ui, activate);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(activated, std::vector<TDoc *>{other.get()});
    // The second document is local to this test and dies here, so what the search remembers of it
    // is dropped first.
    ForgetSearchState(*other);
}

} // namespace
