/*
 * Runs the commands that mark index entries and build or edit an index. Both paths work on field
 * code text: a dialog edits the code, and the dispatcher then applies it to the document as an
 * operation. Field positions are refreshed before fields are looked up or counted, because both
 * depend on the current registry. The code of the last newly made index is kept in the general
 * options as the start for the next one.
 */
#include "app/IndexCommands.h"

#include "app/EnabledRuleContext.h"
#include "dialogs/IndexCodeBuilder.h"
#include "dialogs/TIndexForms.h"
#include "document/DocumentFields.h"
#include "document/FieldCodes.h"
#include "document/FieldNames.h"
#include "document/OperationDispatcher.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TField.h"
#include "document/TFieldKind.h"
#include "document/TableQueries.h"
#include "document/WordUnits.h"
#include "editing/BookmarkOperations.h"
#include "foundation/MessageBox.h"
#include "foundation/TOptionsHolder.h"

#include <string>
#include <vector>

namespace {

// The selected text when the first range lies in one paragraph, else nothing; without a
// selection the word at the caret.
WideString EntryTextAtSelection(TDoc &doc)
{
    WordUnits words(doc, nullptr);
    const TTextRange *first = doc.Selection().Count() > 0 ? doc.Selection().GetRange(0) : nullptr;
    if (first && !IsRangeEmpty(*first))
        return first->Start.Par == first->End.Par ? TrimBlanks(words.GetText(*first, rtPlain))
                                                  : WideString();
    return TrimBlanks(words.GetRangeText(words.GetWordAt(doc.Caret), rtPlain));
}

// Rebuilds the entry list before reading its size, so the count matches the document as it is now.
size_t IndexEntryCount(TDoc &doc)
{
    UpdateFieldPositions(doc);
    BuildIndexEntryList(doc);
    return doc.FieldRegistry().IndexEntries().size();
}

void NewIndexEntry(TDoc &doc)
{
    const WideString text = EntryTextAtSelection(doc);
    // The selected text Paris becomes XE "Paris"; escaping keeps quotes inside the text from
    // ending the argument early.
    WideString code = u"XE \"" + EscapeFieldArg(text) + u"\"";
    const int32_t result = ShowMarkIndexEntryDialog(doc, code, 0);
    if (result == kMarkIndexEntry) {
        PerformWithArg(doc, ocMarkIndexEntry, &code);
    } else if (result == kMarkAllIndexEntries) {
        // The number of new entries is the difference of two counts: 12 before and 15 after
        // reports 3.
        const size_t before = IndexEntryCount(doc);
        std::vector<WideString> texts{text}, codes{code};
        PerformWith2Args(doc, ocMarkAllIndexEntries, &texts, &codes);
        const size_t added = IndexEntryCount(doc) - before;
        ShowInfoMessage("New entries added: " + std::to_string(added));
    }
}

// The index at the caret is edited; otherwise a new one starts from the kept code.
void IndexWithDialog(TDoc &doc)
{
    UpdateFieldPositions(doc);
    TTextRange range;
    const ObjectHandle index = FindField(doc, doc.Caret, &range, fkCode, ftIndex, nullptr);
    TGeneralOptions &general = GetOptionsHolder().General;
    WideString code = index != kNoHandle ? doc.Field(index)->CodeText : general.INDEX_Instr;
    if (code.empty())
        code = u"INDEX";
    // Columns belong to a section: an index inside a table cell takes none.
    const bool columnsAllowed = !IsParInTable(doc, doc.Caret.Par);
    WideString kept;
    if (!ShowIndexDialog(doc, code, columnsAllowed, &kept))
        return;
    // Only a new index updates the stored code. Editing an existing one must not change what the
    // next new index starts from.
    if (index == kNoHandle)
        general.INDEX_Instr = kept;
    PerformWithArg(doc, ocBuildIndex, &code);
}

} // namespace

bool IndexCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdIndex5295, kCmdNewIndexEntry, kCmdNewIndexEntryAlias});
}

bool ExecuteIndexCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdIndex5295)
        IndexWithDialog(doc);
    else if (id == kCmdNewIndexEntry || id == kCmdNewIndexEntryAlias)
        NewIndexEntry(doc);
    else
        return false;
    return true;
}
