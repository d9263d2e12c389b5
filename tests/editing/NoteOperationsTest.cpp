/*
 * Inserts, converts and numbers footnotes and endnotes, checking both the reference in the main
 * text and the note's paragraph in its own story. Notes are found by walking the document's
 * fields, since a note is a field whose range lies in one of the note stories. A test takes a
 * State snapshot, performs one operation and passes the snapshot to ExpectUndoRedo, which records
 * the result itself and so has to run before anything else changes the document. Fonts are set up
 * once for the suite and released after it, because later suites expect none.
 */
#include "MeasuringFonts.h"
#include "TextOpsFixture.h"

#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/notes/NoteNumberText.h"
#include "document/styles/TStyle.h"
#include "editing/notes/NoteNumbering.h"
#include "editing/notes/NoteOperations.h"
#include "foundation/fonts/TFontManager.h"

namespace {

const std::string kNumber = "\x10"; // the automatic note number's place

class NoteOperationsTest : public TextOpsTest
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFonts(); }
    static void TearDownTestSuite() { ReleaseMeasuringFonts(); }

    NoteOperationsTest() { RegisterNoteOperations(); }

    // An empty mark asks for an automatic number. The font matters for marks taken from a symbol
    // font.
    void Insert(const std::u16string &mark = {}, const std::u16string &font = {},
                uint8_t story = spFootnotes)
    {
        TInsertNote_Options options{mark, font, story};
        Perform(*doc, TInsertNoteRequest{options});
    }
    void Convert(std::vector<ObjectHandle> notes) { Perform(*doc, TConvertNotesRequest{notes}); }
    // The note texts of a story, first to last.
    std::vector<ObjectHandle> Notes(TStoryPart story)
    {
        // The ranges read below depend on the stored field positions, so these are refreshed
        // before any field is looked at.
        UpdateFieldPositions(*doc);
        std::vector<ObjectHandle> notes;
        // Handles start at 1 and the count itself is a valid one. A handle may have no field,
        // hence the null check.
        for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h) {
            const TField *field = doc->Field(h);
            TTextRange range;
            if (field && field->Kind == fkNote && GetFieldRange(*doc, h, range) &&
                doc->StoryOfPar(range.Start.Par) == story)
                notes.push_back(h);
        }
        // Handle order need not be text order, so the notes are sorted by where they start. Each
        // handle here already gave a range in the loop above, so the results are not checked
        // again.
        std::sort(notes.begin(), notes.end(), [&](ObjectHandle a, ObjectHandle b) {
            TTextRange ra, rb;
            GetFieldRange(*doc, a, ra);
            GetFieldRange(*doc, b, rb);
            return ComparePos(ra.Start, rb.Start) < 0;
        });
        return notes;
    }
    // Every paragraph's buffer with the story counts: what undo must restore exactly.
    std::vector<std::string> State() const
    {
        std::vector<std::string> state = Texts();
        for (TStoryPart story : {spMain, spFootnotes, spEndnotes})
            state.push_back(std::to_string(doc->StoryCount(story)));
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i)
            state.push_back(std::to_string(doc->ParagraphAt(i)->Attrs().Style));
        return state;
    }
    void ExpectUndoRedo(const std::vector<std::string> &before, const std::string &where)
    {
        // Taken on entry, so it must be the state right after the operation under test.
        const std::vector<std::string> after = State();
        Undo();
        EXPECT_EQ(State(), before) << where << ": undo";
        Redo();
        EXPECT_EQ(State(), after) << where << ": redo";
    }
};

TEST_F(NoteOperationsTest, InsertingANotePutsTheReferenceAndTheNoteParagraphInPlace)
{
    struct Case
    {
        const char *where;
        int32_t selStart, selEnd; // a selection when they differ, else the caret at selStart
        std::u16string mark;
        uint8_t story;
        std::string main; // plain main text afterwards
        std::string note; // plain note paragraph
        // The caret ends behind the mark and the space after it: 1 + 1 = 2 for an automatic
        // number, 3 + 1 = 4 for "***".
        int32_t caret;    // offset in the note paragraph
    };
    const Case cases[] = {
        {"automatic footnote at the caret", 2, 2, u"", spFootnotes, "ab" + kNumber + "cd",
         kNumber + " ", 2},
        {"a selection is replaced by the reference", 1, 3, u"", spFootnotes, "a" + kNumber + "d",
         kNumber + " ", 2},
        {"a custom mark of three characters", 4, 4, u"***", spFootnotes, "abcd***", "*** ", 4},
        {"an endnote goes to the endnote story", 0, 0, u"", spEndnotes, kNumber + "abcd",
         kNumber + " ", 2},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par("abcd{23=2}");
        if (c.selStart == c.selEnd)
            Caret(0, c.selStart);
        else
            Select(0, c.selStart, 0, c.selEnd);
        const std::vector<std::string> before = State();
        Insert(c.mark, u"", c.story);
        ASSERT_EQ(doc->StoryCount(static_cast<TStoryPart>(c.story)), 1) << c.where;
        // The new note is the only one in its story, so the story's first paragraph is the note.
        const int32_t notePar = doc->StoryFirstPar(static_cast<TStoryPart>(c.story));
        EXPECT_EQ(Plain()[0], c.main) << c.where;
        EXPECT_EQ(Plain()[size_t(notePar)], c.note) << c.where;
        EXPECT_EQ(doc->Caret.Par, notePar) << c.where;
        EXPECT_EQ(doc->Caret.Offset, c.caret) << c.where;
        const int32_t style = doc->ParagraphAt(notePar)->Attrs().Style;
        EXPECT_EQ(doc->Styles()[style].BuiltInId,
                  c.story == spFootnotes ? bsFootnoteText : bsEndnoteText)
            << c.where;
        ExpectUndoRedo(before, c.where);
    }
}

TEST_F(NoteOperationsTest,
       ASymbolFontMarkStandsInASymbolFieldInBothPlacesAndTheTextAfterKeepsItsFont)
{
    Par("ab{23=2}");
    Caret(0, 1);
    TCharAttrs before;
    // The font at the insertion point before the mark goes in, to be compared with the text behind
    // the mark afterwards.
    GetCharFormatAt(*doc, {0, 1, 0, 0}, before);
    Insert(u"x", u"Symbol");
    const ObjectHandle symbolFont = FontManager().GetFont(u"Symbol", 1);
    int32_t symbolFields = 0;
    for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h) {
        const TField *field = doc->Field(h);
        if (field && field->Kind == fkCode && field->Type == ftSymbol) {
            ++symbolFields;
            // The field gives the character as a decimal code: 'x' is 120.
            EXPECT_EQ(field->CodeText, u"SYMBOL 120 \\f \"Symbol\"");
        }
    }
    // One field stands at the reference in the main text and one at the start of the note.
    EXPECT_EQ(symbolFields, 2);
    for (int32_t par : {0, doc->StoryFirstPar(spFootnotes)}) {
        const std::string text = Texts()[size_t(par)];
        // The font change must come before the mark in the buffer, or the character would be shown
        // in the surrounding font.
        const size_t font = text.find("{0=" + std::to_string(symbolFont) + "}");
        EXPECT_NE(font, std::string::npos) << text;
        EXPECT_LT(font, text.find('x')) << text;
    }
    TCharAttrs after;
    GetCharFormatAt(*doc, {0, 3, 0, 0}, after);
    EXPECT_EQ(after[caFont], before[caFont]);
    EXPECT_EQ(Plain()[0], "axb");
}

TEST_F(NoteOperationsTest, ConvertingMovesTheNoteToTheOtherStoryInReferenceOrder)
{
    Par("abc{23=2}");
    // The endnote goes in first but at the end of the text, and the footnote afterwards at offset
    // 1. Order of creation and order of reference therefore differ, and the conversion has to
    // follow the reference.
    Caret(0, 3);
    Insert(u"", u"", spEndnotes); // the endnote is referenced last
    Caret(0, 1);
    Insert(u"", u"", spFootnotes);
    const std::vector<ObjectHandle> footnotes = Notes(spFootnotes);
    ASSERT_EQ(footnotes.size(), 1u);
    const ObjectHandle endnote = Notes(spEndnotes).front();
    const std::vector<std::string> before = State();

    Convert(footnotes);
    EXPECT_EQ(doc->StoryCount(spFootnotes), 0);
    // The converted note keeps its handle and comes first, since its reference at offset 1
    // precedes the endnote's.
    EXPECT_EQ(Notes(spEndnotes), (std::vector<ObjectHandle>{footnotes[0], endnote}));
    EXPECT_EQ(doc->Field(footnotes[0])->Type, kEndnoteClass);
    const int32_t first = doc->StoryFirstPar(spEndnotes);
    EXPECT_EQ(doc->Styles()[doc->ParagraphAt(first)->Attrs().Style].BuiltInId, bsEndnoteText);
    EXPECT_EQ(doc->Caret.Par, first);
    ExpectUndoRedo(before, "footnote to endnote");
    // Checked again because ExpectUndoRedo ends with a redo, which must set the note's class as
    // well as move its paragraph.
    EXPECT_EQ(doc->Field(footnotes[0])->Type, kEndnoteClass);
}

TEST_F(NoteOperationsTest, NumbersFollowTheNoteOrderAndTheSectionsSettings)
{
    struct Case
    {
        const char *where;
        TNumberFormat format;
        int32_t start;
        std::vector<std::u16string> marks; // custom marks; empty = automatic
        std::vector<std::u16string> shown;
    };
    const Case cases[] = {
        {"decimal from 1", nfDecimal, 1, {u"", u"", u""}, {u"1", u"2", u"3"}},
        {"a custom mark takes no number", nfDecimal, 1, {u"", u"*", u""}, {u"1", u"*", u"2"}},
        {"lower roman from 4", nfLowerRoman, 4, {u"", u""}, {u"iv", u"v"}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par("abc{23=2}");
        // The settings are written to the section before any note exists, so every number is
        // worked out with them.
        TSection &section = *doc->Sections().back();
        section.Footnotes.NumberFormat = c.format;
        section.Footnotes.StartNumber = c.start;
        // Notes go in from the last to the first, so an insertion never shifts an offset still to
        // be used: with three marks the offsets are 2, 1 and 0. The caret is set each time because
        // inserting moves it into the note.
        for (size_t i = c.marks.size(); i-- > 0;) {
            Caret(0, int32_t(i));
            Insert(c.marks[i]);
        }
        NumberNotes(*doc);
        const std::vector<ObjectHandle> notes = Notes(spFootnotes);
        ASSERT_EQ(notes.size(), c.shown.size()) << c.where;
        for (size_t i = 0; i < notes.size(); ++i) {
            // Each note here is a single paragraph, so note i is i paragraphs after the start of
            // the story.
            const TPar &notePar = *doc->ParagraphAt(doc->StoryFirstPar(spFootnotes) + int32_t(i));
            const std::u16string shown =
                c.marks[i].empty() ? NoteNumberTextAt(*doc, notePar, 0) : c.marks[i];
            // With a custom mark in the middle the third note shows 2, because the mark uses up no
            // number.
            EXPECT_EQ(shown, c.shown[i]) << c.where << " note " << i;
        }
    }
}

TEST_F(NoteOperationsTest, AFootnoteParagraphInDraftViewBelongsToTheLastSection)
{
    Par("ab{23=2}");
    Caret(0, 1);
    Insert();
    const int32_t notePar = doc->StoryFirstPar(spFootnotes);
    // The view is switched after the note is in place, so the lookup below is made for an existing
    // footnote paragraph in draft view.
    doc->SetViewMode(vmDraft);
    EXPECT_EQ(doc->SectionOfPar(notePar), doc->Sections().back());
}

} // namespace
