/*
 * Settles a text drop before the document changes: the flags for the paste, the final position and
 * whether the drop may go ahead. The functions take the dragged text from doc.Selection(), so the
 * selection must still be the source. The verdict reads the drop point from doc.Caret, so the
 * caret has to be there first.
 */
#include "docwindow/dragdrop/TextDrop.h"

#include "document/EditOptions.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldKind.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordUnits.h"
#include "editing/paste/CharacterPaste.h"
#include "editing/paste/PasteFragment.h"
#include "editing/text/TextDeletion.h"

#include <algorithm>
#include <vector>

namespace {

bool IsNoteStory(TStoryPart story)
{
    return story == spFootnotes || story == spEndnotes;
}

bool RangeHasBreaks(const TDoc &doc, const TTextRange &range)
{
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        ScopedPlainText text(par);
        // Only the first and last paragraphs are cut by the range's offsets; those between are
        // scanned whole. The end offset is exclusive, so a break at range.End itself does not
        // count.
        const int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
        const int32_t to = p == range.End.Par ? range.End.Offset : par.Length();
        for (int32_t k = from; k < to; ++k) {
            const char16_t ch = text.Text()[k];
            if (ch == kSectionBreakChar || ch == scColumnBreak || ch == scPageBreak)
                return true;
        }
    }
    return false;
}

} // namespace

int32_t TextDropFlags(const TDoc &doc, uint32_t editFlags, bool move)
{
    int32_t flags = int32_t(kFragmentPasteAllFormatting) | int32_t(dfLastMarkWithWholePars);
    const TCompoundFragment &selection = doc.Selection();
    if (editFlags & kEditFlagSmartCutPaste) {
        // Several ranges get their flag without a whole-word test here; a single range has to pass
        // one. An empty selection sets neither flag.
        if (selection.Count() > 1)
            flags |= dfAdjustSpacesAtWords;
        else if (selection.Count() == 1 && IsWholeWordRange(doc, *selection.GetRange(0)))
            flags |= dfAdjustSpaces;
    }
    if (move)
        flags |= kFragmentMove;
    return flags;
}

TTextPos DropPositionAtWordEdge(TDoc &doc, uint32_t editFlags, const TTextPos &pos)
{
    if (!(editFlags & kEditFlagSelectWholeWords) || IsFragmentEmpty(&doc.Selection()) ||
        !AreWholeWordRanges(doc, doc.Selection()))
        return pos;
    const TTextRun word = WordUnits(doc, nullptr).GetWordAt(pos);
    // A position on either edge of the word, or a word found in another paragraph, leaves the drop
    // where it was.
    if (word.Par != pos.Par || pos.Offset <= word.Offset || pos.Offset >= word.Offset + word.Length)
        return pos;
    TTextPos edge = pos;
    // A word's run may take in the paragraph mark; the drop stays before it.
    const int32_t end = std::min(word.Offset + word.Length, doc.ParagraphAt(pos.Par)->Length() - 1);
    // With a word from 10 to 16, offset 12 is 2 from the start and 4 from the end and goes to 10;
    // offset 13 is 3 from both and goes to 16.
    edge.Offset = pos.Offset - word.Offset < end - pos.Offset ? word.Offset : end;
    return edge;
}

bool SelectionHasBreaksOrNotes(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i)
        if (RangeHasBreaks(doc, *selection.GetRange(i)))
            return true;
    std::vector<ObjectHandle> notes;
    CollectFieldsOfRanges(doc, &selection, {}, fkNoteReference, kAnyFieldType, notes);
    return !notes.empty();
}

TextDropVerdict JudgeTextDrop(TDoc &doc, bool move)
{
    const TCompoundFragment &selection = doc.Selection();
    // With several ranges this test is skipped and a drop onto one of them goes on to the checks
    // below. For one range from 5 to 9 and the caret at 9, a move deselects while a copy goes on.
    if (selection.Count() == 1) {
        const TTextRange &range = *selection.GetRange(0);
        if (move ? IsPosInRangeClosed(doc.Caret, range)
                 : ComparePos(range.Start, doc.Caret) < 0 && ComparePos(doc.Caret, range.End) < 0)
            return TextDropVerdict::Deselect;
    }
    // Tested before the rule for notes, so this verdict wins when both refusals apply.
    if (SelectionTouchesNoteEnd(doc))
        return TextDropVerdict::NoteEndRefused;
    if (IsNoteStory(doc.StoryOfPar(doc.Caret.Par)) && SelectionHasBreaksOrNotes(doc))
        return TextDropVerdict::NotesRefused;
    return TextDropVerdict::Drop;
}
