// Characters typed into an offscreen document window while several ranges are selected:
// each is typed at every range, and one undo step takes back one keystroke everywhere.
#include "DocFormTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "editing/text/RangeMarkers.h"
#include "editing/text/TextOperationHandlers.h"
#include "foundation/ScreenUnits.h"
#include "support/SelectionStateFollowUps.h"

#include <string>
#include <vector>

namespace {

// Every keystroke goes through the form, as real input does, against one paragraph reading "one
// two three" with an empty undo history. The tests then compare three things: the visible text,
// the raw bytes of the paragraph, and the zero-width range markers that remember where the next
// character goes. Selections are set directly on the document, so each test brings the selection
// state up to date itself before typing.
class MultiRangeTypingTest : public ::testing::Test
{
protected:
    MultiRangeTypingTest()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        doc = NewDocumentWithWindow();
        doc->ParagraphAt(0)->AppendCode(icSpecialChar, scParMark);
        Form().resize(400, 300);
        Type(u"one two three");
        // The setup text was typed like any other, so its entries are dropped; Steps() then counts
        // only what the test does.
        doc->History().DiscardUndoEntries();
    }
    // The document goes first, while the host, painting, layout and editing fakes it was set up
    // beside still exist.
    ~MultiRangeTypingTest() override { doc.reset(); }

    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }

    void Type(std::u16string_view text)
    {
        for (char16_t ch : text) {
            // Only space has its own key code here; any other character uses 65, which is enough
            // to tell later whether LastKey was cleared.
            Form().LastKey = ch == u' ' ? 32 : 65; // the key-down before the character
            int32_t result = 0;
            Form().TypeChar(ch, &result);
            EXPECT_EQ(result, 1);
        }
    }
    // "one", "two" and "three" selected, "three" the active range.
    void SelectThreeWords()
    {
        // End offsets are exclusive: the words occupy 0..3, 4..7 and 8..13, with the spaces at 3
        // and 7 left unselected.
        TCompoundFragment &selection = doc->Selection();
        selection.SetRange(0, 0, 0, 3);
        selection.InsertRange(1, {{0, 4}, {0, 7}});
        selection.InsertRange(2, {{0, 8}, {0, 13}});
        SetPos(0, 13, doc->Caret);
        followUps.UpdateSelectionState(*doc);
    }

    std::u16string Text(int32_t index = 0) const { return ParagraphText(*doc, index); }
    // Takes in the inline codes that Text() leaves out, so comparing it also shows whether undo
    // restored the codes.
    std::string Bytes() const
    {
        const TMemory &text = doc->ParagraphAt(0)->Text();
        return {reinterpret_cast<const char *>(text.Data()), static_cast<size_t>(text.Size())};
    }
    // A marker must have equal start and end; its single offset is the place behind the text last
    // typed at that range.
    std::vector<int32_t> MarkerOffsets()
    {
        std::vector<int32_t> offsets;
        for (ObjectHandle marker : CollectRangeMarkers(*doc)) {
            TTextRange range;
            GetFieldRange(*doc, marker, range);
            EXPECT_TRUE(PosEqual(range.Start, range.End));
            offsets.push_back(range.Start.Offset);
        }
        return offsets;
    }
    // Index() is the position of the last applied entry, -1 when everything is undone, hence the
    // added one.
    int32_t Steps() const { return doc->History().Index() + 1; }

    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SelectionStateFollowUps followUps;
    std::unique_ptr<TDoc> doc;
};

TEST_F(MultiRangeTypingTest, ACharacterGoesToEveryRangeAndOneUndoTakesItBack)
{
    const std::string before = Bytes();
    SelectThreeWords();

    Type(u"X");
    EXPECT_EQ(Text(), u"X X X");
    // The text is now five characters with an X at 0, 2 and 4, and each marker stands just behind
    // its X.
    EXPECT_EQ(MarkerOffsets(), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(doc->Caret.Offset, 1); // the last place typed at is the first range
    EXPECT_TRUE(doc->StateFlag(sfOvertypeMultiSelection));
    EXPECT_EQ(Form().LastKey, 0u);
    const std::string typed = Bytes();
    const TOperationHistory &history = doc->History();
    for (int32_t i = 0; i < history.Count(); ++i)
        EXPECT_EQ(history.At(i)->Name, onTextInput) << i;

    // One call must empty the whole chain, however many entries the single keystroke recorded.
    Undo(*doc, true);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Text(), u"one two three");
    EXPECT_FALSE(doc->StateFlag(sfOvertypeMultiSelection));

    Redo(*doc);
    EXPECT_EQ(Bytes(), typed);
    EXPECT_EQ(Steps(), history.Count());
    // Undo and redo end typing into all ranges: the next character goes to the caret only.
    EXPECT_FALSE(doc->StateFlag(sfOvertypeMultiSelection));
    Type(u"y");
    EXPECT_EQ(Text(), u"Xy X X");
}

TEST_F(MultiRangeTypingTest, FollowingCharactersRepeatBehindEachRangeOneStepPerKey)
{
    SelectThreeWords();
    Type(u"X");
    const std::string first = Bytes();
    Type(u"y ");
    EXPECT_EQ(Text(), u"Xy  Xy  Xy ");
    // Each range now holds "Xy " followed by the original separating space, so the ends fall at 3,
    // 4 + 3 = 7 and 8 + 3 = 11.
    EXPECT_EQ(MarkerOffsets(), (std::vector<int32_t>{3, 7, 11}));
    EXPECT_TRUE(doc->History().UndoEntry()->Flags & ofChained);

    // The undos take back the space, then the y, then the X together with the replacement of the
    // selected words.
    Undo(*doc, false);
    EXPECT_EQ(Text(), u"Xy Xy Xy");
    Undo(*doc, false);
    EXPECT_EQ(Bytes(), first);
    Undo(*doc, false);
    EXPECT_EQ(Text(), u"one two three");
}

TEST_F(MultiRangeTypingTest, InputMethodTextGoesToEveryRangeUnitByUnit)
{
    SelectThreeWords();
    Form().ImeCommit(u"ab");
    EXPECT_EQ(Text(), u"ab ab ab");
    Form().ImeCommit(u"c");
    EXPECT_EQ(Text(), u"abc abc abc");
    // Only "c" goes: the second commit is its own step and leaves the first one standing.
    Undo(*doc, false);
    EXPECT_EQ(Text(), u"ab ab ab");
}

TEST_F(MultiRangeTypingTest, ARangeOverTwoCellsTypesIntoEachCell)
{
    for (std::u16string_view cell : {u"ab", u"cd"}) {
        TPar &par = doc->AppendParagraph(spMain, NewPar(*doc));
        par.AppendText(cell);
        par.AppendCode(icCellEnd, 0);
        par.Attrs().InTable = 1;
    }
    TPar &rowEnd = doc->AppendParagraph(spMain, NewPar(*doc));
    rowEnd.AppendCode(icRowEnd, 0);
    rowEnd.Attrs().InTable = 1;
    // The range starts behind "a" and ends behind "c", yet both cells are left with just the X: a
    // range across cells replaces their whole contents.
    doc->Selection().SetRange(1, 1, 2, 1);
    SetPos(2, 1, doc->Caret);
    followUps.UpdateSelectionState(*doc);

    Type(u"X");
    EXPECT_EQ(Text(1), u"X");
    EXPECT_EQ(Text(2), u"X");
    Undo(*doc, false);
    EXPECT_EQ(Text(1), u"ab");
    EXPECT_EQ(Text(2), u"cd");
}

TEST_F(MultiRangeTypingTest, OneSelectedRangeIsReplacedWithoutMarkers)
{
    doc->Selection().SetRange(0, 4, 0, 7);
    SetPos(0, 7, doc->Caret);
    followUps.UpdateSelectionState(*doc);

    Type(u"X");
    EXPECT_EQ(Text(), u"one X three");
    EXPECT_TRUE(MarkerOffsets().empty());
    EXPECT_FALSE(doc->StateFlag(sfOvertypeMultiSelection));
    // Replacing the word and inserting the character make a single history entry here.
    EXPECT_EQ(Steps(), 1);
}

} // namespace
