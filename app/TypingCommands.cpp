/*
 * Runs five edit commands by turning them into type and delete operations for the dispatcher. A
 * deletion takes the selection if there is one, otherwise a one-character range worked out from
 * the caret, whose undo entry is then flagged for grouping.
 */
#include "app/TypingCommands.h"

#include "document/OperationDispatcher.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TOperation.h"
#include "document/TPar.h"
#include "foundation/TMemory.h"

namespace {

constexpr TCommandId kInsertParEnd = 3000;
constexpr TCommandId kInsertLineBreak = 3001;
constexpr TCommandId kInsertTab = 3003;
constexpr TCommandId kDelete = 3200;
constexpr TCommandId kBackspace = 3220;

constexpr int32_t kDeleteForwards = 0x0100;
constexpr int32_t kDeleteOneBackwards = 0x0800;

// Typed through the typing operation: it replaces a selection and keeps the typing format.
void TypeCharacter(TDoc &doc, char16_t ch)
{
    TMemory text;
    text.AppendWord(ch);
    int32_t flags = 0;
    PerformWith2Args(doc, ocTypeText, &text, &flags);
}

// The undo history groups one-character deletions like typed characters: a run of them
// inside a word, or a space before it, undoes as one step.
uint8_t DeletedCharUndoFlags(char16_t ch)
{
    if (ch == u' ' || ch == scLineBreak)
        return ofTypedSpace | ofTypingKind;
    // Codes below the space get the kind alone: a tab (9) is under 32, while "a" (97) also counts
    // as a typed character.
    return ch > u' ' ? ofTypedChar | ofTypingKind : ofTypingKind;
}

void DeleteRange(TDoc &doc, TTextPos start, TTextPos end, int32_t flags)
{
    PerformWith4Args(doc, ocDeleteText, nullptr, &start, &end, &flags);
}

void DeleteOneChar(TDoc &doc, TTextPos start, TTextPos end, int32_t flags)
{
    // The character has to be read before the deletion removes it.
    const char16_t ch = doc.ParagraphAt(start.Par)->CharAt(start.Offset);
    const TOperation *before = doc.History().UndoEntry();
    DeleteRange(doc, start, end, flags);
    TOperation *recorded = doc.History().UndoEntry();
    // If the deletion recorded nothing, the newest entry is still the earlier one and must not be
    // flagged.
    if (recorded != nullptr && recorded != before)
        recorded->Flags |= DeletedCharUndoFlags(ch);
}

void DeleteSelection(TDoc &doc, int32_t flags)
{
    TTextPos none;
    PerformWith4Args(doc, ocDeleteText, &doc.Selection(), &none, &none, &flags);
}

void DeleteForward(TDoc &doc)
{
    if (!IsFragmentEmpty(&doc.Selection())) {
        DeleteSelection(doc, kDeleteForwards);
        return;
    }
    // With the caret at offset 4 the range is 4 to 5.
    const TTextPos start = doc.Caret;
    TTextPos end = start;
    ++end.Offset;
    DeleteOneChar(doc, start, end, kDeleteForwards);
}

void DeleteBackward(TDoc &doc)
{
    if (!IsFragmentEmpty(&doc.Selection())) {
        DeleteSelection(doc, 0);
        return;
    }
    TTextPos end = doc.Caret;
    TTextPos start = end;
    if (end.Offset > 0) {
        --start.Offset;
        DeleteOneChar(doc, start, end, kDeleteOneBackwards);
        return;
    }
    // At a paragraph start the previous paragraph's mark goes: the two join.
    if (end.Par == doc.StoryFirstPar(doc.StoryOfPar(end.Par)))
        return;
    // The mark is the last character of its paragraph: with a length of 6 it is at offset 5, and
    // the range runs from there to the caret at offset 0.
    start.Par = end.Par - 1;
    start.Offset = doc.ParagraphAt(start.Par)->Length() - 1;
    DeleteOneChar(doc, start, end, kDeleteOneBackwards);
}

} // namespace

// True means the id was recognised, not that the text changed: Backspace at the start of a story
// does nothing and still returns true.
bool ExecuteTypingCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kInsertParEnd:
        TypeCharacter(doc, u'\r');
        return true;
    case kInsertLineBreak:
        TypeCharacter(doc, u'\v');
        return true;
    case kInsertTab:
        TypeCharacter(doc, u'\t');
        return true;
    case kDelete:
        DeleteForward(doc);
        return true;
    case kBackspace:
        DeleteBackward(doc);
        return true;
    default:
        return false;
    }
}
