// Taking paragraphs out of their lists and resizing labels, each undone and redone to the
// same model.
#include "FormatTestFixture.h"

#include "document/PlainTextStack.h"
#include "document/TAutoList.h"
#include "document/styles/TStyle.h"
#include "editing/lists/ListFormatDialogs.h"
#include "editing/lists/ListLabels.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListQueries.h"
#include "editing/paragraphs/StyleOperations.h"

namespace {

// Index into doc->Styles() of the style the tests turn into a list-carrying one or use as a second
// style next to style 0.
constexpr int32_t kQuoteStyle = 2;

// Tests build a document paragraph by paragraph with Item and Plain, select by paragraph index and
// offset, and send a request through PerformUndoable. The helpers write straight into the model,
// so their setup adds nothing that goes through Perform.
class ListOperationsTest : public FormatTestFixture
{
protected:
    ListOperationsTest() { RegisterListOperationHandlers(); }

    // Gives every level the same text and label size, so two lists made with the same size are
    // equal in content and differ by handle. The paste tests rely on that. With the default size
    // the labels carry no size of their own.
    ObjectHandle AddList(int32_t labelSize = kUnsetCharAttr)
    {
        std::unique_ptr<TAutoList> list = NewAutoList();
        for (TListLevel &level : list->Levels) {
            // The zero character marks where the number goes; at level 0 the text comes out as
            // "1.". It is built with a count because a u"\0." literal would end at its first
            // character when turned into a string.
            level.LevelText = std::u16string(1, u'\0') + u".";
            level.LabelFormat[caSize] = labelSize;
        }
        return doc->AddList(std::move(list));
    }
    // Makes a list item by setting the attributes directly, without the apply operation, so a test
    // can start from any mix of lists and indents. Items start on level 0 with a hanging first
    // line of -360; tests that need another level change it afterwards.
    int32_t Item(ObjectHandle list, const std::string &text, int16_t left = 720)
    {
        const int32_t par = Par(text);
        TParAttrs &attrs = doc->ParagraphAt(par)->Attrs();
        attrs.List = list;
        attrs.ListLevel = 0;
        attrs.LeftIndent = left;
        attrs.FirstIndent = -360;
        return par;
    }
    // Adds a paragraph with no list set on it directly. When the style carries a list, ListOf
    // still reads the paragraph's own attribute and not the style's.
    int32_t Plain(const std::string &text, int16_t left, int16_t style = 0)
    {
        const int32_t par = Par(text);
        doc->ParagraphAt(par)->Attrs().LeftIndent = left;
        doc->ParagraphAt(par)->Attrs().Style = style;
        return par;
    }
    // Performs, then checks that undo gives back the model before and redo the one after.
    template <OperationRequest Request> void PerformUndoable(Request request)
    {
        const std::string before = Model();
        const int32_t entries = HistoryCount();
        Perform(*doc, request);
        const std::string after = Model();
        // A request that changes nothing ends here, with neither the history nor undo checked. The
        // helper therefore does not prove that anything happened, and tests must state the
        // expected result themselves.
        if (after == before)
            return;
        // One request must make exactly one history entry, or the single Undo below could not
        // bring back the whole earlier model.
        EXPECT_EQ(HistoryCount(), entries + 1);
        Undo(*doc, true);
        EXPECT_EQ(Model(), before);
        // The document is left in the redone state, so the expectations a test makes after this
        // helper also cover what redo rebuilt.
        Redo(*doc);
        EXPECT_EQ(Model(), after);
    }
    int16_t LeftOf(int32_t par) const { return doc->ParagraphAt(par)->Attrs().LeftIndent; }
    int32_t LevelOf(int32_t par) const { return doc->ParagraphAt(par)->Attrs().ListLevel; }
    // The paragraph's characters without codes and without its mark.
    std::string PlainText(int32_t par) const
    {
        ScopedPlainText plain(*doc->ParagraphAt(par));
        std::u16string text(plain.Text());
        // The last character is the paragraph mark. The check keeps pop_back away from an empty
        // string.
        if (!text.empty())
            text.pop_back();
        // Narrows each UTF-16 unit to one char, which keeps the text intact only for ASCII content
        // such as these tests use.
        return std::string(text.begin(), text.end());
    }
    void ApplyListTo(ObjectHandle list) { PerformUndoable(TApplyListRequest{list}); }
    // A new document with the fixture's styles.
    void FreshDocument()
    {
        // The styles are copied out before doc is assigned, because the assignment replaces the
        // document they are read from.
        TStyleList styles;
        styles.Assign(doc->Styles());
        doc = NewDocumentWithWindow();
        doc->Styles().Assign(styles);
    }
    ObjectHandle ListOf(int32_t par) const { return doc->ParagraphAt(par)->Attrs().List; }
};

// Each case surrounds two selected items with a different set of neighbours and expects both to
// end with the same left indent and no first-line indent. With 100, an item, the selection and
// then 200, the paragraph at 100 is not adjacent but the one at 200 is, so 200 wins.
TEST_F(ListOperationsTest, RemovedItemsTakeTheIndentsOfAPlainNeighbour)
{
    struct Case
    {
        const char *name;
        std::vector<int16_t> plainBefore; // left indents; -1 an item of the list
        std::vector<int16_t> plainAfter;
        int16_t expected;
    } cases[] = {
        {"the plain paragraph just before", {100}, {200}, 100},
        {"a plain paragraph after when the one before is further", {100, -1}, {200}, 200},
        {"the one before when none follows", {100, -1}, {}, 100},
        {"the first plain paragraph after", {}, {-1, 300}, 300},
        {"the style's own without plain neighbours", {}, {}, 0},
    };
    TStyleList styles;
    styles.Assign(doc->Styles());
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        doc->Styles().Assign(styles);
        const ObjectHandle list = AddList();
        // A negative indent stands for another item of the same list, which puts distance between
        // the selection and the plain paragraph.
        for (int16_t left : c.plainBefore)
            left < 0 ? Item(list, "other") : Plain("before", left);
        const int32_t first = Item(list, "one");
        const int32_t last = Item(list, "two");
        for (int16_t left : c.plainAfter)
            left < 0 ? Item(list, "other") : Plain("after", left);
        // The selection starts and ends inside the two items, and both are still expected to be
        // changed as whole paragraphs.
        Select(first, 1, last, 1);
        PerformUndoable(TRemoveListFormattingRequest{});
        for (int32_t par : {first, last}) {
            EXPECT_EQ(ListOf(par), kNoHandle) << c.name;
            EXPECT_EQ(LeftOf(par), c.expected) << c.name;
            EXPECT_EQ(doc->ParagraphAt(par)->Attrs().FirstIndent, 0) << c.name;
        }
    }
}

// Both selected paragraphs are in the same list, but one has a style that carries it. Only the
// item whose list does not come from its style is taken out.
TEST_F(ListOperationsTest, StyleCarriedListsAndOtherStylesAreLeftOrSplit)
{
    const ObjectHandle list = AddList();
    doc->Styles()[kQuoteStyle].ParAttrs.List = list; // Quote carries the list
    Plain("plain", 100);
    const int32_t styled = Item(list, "styled");
    // Set after Item, so the paragraph has the list both directly and through its style.
    doc->ParagraphAt(styled)->Attrs().Style = kQuoteStyle;
    const int32_t item = Item(list, "item");
    Select(styled, 0, item, 2);
    PerformUndoable(TRemoveListFormattingRequest{});
    EXPECT_EQ(ListOf(styled), list);
    EXPECT_EQ(ListOf(item), kNoHandle);
}

// At 40 and 100 a step is 15 percent of the size: 40 grows to 46, and 100 goes to 115 or 85. From
// 16 the step down is 4, to 12. At 144 growing has no effect, and at 8 shrinking has none.
TEST_F(ListOperationsTest, LabelsGrowAndShrinkWithinTheirBounds)
{
    struct Case
    {
        int32_t size;
        bool grow;
        int32_t expected; // the size afterwards; equal: no change is possible
    } cases[] = {{16, false, 12}, {40, true, 46},   {144, true, 144},
                 {8, false, 8},   {100, true, 115}, {100, false, 85}};
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        const ObjectHandle list = AddList(c.size);
        const int32_t par = Item(list, "item");
        Select(par, 1, par, 1);
        // With false as the last argument the call reports whether a step is possible and leaves
        // the size alone. If it changed the size, the request below would take a second step and
        // 40 would not end at 46.
        EXPECT_EQ(ApplyListLevelFormat(*doc, c.grow, false), c.expected != c.size) << c.size;
        PerformUndoable(TApplyListLevelFormatRequest{c.grow});
        EXPECT_EQ(doc->List(list)->Levels[0].LabelFormat[caSize], c.expected) << c.size;
        // The caret is in a level 0 item, so the other levels must keep the size AddList gave
        // them.
        EXPECT_EQ(doc->List(list)->Levels[1].LabelFormat[caSize], c.size) << "other levels";
    }
}

// With no size on the level, the starting point comes from the selected paragraphs' text: growing
// starts from 40 and gives 46, shrinking starts from 20 and gives 16.
TEST_F(ListOperationsTest, AnUnsizedLabelStartsFromItsParagraphs)
{
    const ObjectHandle list = AddList();
    const int32_t small = Item(list, "{1=20}small");
    Item(list, "{1=40}large");
    Select(small, 0, small + 1, 2);
    PerformUndoable(TApplyListLevelFormatRequest{.Grow = true});
    EXPECT_EQ(doc->List(list)->Levels[0].LabelFormat[caSize], 46); // from the largest
    // The first request stored 46 on the level. It is cleared so that the second one has to look
    // at the paragraphs again instead of shrinking from 46.
    doc->List(list)->Levels[0].LabelFormat[caSize] = kUnsetCharAttr;
    PerformUndoable(TApplyListLevelFormatRequest{.Grow = false});
    EXPECT_EQ(doc->List(list)->Levels[0].LabelFormat[caSize], 16); // from the smallest
}

TEST_F(ListOperationsTest, ApplyingAListRemovesTypedLabels)
{
    // A typed label goes when it is a bullet, number or letter followed by a space or tab near the
    // start, with text after it. "*word" has no space, "* " has nothing left to keep, and in
    // "1234567890123. far" the space comes only after fourteen characters. Paragraphs that keep
    // their text still join the list.
    struct Case
    {
        std::vector<std::string> texts;
        std::vector<std::string> expected;
    } cases[] = {
        {{"1. one", "2. two"}, {"one", "two"}},
        {{"* word"}, {"word"}},
        {{"*word"}, {"*word"}},
        {{"* "}, {"* "}}, // nothing after the space
        {{"(iv)\tfour", "- dash", "a) letter"}, {"four", "dash", "letter"}},
        {{"word. more", "Total: 12"}, {"word. more", "Total: 12"}},
        {{"1234567890123. far"}, {"1234567890123. far"}}, // the space is too far in
    };
    for (const Case &c : cases) {
        FreshDocument();
        const ObjectHandle list = AddList();
        doc->List(list)->SingleLevel = 1;
        for (const std::string &text : c.texts)
            Plain(text, 0);
        const auto last = static_cast<int32_t>(c.texts.size()) - 1;
        // The selection begins at offset 1, inside the first typed label, yet the whole label is
        // expected to go.
        Select(0, 1, last, 1);
        ApplyListTo(list);
        for (int32_t i = 0; i <= last; ++i) {
            EXPECT_EQ(PlainText(i), c.expected[size_t(i)]) << c.texts[size_t(i)];
            EXPECT_EQ(ListOf(i), list) << c.texts[size_t(i)];
        }
    }
}

// Distinct left indents are ranked from smallest to largest and the rank becomes the level: 360,
// 1080 and 720 sort to 360, 720, 1080 and give levels 0, 2 and 1. Equal indents share a level.
// Nine distinct indents are not ranked, and all the paragraphs land on level 0.
TEST_F(ListOperationsTest, AMultiLevelListRanksIndentsIntoLevels)
{
    struct Case
    {
        std::vector<int16_t> indents;
        std::vector<int32_t> levels;
    } cases[] = {
        {{0, 720, 0}, {0, 1, 0}},
        {{360, 1080, 720}, {0, 2, 1}},
        {{0, 0}, {0, 0}}, // one indent: no levels
        {{0, 100, 200, 300, 400, 500, 600, 700, 800}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        FreshDocument();
        const ObjectHandle list = AddList();
        for (int16_t left : c.indents)
            Plain("text", left);
        Select(0, 0, static_cast<int32_t>(c.indents.size()) - 1, 1);
        ApplyListTo(list);
        for (size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(LevelOf(int32_t(i)), c.levels[i]) << c.indents.size() << " at " << i;
            EXPECT_EQ(ListOf(int32_t(i)), list);
        }
    }
}

// An empty paragraph joins when it is all that is selected, but is skipped when the selection also
// holds text, so that spacing lines between paragraphs get no labels.
TEST_F(ListOperationsTest, EmptyParagraphsJoinOnlyWhenAllAreEmpty)
{
    const ObjectHandle list = AddList();
    const int32_t empty = Plain("", 0);
    Select(empty, 0, empty, 0);
    ApplyListTo(list);
    EXPECT_EQ(ListOf(empty), list) << "the caret's empty paragraph";

    FreshDocument();
    // A handle belongs to the document it was added to, so the new document needs a list of its
    // own.
    const ObjectHandle other = AddList();
    const int32_t first = Plain("one", 0);
    const int32_t gap = Plain("", 0);
    const int32_t last = Plain("two", 0);
    doc->Styles()[kQuoteStyle].ParAttrs.List = other;
    const int32_t styled = Plain("styled", 0, kQuoteStyle);
    Select(first, 0, styled, 1);
    ApplyListTo(other);
    EXPECT_EQ(ListOf(first), other);
    EXPECT_EQ(ListOf(gap), kNoHandle) << "an empty paragraph between texts";
    EXPECT_EQ(ListOf(last), other);
    // Plain never set a list on this paragraph, so no handle here means that the operation added
    // no direct list over the style's.
    EXPECT_EQ(ListOf(styled), kNoHandle) << "a style carrying a list is left alone";
}

// The level's own indents are 1440 and -720 while the existing item stands at 500. A joining
// paragraph follows the items as long as they agree and falls back to the level's values when they
// do not.
TEST_F(ListOperationsTest, AppliedItemsTakeTheIndentsOfTheListsOtherItems)
{
    const ObjectHandle list = AddList();
    doc->List(list)->SingleLevel = 1;
    doc->List(list)->Levels[0].ParFormat.LeftIndent = 1440;
    doc->List(list)->Levels[0].ParFormat.FirstIndent = -720;
    Item(list, "old", 500);
    const int32_t joined = Plain("new", 0);
    const int32_t alone = Plain("other", 0);
    Select(joined, 0, joined, 1);
    ApplyListTo(list);
    EXPECT_EQ(LeftOf(joined), 500) << "the items' shared indents";
    // Paragraph 0 is the "old" item. At 900 it no longer matches the joined one at 500, so there
    // is no shared indent left to copy.
    doc->ParagraphAt(0)->Attrs().LeftIndent = 900; // the items now differ
    Select(alone, 0, alone, 1);
    ApplyListTo(list);
    EXPECT_EQ(LeftOf(alone), 1440) << "the level's own indents";
    EXPECT_EQ(doc->ParagraphAt(alone)->Attrs().FirstIndent, -720);
}

// Conversion writes each label into the text as characters followed by a tab. Unlike removing the
// list formatting, it keeps the indents, so the text stays where it was.
TEST_F(ListOperationsTest, ConvertingAListToTextKeepsItsLabelsAndIndents)
{
    const ObjectHandle list = AddList();
    const int32_t first = Item(list, "one");
    const int32_t second = Item(list, "two");
    Select(second, 1, second, 1);
    // Brings the computed labels up to date before the conversion, since the items were put into
    // the list without any operation.
    UpdateListLabels(*doc);
    PerformUndoable(TConvertListToTextRequest{list});
    EXPECT_EQ(PlainText(first), "1.\tone");
    EXPECT_EQ(PlainText(second), "2.\ttwo");
    for (int32_t par : {first, second}) {
        EXPECT_EQ(ListOf(par), kNoHandle);
        EXPECT_EQ(LeftOf(par), 720);
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().FirstIndent, -360);
    }
}

// Removing a list by its handle clears it from the style as well as from the paragraphs, including
// the one that had it both directly and through the style.
TEST_F(ListOperationsTest, RemovingAListFreesItsParagraphsAndStyles)
{
    const ObjectHandle list = AddList();
    const ObjectHandle kept = AddList();
    doc->Styles()[kQuoteStyle].ParAttrs.List = list;
    const int32_t styled = Item(list, "styled");
    doc->ParagraphAt(styled)->Attrs().Style = kQuoteStyle;
    const int32_t item = Item(list, "item");
    const int32_t other = Item(kept, "other");
    // The caret stands in the other list, which shows that the request goes by its handle and not
    // by the selection.
    Select(other, 0, other, 0);
    PerformUndoable(TRemoveListRequest{list});
    EXPECT_EQ(doc->Styles()[kQuoteStyle].ParAttrs.List, kNoHandle);
    EXPECT_EQ(ListOf(styled), kNoHandle);
    EXPECT_EQ(ListOf(item), kNoHandle);
    EXPECT_EQ(ListOf(other), kept);
}

// The last two of four items move to a list with a new handle but an equal definition, while the
// items before them stay in the old one. As a list of its own it numbers from the start, so
// "three" is labelled 1 again.
TEST_F(ListOperationsTest, TheSelectedPartOfAListGoesOnAsANewList)
{
    const ObjectHandle list = AddList();
    std::vector<int32_t> items;
    for (const char *text : {"one", "two", "three", "four"})
        items.push_back(Item(list, text));
    // Only the two items about to be split off get this spacing, so the old list's paragraphs
    // disagree about it.
    doc->ParagraphAt(items[2])->Attrs().SpaceBefore = 240;
    doc->ParagraphAt(items[3])->Attrs().SpaceBefore = 240;
    Select(items[2], 0, items[3], 1);
    PerformUndoable(TRedefineListRequest{list});
    const ObjectHandle copy = ListOf(items[2]);
    EXPECT_NE(copy, list);
    EXPECT_EQ(ListOf(items[3]), copy);
    EXPECT_EQ(ListOf(items[1]), list);
    EXPECT_TRUE(AutoListsEqual(*doc->List(copy), *doc->List(list), 0));
    // The spacing the old list's paragraphs did not share is not imposed.
    EXPECT_EQ(doc->ParagraphAt(items[2])->Attrs().SpaceBefore, 240);
    UpdateListLabels(*doc);
    EXPECT_EQ(doc->ParagraphAt(items[2])->GetListLabelText(), u"1. ");
}

// The new definition changes the number format of level 0 and the indents of level 1. Paragraph
// indents follow only where the level's indents changed, so "sub" moves from 720 to 1440 and "top"
// stays at 720.
TEST_F(ListOperationsTest, ANewDefinitionMovesTheItemsOfLevelsWhoseIndentsChanged)
{
    const ObjectHandle list = AddList();
    const int32_t top = Item(list, "top");
    const int32_t sub = Item(list, "sub");
    doc->ParagraphAt(sub)->Attrs().ListLevel = 1;
    std::unique_ptr<TAutoList> definition = CopyAutoList(*doc->List(list));
    definition->Levels[1].ParFormat.LeftIndent = 1440;
    definition->Levels[1].ParFormat.FirstIndent = -360;
    definition->Levels[0].NumberFormat = nfUpperRoman;
    Select(top, 0, top, 0);
    // The request takes a plain pointer, so definition has to outlive the call.
    PerformUndoable(TFormatAutoListRequest{list, definition.get()});
    EXPECT_EQ(doc->List(list)->Levels[0].NumberFormat, nfUpperRoman);
    EXPECT_EQ(LeftOf(sub), 1440);
    EXPECT_EQ(LeftOf(top), 720) << "level 0 kept its indents";
}

// Distance decides whether equal lists merge, and a lone existing item is allowed more of it than
// a longer list: one item joins across 8 plain paragraphs but not across 20, while two items do
// not join across a single one.
TEST_F(ListOperationsTest, PastedListsJoinAnEqualListNextToThem)
{
    struct Case
    {
        const char *name;
        int32_t existingItems;
        int32_t gap; // plain paragraphs between the lists
        bool joins;
    } cases[] = {
        {"directly after", 2, 0, true},
        {"one paragraph between", 2, 1, false},
        {"a lone item 20 paragraphs away", 1, 20, false},
        {"a lone item 8 paragraphs away", 1, 8, true},
    };
    for (const Case &c : cases) {
        FreshDocument();
        const ObjectHandle existing = AddList();
        // Made just like the existing list, so the two are equal in content and only the handles
        // tell which one an item belongs to.
        const ObjectHandle pasted = AddList();
        for (int32_t i = 0; i < c.existingItems; ++i)
            Item(existing, "old");
        for (int32_t i = 0; i < c.gap; ++i)
            Plain("plain", 0);
        const int32_t first = Item(pasted, "new");
        const int32_t last = Item(pasted, "new");
        Select(last, 1, last, 1);
        // This is how the rejoin step learns which lists came with the paste. It empties the
        // collection, so the same lists are not considered again after the next paste.
        doc->AddedLists = {pasted};
        RejoinListsAfterPaste(*doc);
        EXPECT_TRUE(doc->AddedLists.empty());
        const ObjectHandle expected = c.joins ? existing : pasted;
        EXPECT_EQ(ListOf(first), expected) << c.name;
        EXPECT_EQ(ListOf(last), expected) << c.name;
    }
}

TEST_F(ListOperationsTest, QueriesAboutTheListsParagraphs)
{
    const ObjectHandle list = AddList();
    const int32_t first = Item(list, "one");
    const int32_t plain = Plain("plain", 0);
    const int32_t sub = Item(list, "{1=30}two");
    doc->ParagraphAt(sub)->Attrs().ListLevel = 1;
    EXPECT_EQ(ListParagraphs(*doc, list, lsWholeDocument), (std::vector<int32_t>{first, sub}));
    EXPECT_TRUE(InSameList(*doc, first, sub));
    EXPECT_FALSE(InSameList(*doc, plain, first));
    // An index past the last paragraph answers false.
    EXPECT_FALSE(InSameList(*doc, first, 99));
    Select(first, 0, first, 1);
    // One of the two items is selected, so the list as a whole is not covered. Asked for level 0
    // alone, the answer is yes, because the other item is on level 1.
    EXPECT_FALSE(IsListFullySelected(*doc, list, kAnyListLevel));
    EXPECT_TRUE(IsListFullySelected(*doc, list, 0));
    Select(first, 0, sub, 1);
    EXPECT_TRUE(IsListFullySelected(*doc, list, kAnyListLevel));
    EXPECT_FALSE(IsListUsedByStyle(*doc, list));
    TParAttrs pars[kListLevelCount];
    TCharAttrs chars[kListLevelCount];
    GetListCommonFormat(*doc, list, pars, chars);
    EXPECT_EQ(pars[0].LeftIndent, 720);
    // The common format leaves the list itself unset, although the paragraphs share it.
    EXPECT_TRUE(IsParAttrUnset(pars[0], pfList));
    EXPECT_TRUE(IsParAttrUnset(pars[2], pfLeftIndent)) << "a level without paragraphs";
    // Level 1 has one paragraph, "two", so its size of 30 is the common one.
    EXPECT_EQ(chars[1][caSize], 30);
}

// Answers the style-controlled question and the list dialog as a test says.
class AnsweringDialogs : public ListFormatDialogs
{
public:
    // Registers this object in the dialog slot for as long as it lives. A test only has to declare
    // an AnsweringDialogs local, and the slot is released at the end of its scope.
    ScopedService<ListFormatDialogs> installed{ListFormatDialogsSlot(), *this};
    bool AskYesNo(const WideString &message) override
    {
        asked = message;
        return yes;
    }
    bool ShowListFormatDialog(TDoc &, ObjectHandle list, int32_t level, const WideString &caption,
                              int32_t, TListFormatChoice &choice) override
    {
        shown = {list, level};
        this->caption = caption;
        // A cancelled dialog returns before choice is touched; what was shown has already been
        // recorded.
        if (!ok)
            return false;
        choice.NewList = NewAutoList();
        choice.Level = 2;
        return true;
    }
    bool yes = true;
    bool ok = true;
    WideString asked;
    WideString caption;
    std::pair<ObjectHandle, int32_t> shown{kNoHandle, -1};
};

// In a plain paragraph the check passes without a question. In a paragraph whose style carries the
// list it returns false whatever the answers are, because any change has then been made through
// the style.
TEST_F(ListOperationsTest, StyleControlledListsAreEditedThroughTheirStyle)
{
    const ObjectHandle list = AddList();
    doc->Styles()[kQuoteStyle].ParAttrs.List = list;
    doc->Styles()[kQuoteStyle].ParAttrs.ListLevel = 1;
    const int32_t styled = Plain("styled", 0, kQuoteStyle);
    const int32_t plain = Plain("plain", 0);
    const WideString name = doc->Styles()[kQuoteStyle].Name;

    Select(plain, 0, plain, 1);
    AnsweringDialogs dialogs;
    EXPECT_TRUE(CheckListFormatNotStyleControlled(*doc));
    EXPECT_TRUE(dialogs.asked.empty());

    struct Case
    {
        // Only the last row changes the document, and it is undone at the end of its pass, so each
        // row starts from the same model. With yes false the dialog is not expected, and ok plays
        // no part.
        bool yes, ok, changes;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case &c : cases) {
        dialogs.yes = c.yes;
        dialogs.ok = c.ok;
        Select(styled, 0, styled, 1);
        const std::string before = Model();
        const int32_t entries = HistoryCount();
        EXPECT_FALSE(CheckListFormatNotStyleControlled(*doc));
        EXPECT_NE(dialogs.asked.find(u"\"" + name + u"\" style right now?"), WideString::npos);
        if (!c.yes)
            continue;
        // The dialog opens on the list and level stored in the style, not on values from the
        // paragraph.
        EXPECT_EQ(dialogs.shown, std::make_pair(list, 1));
        EXPECT_EQ(dialogs.caption, u"\"" + name + u"\" Style - List Format");
        EXPECT_EQ(HistoryCount(), entries + (c.changes ? 1 : 0));
        if (!c.changes) {
            EXPECT_EQ(Model(), before);
            continue;
        }
        const TParAttrs &attrs = doc->Styles()[kQuoteStyle].ParAttrs;
        EXPECT_NE(attrs.List, list);
        EXPECT_EQ(attrs.ListLevel, 2);
        Undo(*doc, true);
        EXPECT_EQ(Model(), before);
    }
}

} // namespace

namespace {

// The items stand at 1440 while their level says 720, so redefining the style has to bring the
// level to 1440. If a paragraph of another style also uses the list, that would move it too, so
// the style gets a copy and the original stays at 720. Otherwise the list itself is changed and
// the style takes it over.
TEST_F(ListOperationsTest, RedefiningAStyleFromListItemsMovesOrCopiesTheirList)
{
    for (bool otherStyleUsesList : {false, true}) {
        FreshDocument();
        const ObjectHandle list = AddList();
        doc->List(list)->Levels[0].ParFormat.LeftIndent = 720;
        doc->List(list)->Levels[0].ParFormat.FirstIndent = -360;
        const int32_t first = Item(list, "one", 1440);
        const int32_t last = Item(list, "two", 1440);
        if (otherStyleUsesList)
            doc->ParagraphAt(Item(list, "quoted"))->Attrs().Style = kQuoteStyle;
        Select(first, 0, last, 1);
        PerformUndoable(TUpdateStyleFromSelectionRequest{.Style = -1}); // the selection's
        const ObjectHandle styleList = doc->Styles()[0].ParAttrs.List;
        if (otherStyleUsesList) {
            EXPECT_NE(styleList, list) << "the style's own copy";
            EXPECT_EQ(doc->List(styleList)->Levels[0].ParFormat.LeftIndent, 1440);
            EXPECT_EQ(doc->List(list)->Levels[0].ParFormat.LeftIndent, 720);
        } else {
            EXPECT_EQ(styleList, list);
            EXPECT_EQ(doc->List(list)->Levels[0].ParFormat.LeftIndent, 1440);
        }
    }
}

} // namespace
