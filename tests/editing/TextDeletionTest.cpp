/*
 * Deletes and replaces text and checks what is left: paragraphs and their marks, styles, fields,
 * notes, sections, table cells, the spaces between words and the caret. The tests write paragraphs
 * in a notation where {code=value} is an inline code, run the edit through the fixture, and
 * compare either the text with its codes or the plain text. Many then undo and expect the starting
 * state back. Positions are pairs of paragraph and offset; the paragraph mark takes an offset,
 * field codes take none.
 */
#include "TextOpsFixture.h"

#include "document/fields/TField.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextEditStateFlags.h"
#include "tests/document/StyleListBuilder.h"

#include <random>

namespace {

// Every paragraph's raw buffer and format record, as bytes.
std::vector<std::string> RawState(const TDoc &doc)
{
    // Lengths are passed explicitly because the bytes can include zeros. The attributes are
    // compared as one block of memory, so undo must bring back the whole record byte for byte.
    std::vector<std::string> state;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        const auto *text = reinterpret_cast<const char *>(par.Text().Data());
        const auto *attrs = reinterpret_cast<const char *>(&par.Attrs());
        state.push_back(std::string(text, par.Text().Size()) + "|" +
                        std::string(attrs, sizeof(TParAttrs)) + "|" + std::to_string(par.Length()));
    }
    return state;
}

std::string F(int code, ObjectHandle field)
{
    return "{" + std::to_string(code) + "=" + std::to_string(field) + "}";
}

class TextDeletionTest : public TextOpsTest
{
protected:
    // Length counts the paragraph mark, so the remainder gives an offset from 0 to just before the
    // mark, and the length must not be 0.
    TTextPos RandomPos(std::mt19937 &rng)
    {
        int32_t par = static_cast<int32_t>(rng() % doc->ParagraphCount());
        return {par, static_cast<int32_t>(rng() % doc->ParagraphAt(par)->Length())};
    }
    // A position at or after from, in its paragraph or the next.
    TTextPos RandomEnd(std::mt19937 &rng, const TTextPos &from)
    {
        int32_t par =
            std::min(from.Par + static_cast<int32_t>(rng() % 2), doc->ParagraphCount() - 1);
        int32_t length = doc->ParagraphAt(par)->Length();
        int32_t low = par == from.Par ? from.Offset : 0;
        // The + 1 allows the offset after the mark, so a range can take the mark as well. From
        // offset 2 in a paragraph of length 6 the end lies between 2 and 6.
        return {par, low + static_cast<int32_t>(rng() % (length - low + 1))};
    }
};

// The answer is a public flag that can change while the object is installed, so one object serves
// all the cases.
class TwoSpacesSeams : public TextEditSeams
{
public:
    bool TwoSpacesAfterSentence(int32_t) const override { return twoSpaces; }
    bool twoSpaces = false;
};

TEST_F(TextDeletionTest, RandomEditsUndoToIdenticalParagraphBuffers)
{
    Pars({"Alpha {2=1}beta{2=0} gamma{23=2}", "second line{23=2}", "{3=1}third{3=0} one{23=2}",
          "last{23=2}"});
    const std::u16string texts[] = {u"x", u"yz", u"a\rb", u" ", u"\r", u"q\r\nr"};
    std::mt19937 rng(20261214);
    std::vector<std::vector<std::string>> before;
    for (int step = 0; step < 150; ++step) {
        std::vector<std::string> state = RawState(*doc);
        int32_t entries = doc->History().Count();
        TTextPos start = RandomPos(rng);
        TTextPos end = RandomEnd(rng, start);
        switch (rng() % 3) {
        case 0:
            Caret(start.Par, start.Offset);
            Type(texts[rng() % std::size(texts)]);
            break;
        case 1:
            Delete(start, end);
            break;
        default:
            Select(start.Par, start.Offset, end.Par, end.Offset);
            Type(texts[rng() % std::size(texts)]);
            break;
        }
        // An edit over an empty range may add no history entry. A state is kept just when the
        // count grew, so that the undo loop can match one Undo to one saved state.
        if (doc->History().Count() > entries)
            before.push_back(state);
    }
    ASSERT_GT(before.size(), 100u);
    const std::vector<std::string> last = RawState(*doc);
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        Undo();
        ASSERT_EQ(RawState(*doc), *it) << "undo step " << (it - before.rbegin());
    }
    RedoAll(*doc);
    EXPECT_EQ(RawState(*doc), last);
}

TEST_F(TextDeletionTest, DeletingEverythingKeepsOneParagraph)
{
    Pars({"one{23=2}", "two{23=2}", "three{23=2}"});
    const std::vector<std::string> before = Texts();
    // Three paragraphs have the numbers 0 to 2, so {3, 0} is the position after the last mark.
    // That mark stays all the same.
    Delete({0, 0}, {3, 0});
    EXPECT_EQ(doc->ParagraphCount(), 1);
    EXPECT_EQ(Texts()[0].substr(Texts()[0].size() - 6), "{23=2}");
    EXPECT_EQ(Plain(), std::vector<std::string>{""});
    Undo();
    EXPECT_EQ(Texts(), before);
}

// With flag 0x0100 a range over the whole last paragraph takes its mark too: the
// paragraph goes and the caret ends before the mark of the one above.
TEST_F(TextDeletionTest, TheLastParagraphGoesWholeWithTheLastMarkFlag)
{
    Pars({"one{23=2}", "two{23=2}"});
    const std::vector<std::string> before = Texts();
    // Both ends mean the same place: after the mark of the second paragraph, whose length is 4, or
    // at the start of the paragraph that would follow.
    for (TTextPos end : {TTextPos{1, 4}, TTextPos{2, 0}}) {
        Delete({1, 0}, end, dfLastMarkWithWholePars);
        EXPECT_EQ(Plain(), std::vector<std::string>{"one"});
        EXPECT_EQ(doc->Caret.Par, 0);
        EXPECT_EQ(doc->Caret.Offset, 3);
        Undo();
        EXPECT_EQ(Texts(), before);
    }
}

TEST_F(TextDeletionTest, EmptyingTheDocumentResetsItsParagraphToTheNormalStyle)
{
    TStyleList &styles = doc->Styles();
    // Normal has to be style 0, so that the heading gets another number and the reset can be seen.
    if (styles.Count() == 0)
        AddStyleRow(styles, {"Normal"});
    AddStyleRow(styles, {"heading 1", 0, 0});
    auto heading = static_cast<int16_t>(styles.Count() - 1);
    for (const char *text : {"one{23=2}", "two{23=2}"})
        Par(text).Attrs().Style = heading;
    doc->SetStateFlag(sfDeleteEverything, true);
    Delete({0, 0}, {2, 0});
    doc->SetStateFlag(sfDeleteEverything, false);
    ASSERT_EQ(doc->ParagraphCount(), 1);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, 0);
    Undo();
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, heading);
}

TEST_F(TextDeletionTest, EmptyingTheDocumentTakesOutTheFieldsLeftInIt)
{
    const ObjectHandle field = doc->AddField(std::make_unique<TField>(fkCode));
    Par("one" + F(28, field) + F(29, field) + "{23=2}");
    const std::vector<std::string> before = Texts();
    doc->SetStateFlag(sfDeleteEverything, true);
    // The range covers the three letters; the field codes take no offset and would be left around
    // nothing. With the flag set they go too.
    Delete({0, 0}, {0, 3});
    doc->SetStateFlag(sfDeleteEverything, false);
    EXPECT_EQ(Texts(), std::vector<std::string>{"{23=2}"});
    Undo();
    EXPECT_EQ(Texts(), before);
}

TEST_F(TextDeletionTest, DeletingANoteReferenceDeletesTheNoteTextAndUndoRestoresBoth)
{
    ObjectHandle note = doc->AddField(std::make_unique<TField>(fkNote));
    ObjectHandle reference = doc->AddField(std::make_unique<TField>(fkNoteReference));
    // The link from the reference to the note is what leads the deletion to the text in the
    // footnote story.
    doc->Field(reference)->Note = note;
    Par("a" + F(28, reference) + "{23=16}" + F(29, reference) + "b{23=2}");
    Par(F(28, note) + "the note{23=2}" + F(29, note), spFootnotes);
    doc->SetStateFlag(sfFieldPositionsStale, true);
    const std::vector<std::string> before = Texts();

    // The note's paragraph goes whole, the footnote story's last mark with it.
    Delete({0, 0}, {0, 2});
    EXPECT_EQ(Plain(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(doc->StoryCount(spFootnotes), 0);
    Undo();
    EXPECT_EQ(Texts(), before);
    Redo();
    EXPECT_EQ(Plain(), (std::vector<std::string>{"b"}));
}

TEST_F(TextDeletionTest, AcrossASectionBreakTheRemainingSectionTakesTheHeadersOnlyTheFirstHad)
{
    auto first = std::make_unique<TSection>(doc.get());
    first->SetDefaults();
    first->HeaderFooter[hfOddHeader] = 41;
    first->HeaderFooter[hfOddFooter] = 42;
    ObjectHandle firstHandle = doc->InsertSection(0, std::move(first));
    TSection &last = *doc->Sections().back();
    last.HeaderFooter[hfOddFooter] = 43;
    Par("one{24=" + std::to_string(firstHandle) + "}");
    Par("two{23=2}");

    // Leaves o of the first paragraph and wo of the second. The section break lies between, so the
    // first section goes: its header 41 fills the gap in the last section, while its footer 42
    // gives way to the footer 43 already there.
    Delete({0, 1}, {1, 1});
    EXPECT_EQ(Plain(), std::vector<std::string>{"owo"});
    EXPECT_EQ(last.HeaderFooter[hfOddHeader], 41u);
    EXPECT_EQ(last.HeaderFooter[hfOddFooter], 43u);
    Undo();
    EXPECT_EQ(last.HeaderFooter[hfOddHeader], kNoHandle);
    EXPECT_EQ(doc->Section(firstHandle)->HeaderFooter[hfOddHeader], 41u);
    EXPECT_EQ(doc->Sections().size(), 2u);
}

TEST_F(TextDeletionTest, EveryRangeOfAFragmentGoesAndTheCaretEndsAtTheFirst)
{
    Par("one two three{23=2}");
    auto ranges = std::make_unique<TCompoundFragment>();
    // Offsets 0 to 4 are the first word and its space, 8 to 13 the third word. Both are counted in
    // the text before the deletion, so removing the first must not throw the second off by 4. The
    // request gets a bare pointer, so ranges has to outlive Perform.
    ranges->SetRange(0, 0, 0, 4);
    ranges->InsertRange(1, {{0, 8}, {0, 13}});
    Perform(*doc, TDeleteTextRequest{.Fragment = ranges.get()});
    EXPECT_EQ(Plain(), std::vector<std::string>{"two "});
    EXPECT_EQ(doc->Caret.Offset, 0);
}

TEST_F(TextDeletionTest, TablesAreNeitherJoinedToTextNorLoseTheirCells)
{
    struct Case
    {
        TTextPos start;
        TTextPos end;
        std::vector<std::string> plain;
    };
    const Case cases[] = {
        {{0, 1}, {0, 4}, {"a", "xy", "zw", ""}},   // up to the table: the mark stays
        {{0, 1}, {1, 1}, {"abc", "xy", "zw", ""}}, // into the table: nothing
        {{1, 0}, {2, 3}, {"abc", "", "", ""}},     // whole cells: emptied, kept
    };
    Par("abc{23=2}");
    for (const char *cell : {"xy{25=0}", "zw{25=0}", "{26=0}"})
        Par(cell).Attrs().InTable = 1;
    const std::vector<std::string> before = Texts();
    for (const Case &c : cases) {
        Delete(c.start, c.end);
        EXPECT_EQ(Plain(), c.plain) << c.start.Par << "," << c.start.Offset;
        // The case that changes nothing may leave no entry to undo.
        if (doc->History().Count() > 0)
            Undo();
        EXPECT_EQ(Texts(), before);
    }
}

TEST_F(TextDeletionTest, SpacesAreAdjustedWhereWordsMeet)
{
    struct Case
    {
        const char *text;
        int32_t from;
        int32_t to;
        int32_t flags;
        bool twoSpaces;
        const char *plain;
    };
    // Removing the middle word of three leaves a space on both sides; the flag cuts them to one,
    // or after a full stop to one or two as the seam says. Inside brackets no space is added.
    const Case cases[] = {
        {"one two three", 4, 7, dfAdjustSpaces, false, "one three"},
        {"one two three", 3, 7, dfAdjustSpaces, false, "one three"},
        {"one two three", 4, 7, 0, false, "one  three"},
        {"Hi.  x Yo", 5, 7, dfAdjustSpaces, false, "Hi. Yo"},
        {"Hi.  x Yo", 5, 7, dfAdjustSpaces, true, "Hi.  Yo"},
        {"one (two) three", 5, 8, dfAdjustSpaces, false, "one () three"},
    };
    TwoSpacesSeams seams;
    {
        ScopedService<TextEditSeams> installed(TextEditSeamsSlot(), seams);
        for (const Case &c : cases) {
            doc = NewDocumentWithWindow();
            Par(std::string(c.text) + "{23=2}");
            seams.twoSpaces = c.twoSpaces;
            Delete({0, c.from}, {0, c.to}, c.flags);
            EXPECT_EQ(Plain()[0], c.plain) << c.text << " " << c.from;
        }
    }

    doc = NewDocumentWithWindow();
    Par("one two{23=2}");
    // The typed word lands directly before two, so a space is added after it and the caret goes
    // behind that space: 4 + 3 + 1 = 8.
    Caret(0, 4);
    Type(u"new", dfAdjustSpaces);
    EXPECT_EQ(Plain()[0], "one new two");
    EXPECT_EQ(doc->Caret.Offset, 8);
}

} // namespace
