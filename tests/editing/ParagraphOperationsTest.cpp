#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/ParLineLayout.h"
#include "document/fields/TField.h"
#include "editing/paragraphs/ParagraphJoinSplit.h"
#include "editing/paragraphs/ParagraphMove.h"

#include <memory>

namespace {

// Lines that are bare spans, so a test decides where a paragraph's lines start.
class SpanLines : public ParLineLayout
{
public:
    // Puts this object in the layout slot as part of its construction, so paragraphs ask it for
    // their lines from then on.
    ScopedService<ParLineLayout> installed_{ParLineLayoutSlot(), *this};

    // The pointer handed out really leads to a LineSpan, not a TLine. Code in this class casts it
    // back before use, and nothing may read it as a real line.
    TLine *AcquireLine() override
    {
        spans.push_back(std::make_unique<LineSpan>());
        return reinterpret_cast<TLine *>(spans.back().get());
    }
    // Nothing to free here: the spans stay in the vector until this object goes.
    void ReleaseLine(TLine *) override {}
    LineSpan SpanOf(const TLine &line) const override
    {
        return reinterpret_cast<const LineSpan &>(line);
    }
    void StartLine(TLine &line, TPar &, int32_t startByte, int32_t startOffset, int32_t) override
    {
        reinterpret_cast<LineSpan &>(line) = {startByte, 0, startOffset, 0};
    }
    bool EndsWithBreak(const TLine &) const override { return false; }
    bool IsInBox(const TLine &) const override { return false; }
    void Reflow(TPar &, int32_t, int32_t) override {}

    // Lengths are in characters and text takes two bytes per character, so 4 gives a byte length
    // of 8. The flag at the end marks the paragraph as laid out, so that its lines count as
    // current.
    void MakeLines(TPar &par, const std::vector<int32_t> &lengths)
    {
        for (int32_t length : lengths) {
            TLine *line = par.NewLine();
            reinterpret_cast<LineSpan *>(line)->Length = length;
            reinterpret_cast<LineSpan *>(line)->ByteLength = 2 * length;
            par.Lines().push_back(line);
        }
        par.SetFlags(par.Flags() | kParLaidOut);
    }

    // Owns the spans handed out as lines. They are allocated one by one, so their addresses hold
    // when the vector grows.
    std::vector<std::unique_ptr<LineSpan>> spans;
};

// Writes a field mark in the fixture's notation, so F(28, 5) gives "{28=5}". The tests use 28 for
// a field's start and 29 for its end.
std::string F(int code, ObjectHandle field)
{
    return "{" + std::to_string(code) + "=" + std::to_string(field) + "}";
}

class ParagraphOperationsTest : public TextOpsTest
{
protected:
    // The document belongs to the base class and would outlive the member lines. Its paragraphs
    // may still hold lines from there, so it has to go first.
    ~ParagraphOperationsTest() override { doc.reset(); }

    void Join(int32_t first, int32_t last) { Perform(*doc, TJoinParagraphsRequest{first, last}); }
    void Split(int32_t first, int32_t last) { Perform(*doc, TSplitParagraphsRequest{first, last}); }
    void Sort(int32_t first, int32_t last, uint8_t option = 0)
    {
        Perform(*doc, TSortParagraphsRequest{.First = first, .Last = last, .Option = option});
    }
    void Move(int32_t direction) { Perform(*doc, TMoveParagraphsRequest{direction}); }
    void TablePars(const std::vector<std::string> &notations)
    {
        for (const std::string &notation : notations)
            Par(notation).Attrs().InTable = 1;
    }

    SpanLines lines;
};

TEST_F(ParagraphOperationsTest, JoiningKeepsBlankParagraphsAsSeparators)
{
    struct Case
    {
        std::vector<std::string> pars;
        std::vector<std::string> joined;
    };
    // A paragraph that is empty or holds just a space is kept and separates the groups that are
    // joined. A space is put between joined texts unless one is there: "one" and "two" give "one
    // two", and so do "one " and "two".
    const Case cases[] = {
        {{"one", "", "two", " ", "three"}, {"one", "", "two", " ", "three"}},
        {{"one", "two"}, {"one two"}},
        {{"one ", "two", "", "x", "y"}, {"one two", "", "x y"}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        for (const std::string &text : c.pars)
            Par(text + "{23=2}");
        const std::vector<std::string> before = Texts();
        Join(0, static_cast<int32_t>(c.pars.size()) - 1);
        EXPECT_EQ(Plain(), c.joined) << c.pars[1];
        // In the first row every text stands between blanks, so nothing is joined and there is
        // nothing to undo.
        if (c.joined.size() != c.pars.size()) {
            EXPECT_EQ(doc->Selection().Active()->End.Par,
                      static_cast<int32_t>(c.joined.size()) - 1);
            Undo();
        }
        EXPECT_EQ(Texts(), before);
    }
}

TEST_F(ParagraphOperationsTest, SplittingMakesOneParagraphPerDisplayedLine)
{
    TPar &par = Par("aaa bbb ccc dd{23=2}");
    // The text has 14 characters, and 4 + 4 + 4 + 3 = 15 covers the paragraph mark as well.
    lines.MakeLines(par, {4, 4, 4, 3});
    const std::vector<std::string> before = Texts();
    Split(0, 0);
    EXPECT_EQ(Plain(), (std::vector<std::string>{"aaa ", "bbb ", "ccc ", "dd"}));
    EXPECT_EQ(doc->Selection().Active()->End.Par, 3);
    Undo();
    EXPECT_EQ(Texts(), before);

    // The paragraph is fetched again because splitting and undoing may have replaced the earlier
    // object. With its layout reset it has no lines to split at, so no history entry may appear.
    TPar &plain = *doc->ParagraphAt(0);
    plain.ResetLayout(false, 0);
    int32_t entries = doc->History().Count();
    Split(0, 0);
    EXPECT_EQ(doc->History().Count(), entries);
}

TEST_F(ParagraphOperationsTest, SortingTreatsTextAroundTablesAndEachCellApart)
{
    Pars({"pear{23=2}", "apple{23=2}"});
    TablePars({"zz{23=2}", "aa{25=0}", "b{25=0}", "{26=0}"});
    Pars({"fig{23=2}", "date{23=2}"});
    const std::vector<std::string> before = Texts();
    Sort(0, doc->ParagraphCount() - 1);
    // Three stretches are sorted separately: the text before the table, the cell with "zz" and
    // "aa", and the text after it. "b" is alone in its cell, and the empty row end keeps its
    // place.
    EXPECT_EQ(Plain(),
              (std::vector<std::string>{"apple", "pear", "aa", "zz", "b", "", "date", "fig"}));
    // The texts change places but the closing marks do not. "aa" now ends with {23=2} and "zz"
    // with the cell's {25=0}, which keeps the cell's end at its last paragraph.
    EXPECT_EQ(Texts()[2], "aa{23=2}");
    EXPECT_EQ(Texts()[3], "zz{25=0}");
    Undo();
    EXPECT_EQ(Texts(), before);
    Redo();
    EXPECT_EQ(Plain()[0], "apple");

    // Option 1 sorts in descending order, so "pear" comes back before "apple".
    Sort(0, 1, 1);
    EXPECT_EQ(Plain()[0], "pear");
}

TEST_F(ParagraphOperationsTest, MovingParagraphsUpAndDown)
{
    Pars({"a{23=2}", "b{23=2}", "c{23=2}"});
    const std::vector<std::string> before = Texts();
    Caret(0, 0);
    int32_t entries = doc->History().Count();
    // The first paragraph cannot go higher, and a move without effect must not be recorded.
    Move(-1);
    EXPECT_EQ(doc->History().Count(), entries);

    Move(1);
    EXPECT_EQ(Plain(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(doc->Caret.Par, 1);
    Undo();
    EXPECT_EQ(Texts(), before);

    // The selection runs from the start of "b" to the position after "c", so both move up past "a"
    // and the selection goes with them.
    Select(1, 0, 3, 0);
    Move(-1);
    EXPECT_EQ(Plain(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(doc->Selection().Active()->Start.Par, 0);
}

// Notes, headers and footers and split selections are not moved, and the user is told
// which of them stood in the way.
TEST_F(ParagraphOperationsTest, MovesRefusedWithTheirReason)
{
    struct Case
    {
        const char *what;
        TStoryPart story;
        bool twoRanges;
        int32_t text;
    };
    const Case cases[] = {
        {"footnote", spFootnotes, false, 620},
        {"endnote", spEndnotes, false, 620},
        {"header or footer", spHeadersFooters, false, 621},
        {"two ranges", spMain, true, 622},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc = NewDocumentWithWindow();
        Pars({"p{23=2}", "p{23=2}", "p{23=2}"});
        Par("q{23=2}", c.story);
        // The extra paragraph comes last, so for a note or header story it is the one selected.
        // For the main text the selection starts at paragraph 0.
        const int32_t first = c.story == spMain ? 0 : doc->ParagraphCount() - 1;
        Select(first, 0, first, 1);
        if (c.twoRanges) {
            TTextRange second;
            // Paragraph 1 is left out between the two ranges, so they do not form one block.
            MakeRange(first + 2, 0, first + 2, 1, second);
            doc->Selection().InsertRange(1, second);
        }
        const std::vector<std::string> before = Texts();
        messages.shown.clear();
        Move(1);
        EXPECT_EQ(messages.shown, std::vector<int32_t>{c.text});
        EXPECT_EQ(Texts(), before);
    }
}

TEST_F(ParagraphOperationsTest, TwoSelectedTableRowsMoveBelowTheNextRow)
{
    TablePars({"r1{25=0}", "{26=0}", "r2{25=0}", "{26=0}", "r3{25=0}", "{26=0}"});
    Par("end{23=2}");
    // Each row is a cell paragraph plus a row end, so paragraphs 0 to 3 are the first two rows.
    // Moving down by one row takes r3, with its row end, from index 4 to index 0.
    Select(0, 0, 3, 1);
    Move(1);
    EXPECT_EQ(Plain(), (std::vector<std::string>{"r3", "", "r1", "", "r2", "", "end"}));
}

TEST_F(ParagraphOperationsTest, NoteTextsFollowTheOrderOfTheirReferences)
{
    ObjectHandle notes[2];
    ObjectHandle references[2];
    for (int i = 0; i < 2; ++i) {
        notes[i] = doc->AddField(std::make_unique<TField>(fkNote));
        references[i] = doc->AddField(std::make_unique<TField>(fkNoteReference));
        // The reference field points to its note field, and that link is what lets the note texts
        // be put in the order of the references.
        doc->Field(references[i])->Note = notes[i];
    }
    for (int i = 0; i < 2; ++i)
        Par(std::string(1, char('a' + i)) + F(28, references[i]) + "{23=16}" +
            F(29, references[i]) + "{23=2}");
    for (int i = 0; i < 2; ++i)
        Par(F(28, notes[i]) + "note" + std::to_string(i) + "{23=2}" + F(29, notes[i]), spFootnotes);
    // The marks came in through the notation, so field positions are marked stale and have to be
    // computed before the move can use them.
    doc->SetStateFlag(sfFieldPositionsStale, true);
    const std::vector<std::string> before = Texts();

    // Moving "b" above "a" puts the second reference first, so "note1" must go before "note0" in
    // the footnotes. One undo brings back both the text and the notes.
    Caret(1, 0);
    Move(-1);
    EXPECT_EQ(Plain(), (std::vector<std::string>{"b\x10", "a\x10", "note1", "note0"}));
    Undo();
    EXPECT_EQ(Texts(), before);
}

} // namespace
