#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "layout/NoteBoxes.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"

// Pages hold five lines: a paragraph before takes `before` lines, the paragraph under
// test `lines` lines, ended by line breaks or wrapped; the pages of its first,
// second-to-last and last line.
TEST_F(PageLayoutTest, WidowAndOrphanControlMoveLines)
{
    struct Case
    {
        int32_t before, lines;
        bool widow, together;
        int32_t firstPage, penultimatePage, lastPage;
    };
    const Case cases[] = {
        {1, 5, true, false, 0, 1, 1},  // a lone last line pulls the line before along
        {1, 5, false, false, 0, 0, 1}, // without control the last line goes alone
        {4, 2, true, false, 1, 1, 1},  // a two-line paragraph moves whole
        {4, 2, false, false, 0, 0, 1},
        {2, 4, false, true, 1, 1, 1}, // keep-together moves the paragraph whole
    };
    for (const Case &c : cases) {
        // After a soft break the next page goes on with the line that starts there.
        for (bool wrapped : {false, true}) {
            MakeDocument();
            AddLines(c.before);
            TPar &par = wrapped ? AddWrappedLines(c.lines) : AddLines(c.lines);
            par.Attrs().WidowControl = c.widow;
            par.Attrs().KeepTogether = c.together;
            SetPageLines(5);
            PaginateAll(*doc);
            SCOPED_TRACE(testing::Message() << c.before << "+" << c.lines << " widow " << c.widow
                                            << " wrapped " << wrapped);
            ASSERT_EQ(par.LineCount(), c.lines);
            EXPECT_EQ(PageOfLine(1, 0), c.firstPage);
            EXPECT_EQ(PageOfLine(1, c.lines - 2), c.penultimatePage);
            EXPECT_EQ(PageOfLine(1, c.lines - 1), c.lastPage);
            if (c.widow && c.lines == 5) {
                EXPECT_EQ(PageOfLine(1, 2), 0);
            }
        }
    }
}

// Headings keep with the next paragraph; a chain that would be cut moves whole unless it
// starts at the top of a page.
TEST_F(PageLayoutTest, KeepWithNextChainsMoveTogether)
{
    MakeDocument();
    AddLines(3);
    AddLines(1).Attrs().KeepWithNext = 1;
    AddLines(1).Attrs().KeepWithNext = 1;
    AddLines(3);
    SetPageLines(5);
    PaginateAll(*doc);
    EXPECT_EQ(PageOfPar(0), 0);
    EXPECT_EQ(PageOfPar(1), 1);
    EXPECT_EQ(PageOfPar(2), 1);
    EXPECT_EQ(PageOfPar(3), 1);

    MakeDocument();
    for (int i = 0; i < 8; ++i)
        AddLines(1).Attrs().KeepWithNext = 1;
    AddLines(1);
    SetPageLines(5);
    PaginateAll(*doc);
    EXPECT_EQ(PageOfPar(4), 0) << "a chain starting at the top breaks where the page ends";
    EXPECT_EQ(PageOfPar(5), 1);
    EXPECT_EQ(PageCount(*doc), 2);
}

TEST_F(PageLayoutTest, PageBreakBeforeIsIgnoredOnTheFirstParagraph)
{
    MakeDocument();
    AddLines(1).Attrs().PageBreakBefore = 1;
    AddLines(1);
    AddLines(1).Attrs().PageBreakBefore = 1;
    SetPageLines(5);
    PaginateAll(*doc);
    EXPECT_EQ(PageOfPar(0), 0);
    EXPECT_EQ(PageOfPar(1), 0);
    EXPECT_EQ(PageOfPar(2), 1);
    EXPECT_EQ(PageCount(*doc), 2);
}

// The space before and after that box filling decides between two paragraphs.
TEST_F(PageLayoutTest, AutomaticAndContextualSpacing)
{
    struct Case
    {
        const char *name;
        int16_t after0, before1;
        bool sameList, sameStyle, contextual;
        int32_t after0InEffect, before1InEffect;
    };
    const Case cases[] = {
        {"automatic", kAutoSpacing, kAutoSpacing, false, false, false, 280, 0},
        {"automatic after, larger before", kAutoSpacing, 400, false, false, false, 280, 120},
        {"explicit", 100, 300, false, false, false, 100, 200},
        {"same list", kAutoSpacing, kAutoSpacing, true, false, false, 0, 0},
        {"contextual, same style", 200, 300, false, true, true, 0, 0},
        {"contextual, other style", 200, 300, false, false, true, 200, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument();
        TPar &first = AddLines(1);
        TPar &second = AddLines(1);
        AddLines(1);
        first.Attrs().SpaceAfter = c.after0;
        second.Attrs().SpaceBefore = c.before1;
        for (TPar *par : {&first, &second}) {
            par->Attrs().ContextualSpacing = c.contextual;
            par->Attrs().List = c.sameList ? 1 : 0;
        }
        second.Attrs().Style = c.sameStyle ? 0 : 1;
        PaginateAll(*doc);
        EXPECT_EQ(first.SpaceAfterInEffect, c.after0InEffect);
        EXPECT_EQ(second.SpaceBeforeInEffect, c.before1InEffect);
        const TLine &a = *first.Lines().front();
        EXPECT_EQ(second.Lines().front()->Top, a.Top + a.Height);
    }
}

TEST_F(PageLayoutTest, FootnotesGoBelowTheTextAfterTheSeparator)
{
    TestNoteSource notes;
    MakeDocument();
    AddLines(1);
    AddNoteReference(notes, spFootnotes);
    AddLines(1);
    const int32_t note = doc->StoryFirstPar(spFootnotes);
    // Two lines of text, the separator and the note leave no room for the third line.
    SetPageLines(4);
    PaginateAll(*doc);

    ASSERT_EQ(PageOfPar(1), 0);
    ASSERT_EQ(PageOfPar(note), 0);
    TBox &column = *doc->ParagraphAt(note)->Lines().front()->Box->Parent->Parent;
    const TBox &noteBox = NotesBoxOf(column, spFootnotes);
    EXPECT_EQ(noteBox.InnerMargins.top, kNoteSeparatorHeight);
    EXPECT_EQ(noteBox.Bounds.bottom, column.Height()) << "footnotes end at the column bottom";
    EXPECT_EQ(doc->ParagraphAt(note)->Lines().front()->Top, 0);
    EXPECT_EQ(PageOfPar(2), 1) << "the separator and the note took the rest of the page";
}

TEST_F(PageLayoutTest, ALineMovesOnWithAFootnoteThatDoesNotFit)
{
    TestNoteSource notes;
    MakeDocument();
    AddLines(4);
    AddNoteReference(notes, spFootnotes);
    SetPageLines(5);
    PaginateAll(*doc);
    EXPECT_EQ(PageOfPar(1), 1);
    EXPECT_EQ(PageOfPar(doc->StoryFirstPar(spFootnotes)), 1);
}

// Every reference on a line places its note: the notes stack in reference order below the
// text of the reference's page (footnotes) or at the end of the document (endnotes).
TEST_F(PageLayoutTest, EveryNoteReferredToOnOneLineIsPlaced)
{
    struct Case
    {
        TStoryPart story;
        int32_t references;
    };
    for (const Case c :
         {Case{spFootnotes, 2}, {spFootnotes, 3}, {spEndnotes, 2}, {spEndnotes, 3}}) {
        SCOPED_TRACE(testing::Message() << "story " << int(c.story) << ", " << c.references);
        TestNoteSource notes;
        MakeDocument();
        AddLines(1);
        AddNoteReference(notes, c.story, c.references);
        SetPageLines(10);
        PaginateAll(*doc);
        ASSERT_EQ(doc->StoryCount(c.story), c.references);
        const TBox *box = nullptr;
        int32_t below = 0;
        for (int32_t i = 0; i < c.references; ++i) {
            const TPar &note = *doc->ParagraphAt(doc->StoryFirstPar(c.story) + i);
            ASSERT_EQ(PageOfPar(note.GetIndex()), 0) << "note " << i;
            const TLine &line = *note.Lines().front();
            if (i == 0)
                box = line.Box;
            EXPECT_EQ(line.Box, box) << "note " << i;
            EXPECT_EQ(line.Box->Parent->Story, c.story) << "note " << i;
            EXPECT_GE(line.Top, below) << "note " << i;
            below = line.Top + line.Height;
        }
    }
}

// An endnote referred to on the first page of two sections goes below the text at the
// end of the document, or at the end of its section.
TEST_F(PageLayoutTest, EndnotesFollowTheirSectionOrTheDocument)
{
    for (const int32_t position : {npEndOfDocument, npEndOfSection}) {
        SCOPED_TRACE(position);
        TestNoteSource notes;
        MakeDocument();
        AddNoteReference(notes, spEndnotes);
        AddLines(1);
        BreakSection(0, sbNewPage);
        doc->Sections().front()->Endnotes.Position = position;
        SetPageLines(5);
        PaginateAll(*doc);
        const TPar &note = *doc->ParagraphAt(doc->StoryFirstPar(spEndnotes));
        EXPECT_EQ(PageOfPar(note.GetIndex()), position == npEndOfSection ? 0 : 1);
        const TBox &box = *note.Lines().front()->Box->Parent;
        EXPECT_EQ(box.Story, spEndnotes);
        EXPECT_EQ(box.InnerMargins.top, kNoteSeparatorHeight);
        EXPECT_EQ(PageCount(*doc), 2);
    }
}

// Step 1 from 5, restarting each section: lines count on across paragraphs and pages,
// skip paragraphs that suppress numbers, and start again in a new section.
TEST_F(PageLayoutTest, LineNumbersCountPlacedLines)
{
    MakeDocument();
    AddLines(3);
    AddLines(2).Attrs().NoLineNumbers = 1;
    AddLines(4);
    AddLines(1);
    BreakSection(2, sbNewPage);
    SetPageLines(5);
    for (TSection *section : doc->Sections()) {
        section->PageSetup.LineNumberStep = 1;
        section->PageSetup.LineNumberStart = 5;
        section->PageSetup.LineNumberRestart = lrEachSection;
    }
    PaginateAll(*doc);
    auto number = [this](int32_t par, int32_t line) {
        return doc->ParagraphAt(par)->Lines()[size_t(line)]->LineNumber;
    };
    EXPECT_EQ(number(0, 0), 5);
    EXPECT_EQ(number(0, 2), 7);
    EXPECT_EQ(number(1, 0), 0);
    EXPECT_EQ(number(2, 0), 8);
    EXPECT_EQ(PageOfLine(2, 3), 1);
    EXPECT_EQ(number(2, 3), 11);
    EXPECT_EQ(number(3, 0), 5);
}

// Three lines, then two on the next page, then a new section on the same page: where
// each restart mode starts counting again.
TEST_F(PageLayoutTest, LineNumberRestartModes)
{
    struct Case
    {
        int32_t restart;
        int32_t nextPage;   // the first line of page 1
        int32_t newSection; // the first line of the continuous section after it
    } cases[] = {
        {lrEachPage, 1, 3},
        {lrEachSection, 4, 1},
        {lrContinuous, 4, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.restart);
        MakeDocument();
        AddLines(5);
        AddLines(1);
        BreakSection(0, sbContinuous);
        SetPageLines(3);
        for (TSection *section : doc->Sections()) {
            section->PageSetup.LineNumberStep = 1;
            section->PageSetup.LineNumberRestart = c.restart;
        }
        PaginateAll(*doc);
        auto number = [this](int32_t par, int32_t line) {
            return doc->ParagraphAt(par)->Lines()[size_t(line)]->LineNumber;
        };
        EXPECT_EQ(number(0, 0), 1);
        ASSERT_EQ(PageOfLine(0, 3), 1);
        EXPECT_EQ(number(0, 3), c.nextPage);
        ASSERT_EQ(PageOfLine(1, 0), 1);
        EXPECT_EQ(number(1, 0), c.newSection);
    }
}
