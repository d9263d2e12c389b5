#include "app/commands/edit/CharacterCommands.h"

#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "editing/paste/Paste.h"
#include "editing/paste/TPasteData.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/Typing.h"
#include "foundation/EventSounds.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/ProgramEvents.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOperations.h"

#include <iterator>

namespace {

constexpr char16_t kParMark = 0x000D;
// The typing operation's form of a section break: the 32-bit value 12, then the kind byte.

// By id from kCmdInsertParagraphEndMark on. The right German quote is the same code as the
// left double quote.
constexpr char16_t kCharacters[] = {0x000D, 0x000B, 0x000C, 0x0009, 0x00A9, 0x00AE, 0x2122,
                                    0x00A0, 0x2011, 0x00AD, 0x2026, 0x2014, 0x2013, 0x0027,
                                    0x2018, 0x2019, 0x201C, 0x201D, 0x00AB, 0x00BB, 0x201E,
                                    0x201C, 0x000F, 0x00A7, 0x00B6, 0x2003, 0x2002, 0x2005};
static_assert(std::size(kCharacters) == kCmdInsert1_4EmSpace - kCmdInsertParagraphEndMark + 1);

bool IsBreak(TCommandId id)
{
    return id == kCmdInsertParagraphEndMark || id == kCmdInsertLineBreak ||
           id == kCmdInsertPageBreak || id == kCmdInsertColumnBreak;
}

// Typed through the typing operation: it replaces a selection and keeps the typing format.
void TypeText(TDoc &doc, TMemory &text)
{
    Perform(doc, TTypeTextRequest{&text});
}

bool IsLastParOfStory(const TDoc &doc, int32_t par)
{
    return par == doc.StoryLastPar(doc.StoryOfPar(par));
}

// A break typed over a selection that ends with the mark of the paragraph just above a
// table keeps that mark, so the table does not join the text before it.
void KeepMarkBeforeTable(TDoc &doc)
{
    TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection))
        return;
    TTextPos &end = selection.Active()->End;
    const TPar &par = *doc.ParagraphAt(end.Par);
    if (end.Offset != par.Length() || IsParInTable(doc, end.Par) ||
        IsLastParOfStory(doc, end.Par) || !IsParInTable(doc, end.Par + 1))
        return;
    --end.Offset;
    NormalizeRanges(doc, selection);
    DocSelection(doc).UpdateSelectionState();
}

// Breaks go to one place: a multiple selection gives way to its first range.
void KeepFirstRangeOnly(TDoc &doc)
{
    TCompoundFragment &selection = doc.Selection();
    if (selection.Count() <= 1)
        return;
    selection.SetCount(1);
    DocSelection(doc).UpdateSelectionState();
}

bool InsertionAtParStart(const TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection))
        return doc.Caret.Offset == 0;
    return selection.GetRange(0)->Start.Offset == 0;
}

// A page break stands alone in its paragraph; a column break starts its paragraph.
void TypeBreak(TDoc &doc, TCommandId id)
{
    KeepMarkBeforeTable(doc);
    KeepFirstRangeOnly(doc);
    TMemory text;
    const bool pageOrColumn = id == kCmdInsertPageBreak || id == kCmdInsertColumnBreak;
    if (pageOrColumn && !InsertionAtParStart(doc))
        text.AppendWord(kParMark);
    text.AppendWord(kCharacters[id - kCmdInsertParagraphEndMark]);
    if (id == kCmdInsertPageBreak)
        text.AppendWord(kParMark);
    TypeText(doc, text);
}

// Enter with the caret at the very start of a table opens a paragraph above it.
bool AtTableStart(const TDoc &doc)
{
    if (HasSelection(doc) || !IsSelectionInOneTable(doc))
        return false;
    TTextRange table;
    GetTableRange(doc, doc.Caret.Par, table);
    return doc.Caret.Par == table.Start.Par && doc.Caret.Offset == 0;
}

// A page or column break in a table splits the table first and goes between its parts;
// the split and the break undo as one step.
void TypeBreakInTable(TDoc &doc, TCommandId id)
{
    GetCommandManager().Execute(kCmdSplitTable);
    const TOperation *split = doc.History().UndoEntry();
    TypeBreak(doc, id);
    TOperation *typed = doc.History().UndoEntry();
    if (split && typed && typed != split) {
        typed->Name = split->Name;
        typed->Flags |= ofChained;
    }
}

void TypeSectionBreak(TDoc &doc, uint8_t kind)
{
    KeepMarkBeforeTable(doc);
    TMemory text;
    AppendSectionBreak(text, kind);
    TypeText(doc, text);
}

// A character of the symbol menu goes in through the paste operation, in the format at
// the caret.
void TypeCharacter(TDoc &doc, char16_t ch)
{
    TPasteData data;
    data.Source = psCharacter;
    data.Char = ch;
    Perform(doc, TPasteRequest{data});
}

// AutoCorrect after an inserted character, as after a typed one: breaks are corrected
// before them, other characters before the caret after them.
void AutoCorrectInserted(TDoc &doc, TCommandId id, bool oneRange, TTextPos start)
{
    if ((GetOptionsHolder().Autocorrect.Flags & acfAsYouType) == 0 || !oneRange)
        return;
    char16_t ch = kCharacters[id - kCmdInsertParagraphEndMark];
    TTextPos at = IsBreak(id) ? start : doc.Caret;
    Perform(doc, TAutoCorrectAfterTypingRequest{ch, at});
}

// Breaks sound as typing does: only while typing sounds are on.
void PlayBreakSound()
{
    if (EventSoundSlot().Get().TypingSoundsEnabled())
        FireProgramEvent(evTypeBreak);
}

} // namespace

bool ExecuteCharacterCommand(TDoc &doc, TCommandId id)
{
    if (id >= kCmdInsertSectionBreakContinuous && id <= kCmdInsertSectionBreakOddPage) {
        TypeSectionBreak(doc, static_cast<uint8_t>(id - kCmdInsertSectionBreakContinuous));
        PlayBreakSound();
        return true;
    }
    if (id < kCmdInsertParagraphEndMark || id > kCmdInsert1_4EmSpace)
        return false;
    const bool oneRange = doc.Selection().Count() <= 1;
    const TTextPos start = SelectionStartOrCaret(doc);
    const TOperation *before = doc.History().UndoEntry();
    if (id == kCmdInsertParagraphEndMark && AtTableStart(doc))
        GetCommandManager().Execute(kCmdSplitTable);
    else if ((id == kCmdInsertPageBreak || id == kCmdInsertColumnBreak) &&
             IsSelectionInOneTable(doc))
        TypeBreakInTable(doc, id);
    else if (IsBreak(id))
        TypeBreak(doc, id);
    else
        TypeCharacter(doc, kCharacters[id - kCmdInsertParagraphEndMark]);
    if (IsBreak(id))
        PlayBreakSound();
    if (doc.History().UndoEntry() != before)
        AutoCorrectInserted(doc, id, oneRange, start);
    return true;
}
