// The list label pass: numbering across levels, restarts and start values, number texts,
// the label paragraph's text and codes, aligned labels and unchanged labels.
#include "FormatTestFixture.h"
#include "MeasuringFonts.h"

#include "document/PlainTextStack.h"
#include "document/TAutoList.h"
#include "editing/lists/ListLabels.h"
#include "layout/MeasureScale.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"

#include <functional>

namespace {

// Level h's text: the numbers of levels 0..h joined by full stops, a full stop after a
// single number ("1." and "1.1").
WideString LegalStyleText(int level)
{
    // The character with value h stands for the number of level h. Level 2 gives the characters 0,
    // '.', 1, '.', 2, which come out as "1.1.1" for the first item. The text starts with a null
    // character, so its length has to be carried along and cannot be found by searching for a
    // terminator.
    WideString text;
    for (int h = 0; h <= level; ++h) {
        if (h > 0)
            text.push_back(u'.');
        text.push_back(static_cast<char16_t>(h));
    }
    if (level == 0)
        text.push_back(u'.');
    return text;
}

// Every level gets its own text; all other settings stay as NewAutoList makes them, and the tests
// change them one by one.
std::unique_ptr<TAutoList> MultiLevelList()
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    for (int h = 0; h < kListLevelCount; ++h)
        list->Levels[h].LevelText = LegalStyleText(h);
    return list;
}

// Fixture that puts list items into a document, runs the label pass and reads the label
// paragraphs. The pass lays labels out, so the measuring engine has to be installed while a test
// runs.
class ListLabelsTest : public FormatTestFixture
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFonts(); }
    static void TearDownTestSuite() { ReleaseMeasuringFonts(); }

    ListLabelsTest() : engine(MeasuringContext(), lineContext) {}
    // The base class holds doc, so it is released here, before the engine and its context are
    // destroyed.
    ~ListLabelsTest() override { doc.reset(); }

    // The document takes over the list; from then on it is reached only through the handle.
    ObjectHandle AddList(std::unique_ptr<TAutoList> list) { return doc->AddList(std::move(list)); }
    TAutoList &List(ObjectHandle handle) { return *doc->List(handle); }

    // A paragraph of the list at the level.
    int32_t Item(ObjectHandle list, int level, const std::string &text = "item")
    {
        const int32_t par = Par(text);
        doc->ParagraphAt(par)->Attrs().List = list;
        doc->ParagraphAt(par)->Attrs().ListLevel = static_cast<int8_t>(level);
        return par;
    }

    // The labels of the main-text paragraphs from the given one, "-" for none.
    std::vector<std::u16string> Labels(int32_t from = 0)
    {
        UpdateListLabels(*doc);
        std::vector<std::u16string> labels;
        for (int32_t i = from; i < doc->MainCount(); ++i)
            labels.push_back(LabelText(i));
        return labels;
    }
    std::u16string LabelText(int32_t par)
    {
        const TPar *label = doc->ParagraphAt(par)->LabelPar();
        // A missing label paragraph and an emptied one both read "-". Tests that care about the
        // difference look at LabelPar() themselves.
        if (!label || label->Length() == 0)
            return u"-";
        ScopedPlainText text(*label);
        return std::u16string(text.Text(), size_t(label->Length()));
    }

    TDocLineContext lineContext;
    LineLayoutEngine engine;
    // Comes last, so the engine is uninstalled before it is destroyed.
    ScopedLineLayout installedEngine{engine};
};

TEST_F(ListLabelsTest, NumbersFollowLevelsRestartsAndStartValues)
{
    struct Case
    {
        const char *name;
        std::vector<int> levels;
        // Changes the list before it is handed to the document.
        std::function<void(TAutoList &)> setUp;
        std::vector<std::u16string> labels;
    };
    // Without a restart, level 1 goes on from 1.2 to 2.3, not to 2.1. An item on level 1 with
    // nothing above it makes level 0 count as 1, so it reads 1.1 and the next item on level 0 is
    // 2. The legal option shows the upper level's number in decimal: II.1 becomes 2.1. A Roman
    // zero has no digits, which leaves only the full stop. An empty level text still gives a label
    // if a tab follows; with nothing after it there is none.
    const Case cases[] = {
        {"three items", {0, 0, 0}, [](TAutoList &) {}, {u"1.\t", u"2.\t", u"3.\t"}},
        {"start value 5",
         {0, 0, 0},
         [](TAutoList &l) { l.Levels[0].StartNumber = 5; },
         {u"5.\t", u"6.\t", u"7.\t"}},
        {"sublevels restart",
         {0, 1, 1, 0, 1},
         [](TAutoList &) {},
         {u"1.\t", u"1.1\t", u"1.2\t", u"2.\t", u"2.1\t"}},
        {"no restart",
         {0, 1, 1, 0, 1},
         [](TAutoList &l) { l.Levels[1].Options[loNoRestart] = 1; },
         {u"1.\t", u"1.1\t", u"1.2\t", u"2.\t", u"2.3\t"}},
        {"deeper item first", {1, 0}, [](TAutoList &) {}, {u"1.1\t", u"2.\t"}},
        {"legal under roman",
         {0, 0, 1},
         [](TAutoList &l) {
             l.Levels[0].NumberFormat = nfUpperRoman;
             l.Levels[1].Options[loLegal] = 1;
         },
         {u"I.\t", u"II.\t", u"2.1\t"}},
        {"roman without legal",
         {0, 0, 1},
         [](TAutoList &l) { l.Levels[0].NumberFormat = nfUpperRoman; },
         {u"I.\t", u"II.\t", u"II.1\t"}},
        {"leading zero",
         {0, 0},
         [](TAutoList &l) { l.Levels[0].NumberFormat = nfDecimalLeadingZero; },
         {u"01.\t", u"02.\t"}},
        {"letters beyond Z",
         {0, 0},
         [](TAutoList &l) {
             l.Levels[0].NumberFormat = nfUpperLetter;
             l.Levels[0].StartNumber = 26;
         },
         {u"Z.\t", u"AA.\t"}},
        {"roman zero",
         {0},
         [](TAutoList &l) {
             l.Levels[0].NumberFormat = nfUpperRoman;
             l.Levels[0].StartNumber = 0;
         },
         {u".\t"}},
        {"space after",
         {0},
         [](TAutoList &l) { l.Levels[0].Options[loFollow] = lfSpace; },
         {u"1. "}},
        {"nothing and no text",
         {0},
         [](TAutoList &l) {
             l.Levels[0].Options[loFollow] = lfNothing;
             l.Levels[0].LevelText.clear();
         },
         {u"-"}},
        {"tab and no text", {0}, [](TAutoList &l) { l.Levels[0].LevelText.clear(); }, {u"\t"}},
    };
    // Each case numbers a list of its own.
    for (const Case &c : cases) {
        std::unique_ptr<TAutoList> list = MultiLevelList();
        c.setUp(*list);
        const ObjectHandle handle = AddList(std::move(list));
        // Before the first case paragraph 0 is empty and the items start there. Later cases start
        // behind the paragraphs already present, and only their own labels are compared.
        const int32_t first = doc->ParagraphAt(0)->Length() == 0 ? 0 : doc->MainCount();
        for (int level : c.levels)
            Item(handle, level);
        EXPECT_EQ(Labels(first), c.labels) << c.name;
        // The pass has to clear the mark that labels are out of date.
        EXPECT_FALSE(doc->StateFlag(sfListLabelsStale)) << c.name;
    }
}

TEST_F(ListLabelsTest, WhatNeitherNumbersNorBreaksTheNumbering)
{
    const ObjectHandle list = AddList(MultiLevelList());
    Item(list, 0);
    Par("plain text between");
    // An empty item still has its paragraph mark, so it takes number 2.
    const int32_t empty = Item(list, 0, "");
    const int32_t bare = Item(list, 0, "");
    // Without a paragraph mark the paragraph has no character position at all.
    doc->ParagraphAt(bare)->MutableText().Clear();
    // The length is set separately from the text, so both have to be emptied.
    doc->ParagraphAt(bare)->SetLength(0);
    Item(list, 0);
    // The plain paragraph and the one without any character get no label and use up no number, so
    // the last item is 3.
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"1.\t", u"-", u"2.\t", u"-", u"3.\t"}));
    EXPECT_EQ(doc->ParagraphAt(empty)->ListNumber, 2);

    // A paragraph that leaves its list keeps an emptied label paragraph.
    TPar &first = *doc->ParagraphAt(0);
    first.Attrs().List = kNoHandle;
    // With the first paragraph out of the list, the empty item becomes 1 and the last one 2.
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"-", u"-", u"1.\t", u"-", u"2.\t"}));
    ASSERT_NE(first.LabelPar(), nullptr);
    EXPECT_EQ(first.LabelPar()->Length(), 0);
}

TEST_F(ListLabelsTest, BulletsKeepTheStartValue)
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    list->SingleLevel = 1;
    list->Levels[0].NumberFormat = nfFirstBullet;
    // A start value other than 1 shows that the stored number is the start value itself and does
    // not count up: both items keep 4.
    list->Levels[0].StartNumber = 4;
    list->Levels[0].LevelText = u"\u2022";
    const ObjectHandle handle = AddList(std::move(list));
    const int32_t a = Item(handle, 0);
    const int32_t b = Item(handle, 3); // a single-level list uses level 0 whatever is set
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"\u2022\t", u"\u2022\t"}));
    EXPECT_EQ(doc->ParagraphAt(a)->ListNumber, 4);
    EXPECT_EQ(doc->ParagraphAt(b)->ListNumber, 4);
    // The level asked for was 3, but the list has a single level, so the pass records 0.
    EXPECT_EQ(doc->ParagraphAt(b)->EffectiveListLevel, 0);
}

TEST_F(ListLabelsTest, LabelsTakeTheParagraphEndFormatAndTheLevelFormat)
{
    std::unique_ptr<TAutoList> list = MultiLevelList();
    // Only the size is set on the level; everything else has to come from the format at the end of
    // the paragraph.
    list->Levels[0].LabelFormat[caSize] = 32;
    const ObjectHandle numbered = AddList(std::move(list));
    std::unique_ptr<TAutoList> bullets = NewAutoList();
    bullets->SingleLevel = 1;
    bullets->Levels[0].NumberFormat = nfFirstBullet;
    bullets->Levels[0].LevelText = u"o";
    const ObjectHandle bulleted = AddList(std::move(bullets));
    // Bold, underlined text: the number keeps the bold, loses the underline and takes the
    // level's size; the tab after it is bold at the label's size. A bullet drops the bold.
    const int32_t a = Item(numbered, 0, "{2=1}{6=1}text");
    const int32_t b = Item(bulleted, 0, "{2=1}text");
    UpdateListLabels(*doc);
    // {2=1} is the bold taken from the text and {1=32} the level's size; the underline {6=1} is
    // gone. {23=9} is the tab, with no change of format before it.
    EXPECT_EQ(ToNotation(doc->ParagraphAt(a)->LabelPar()->Text()), "{2=1}{1=32}1.{23=9}");
    EXPECT_EQ(ToNotation(doc->ParagraphAt(b)->LabelPar()->Text()), "o{23=9}");
}

// Calls the number formatter directly, without a list or a label pass.
TEST_F(ListLabelsTest, NumberTextsByFormat)
{
    const int32_t par = Par("text");
    // Letters past the alphabet are doubled, not counted on like digits: 27 gives "AA" and 28
    // "bb". Roman numerals and letters have no zero and Roman numerals no negative values, so
    // these give an empty text, while decimal keeps its sign. The leading zero pads to two digits
    // only, so 123 stays as it is. Bullets, nfNone and the value 40 give an empty text too.
    struct Case
    {
        int32_t value;
        TNumberFormat format;
        std::u16string text;
    } cases[] = {
        {-3, nfDecimal, u"-3"},
        {4, nfUpperRoman, u"IV"},
        {4, nfLowerRoman, u"iv"},
        {0, nfUpperRoman, u""},
        {-1, nfLowerRoman, u""},
        {27, nfUpperLetter, u"AA"},
        {28, nfLowerLetter, u"bb"},
        {0, nfUpperLetter, u""},
        {2, nfOrdinal, u"2nd"},
        {3, nfCardinalText, u"Three"},
        {1, nfOrdinalText, u"First"},
        {5, nfDecimalLeadingZero, u"05"},
        {123, nfDecimalLeadingZero, u"123"},
        {1, nfFirstBullet, u""},
        {1, nfNone, u""},
        {1, 40, u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumberByType(*doc, par, c.value, c.format), c.text)
            << c.value << " " << c.format;
}

TEST_F(ListLabelsTest, AlignedLabelsStandAgainstTheIndent)
{
    const MeasureScale scale = LineLayout().ScaleFor(*doc, false);
    struct Case
    {
        TListLabelAlignment alignment;
        TListFollowChar follow;
    } cases[] = {{laRight, lfTab}, {laCentre, lfTab}, {laRight, lfSpace}, {laLeft, lfTab}};
    for (const Case &c : cases) {
        std::unique_ptr<TAutoList> list = MultiLevelList();
        // Starting at 10 makes the label text three characters long, so the positions of text end
        // and separator are easy to tell apart.
        list->Levels[0].StartNumber = 10;
        list->Levels[0].Options[loAlignment] = c.alignment;
        list->Levels[0].Options[loFollow] = c.follow;
        const ObjectHandle handle = AddList(std::move(list));
        const int32_t par = Item(handle, 0);
        doc->ParagraphAt(par)->Attrs().LeftIndent = 1440;
        // The first line starts at 1440 - 720 = 720 twips. This is the point the labels are
        // aligned to.
        doc->ParagraphAt(par)->Attrs().FirstIndent = -720;
        UpdateListLabels(*doc);
        const TPar &label = *doc->ParagraphAt(par)->LabelPar();
        ASSERT_EQ(label.LineCount(), 1);
        const std::vector<int32_t> &x = label.Lines().front()->Positions;
        // Four characters have five positions: the start of each and the end of the last.
        ASSERT_EQ(x.size(), 5u); // "10." and the separator
        // A tab is not part of the aligned text, which ends at position 3 after the full stop. A
        // space is, so the text then ends at position 4.
        const size_t textEnd = c.follow == lfTab ? 3 : 4;
        const int32_t indent = scale.FromTwips(720);
        switch (c.alignment) {
        case laRight:
            EXPECT_EQ(x[textEnd], indent) << int(c.follow);
            // The shift is the width of the aligned text, the distance its start has moved left
            // from the indent.
            EXPECT_EQ(label.LabelShift, x[textEnd] - x[0]) << int(c.follow);
            break;
        case laCentre:
            // The middle of the text lies on the indent, so start and end add up to twice its
            // value. One unit is allowed for the halving.
            EXPECT_NEAR(x[0] + x[3], 2 * indent, 1);
            break;
        case laLeft:
            EXPECT_EQ(x[0], indent);
            // Text aligned left starts at the indent and needs no shift.
            EXPECT_EQ(label.LabelShift, 0);
            break;
        }
        if (c.follow == lfTab && c.alignment != laLeft) {
            // The tab reaches from the text's end to where a tab alone at the indent ends.
            EXPECT_NEAR(x[4], scale.FromTwips(1440), 1) << int(c.alignment);
        }
    }
}

TEST_F(ListLabelsTest, AnUnchangedDocumentKeepsItsLabelsAndLayout)
{
    const ObjectHandle list = AddList(MultiLevelList());
    // Levels 0, 1, 0 number the items 1., 1.1 and 2.
    for (int i = 0; i < 3; ++i)
        Item(list, i % 2);
    UpdateListLabels(*doc);
    std::vector<const TPar *> labels;
    for (int32_t i = 0; i < 3; ++i) {
        // Puts the paragraphs into the laid-out state, so that a pass which resets one without
        // need can be noticed.
        doc->ParagraphAt(i)->ResetLayout(true, 9000);
        labels.push_back(doc->ParagraphAt(i)->LabelPar());
    }
    UpdateListLabels(*doc);
    for (int32_t i = 0; i < 3; ++i) {
        // Compares addresses: the label paragraph must be the same object, not a new one with
        // equal text.
        EXPECT_EQ(doc->ParagraphAt(i)->LabelPar(), labels[size_t(i)]);
        EXPECT_TRUE(doc->ParagraphAt(i)->Flags() & kParLaidOut) << i;
    }
    // A changed number lays its owner out again, and only its owner.
    doc->ParagraphAt(1)->Attrs().ListLevel = 0;
    // With paragraph 1 on level 0 the labels are 1., 2. and 3. The first is unchanged and keeps
    // its layout; the other two have new numbers and have to be laid out again.
    UpdateListLabels(*doc);
    EXPECT_TRUE(doc->ParagraphAt(0)->Flags() & kParLaidOut);
    EXPECT_FALSE(doc->ParagraphAt(1)->Flags() & kParLaidOut);
    EXPECT_FALSE(doc->ParagraphAt(2)->Flags() & kParLaidOut); // 1.1 became 3.
}

} // namespace
