/*
 * Checks that IsNoteEndPos is true just for the closing paragraph mark of a footnote, in a
 * document where TwoNotes writes the texts and the field codes by hand.
 */
#include "DocTestFixture.h"

#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/fields/TField.h"

#include <memory>
#include <string>

namespace {

class FieldEdgeQueriesTest : public DocTestFixture
{
protected:
    void AppendText(TPar &par, const std::u16string &text, bool withMark)
    {
        par.AppendText(text);
        if (withMark)
            par.AppendCode(icSpecialChar, scParMark);
    }

    // Main text "Text"; footnote "One" in paragraph 1; footnote "Two" / "Lines" over
    // paragraphs 2 and 3.
    TDoc &TwoNotes()
    {
        TDoc &doc = NewDoc();
        AppendText(*doc.ParagraphAt(0), u"Text", true);
        const ObjectHandle one = doc.AddField(std::make_unique<TField>(fkNote));
        const ObjectHandle two = doc.AddField(std::make_unique<TField>(fkNote));
        TPar &first = doc.AppendParagraph(spFootnotes, NewPar(doc));
        first.AppendCode(icFieldBegin, one);
        AppendText(first, u"One", true);
        first.AppendCode(icFieldEnd, one);
        TPar &second = doc.AppendParagraph(spFootnotes, NewPar(doc));
        second.AppendCode(icFieldBegin, two);
        AppendText(second, u"Two", true);
        TPar &third = doc.AppendParagraph(spFootnotes, NewPar(doc));
        AppendText(third, u"Lines", true);
        // The end code stands behind the mark of the second paragraph, so the mark after "Two"
        // lies inside the note and does not end it.
        third.AppendCode(icFieldEnd, two);
        // The codes went straight into the paragraphs, so the positions kept for the fields are
        // out of date until they are worked out again.
        doc.SetStateFlag(sfFieldPositionsStale, true);
        return doc;
    }
};

TEST_F(FieldEdgeQueriesTest, OnlyTheClosingMarkOfANoteIsItsEnd)
{
    struct Case
    {
        const char *where;
        TTextPos pos;
        bool noteEnd;
    };
    // Offsets count letters and marks but not field codes: "One" takes 0 to 2 in paragraph 1
    // although a begin code precedes it, which puts its mark at 3, and the mark after "Lines" is
    // at 5.
    const Case cases[] = {
        {"mark of the main text", {0, 4}, false},
        {"first letter of a note", {1, 0}, false},
        {"closing mark of a one-paragraph note", {1, 3}, true},
        {"mark inside a longer note", {2, 3}, false},
        {"last letter of a longer note", {3, 4}, false},
        {"closing mark of a longer note", {3, 5}, true},
    };
    TDoc &doc = TwoNotes();
    for (const Case &c : cases)
        EXPECT_EQ(IsNoteEndPos(doc, c.pos), c.noteEnd) << c.where;
}

} // namespace
