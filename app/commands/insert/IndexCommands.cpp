/*
 * Runs the index commands of the insert band: marking entries, building or editing an index,
 * marking from a concordance file and choosing the entry order. Control enters through
 * ExecuteIndexCommand, whose helpers collect a field code from the text, a dialog or a file and
 * hand it to the document as one request. Field positions are refreshed before fields are looked
 * up or counted, since the lookups compare text positions. The sort order and the code for new
 * indexes live in the program-wide options, so they are shared by the open documents.
 */
#include "app/commands/insert/IndexCommands.h"

#include "app/commands/insert/IndexAutoMark.h"
#include "app/commands/insert/IndexPageCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "dialogs/insert/IndexCodeBuilder.h"
#include "dialogs/insert/TIndexForms.h"
#include "document/InterfaceUpdates.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/words/WordUnits.h"
#include "editing/CaretPlacement.h"
#include "editing/fields/BookmarkOperations.h"
#include "files/DocumentLoader.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <string>
#include <vector>

namespace {

constexpr uint8_t kNoIndexEntries = 92;

// The selected text when the first range lies in one paragraph, else nothing; without a
// selection the word at the caret.
WideString EntryTextAtSelection(TDoc &doc)
{
    // An empty range falls through to the word at the caret, but a range that crosses paragraphs
    // gives an empty text, so the dialog then starts without one. Blanks at both ends are trimmed
    // in either case.
    WordUnits words(doc, nullptr);
    const TTextRange *first = doc.Selection().Count() > 0 ? doc.Selection().GetRange(0) : nullptr;
    if (first && !IsRangeEmpty(*first))
        return first->Start.Par == first->End.Par ? TrimBlanks(words.GetText(*first, rtPlain))
                                                  : WideString();
    return TrimBlanks(words.GetRangeText(words.GetWordAt(doc.Caret), rtPlain));
}

// Refreshes the positions and builds the entry list before reading its size. The marking commands
// subtract two of these counts, so both must be taken the same way, one on each side of the
// operation.
size_t IndexEntryCount(TDoc &doc)
{
    UpdateFieldPositions(doc);
    BuildIndexEntryList(doc);
    return doc.FieldRegistry().IndexEntries().size();
}

void ReportEntriesAdded(size_t added)
{
    ShowInfoMessage("New entries added: " + std::to_string(added));
}

void NewIndexEntry(TDoc &doc)
{
    const WideString text = EntryTextAtSelection(doc);
    // The text is escaped because it sits between quotes in the code: with the word apple
    // selected, the dialog starts from XE "apple".
    WideString code = u"XE \"" + EscapeFieldArg(text) + u"\"";
    // The dialog may change the code, while the text stays as it was selected.
    const int32_t result = ShowMarkIndexEntryDialog(doc, code, 0);
    if (result == kMarkIndexEntry) {
        Perform(doc, TMarkIndexEntryRequest{code});
    } else if (result == kMarkAllIndexEntries) {
        // The request pairs the selected text with the code as the dialog left it. The count
        // before must be taken first, because the report shows only the difference: 4 entries
        // before and 9 after are reported as 5.
        const size_t before = IndexEntryCount(doc);
        Perform(doc, TMarkAllIndexEntriesRequest{{text}, {code}});
        ReportEntriesAdded(IndexEntryCount(doc) - before);
    }
}

// The last index of the document; kNoHandle when it has none.
ObjectHandle LastIndexField(TDoc &doc, TTextRange &range)
{
    ObjectHandle last = kNoHandle;
    TTextRange lastRange{};
    // Handles start at 1 and their order says nothing about the place in the text, so every one is
    // tried and the start positions are compared. Handles without a field, fields of other types
    // and those without a range are passed over.
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        TTextRange found;
        if (field && field->Kind == fkCode && field->Type == ftIndex &&
            GetFieldRange(doc, h, found) &&
            (last == kNoHandle || ComparePos(found.Start, lastRange.Start) > 0)) {
            last = h;
            lastRange = found;
        }
    }
    // With no index found, the caller's range becomes the zeroed one, so the returned handle must
    // be checked before the range is used.
    range = lastRange;
    return last;
}

// Outside an index, a document that has one is asked whether to modify it: Yes selects it,
// No goes on with a new one, Cancel ends the command.
bool ChooseIndexToEdit(TDoc &doc, ObjectHandle &index)
{
    TTextRange range;
    const ObjectHandle existing = LastIndexField(doc, range);
    if (existing == kNoHandle)
        return true;
    // The caret and the first range are copied by value, because placing the caret on the index
    // replaces both. Without a selection the copy is an empty range at the caret.
    const TTextPos caret = doc.Caret;
    const TTextRange selection =
        doc.Selection().Count() > 0 ? *doc.Selection().GetRange(0) : TTextRange{caret, caret};
    // The index is selected before the question is shown, since the message speaks of the selected
    // index.
    PlaceCaret(doc, range.Start, &range);
    const int32_t answer =
        ShowMessageBox("This document already contains an index.\n\nClick \"Yes\" to modify the "
                       "selected index.\n\nClick \"No\" to create a new index.",
                       mtConfirmation, mbSetYesNoCancel);
    if (answer == mrYes) {
        index = existing;
        return true;
    }
    // No and Cancel both put the caret and the selection back; they differ only in the result.
    // After No the handle stays kNoHandle, which the caller reads as a new index.
    PlaceCaret(doc, caret, IsRangeEmpty(selection) ? nullptr : &selection);
    return answer == mrNo;
}

// The index at the caret is edited; otherwise a new one starts from the kept code.
void IndexWithDialog(TDoc &doc)
{
    // The search below compares the caret with field positions, so these must be current first.
    UpdateFieldPositions(doc);
    TTextRange range;
    ObjectHandle index = FindField(doc, doc.Caret, &range, fkCode, ftIndex, nullptr);
    if (index == kNoHandle && !ChooseIndexToEdit(doc, index))
        return;
    // Held by reference, so that the assignment after the dialog reaches the stored options and
    // not a copy.
    TGeneralOptions &general = GetOptionsHolder().General;
    // An existing index offers its own code, a new one the code kept from the last new index. The
    // bare keyword stands in when that is empty, as before the first use.
    WideString code = index != kNoHandle ? doc.Field(index)->CodeText : general.INDEX_Instr;
    if (code.empty())
        code = u"INDEX";
    // Columns belong to a section: an index inside a table cell takes none.
    const bool columnsAllowed = !IsParInTable(doc, doc.Caret.Par);
    WideString kept;
    if (!ShowIndexDialog(doc, code, columnsAllowed, &kept))
        return;
    // Only a new index changes the kept code; editing an existing one leaves the starting point
    // for later indexes alone.
    if (index == kNoHandle)
        general.INDEX_Instr = kept;
    Perform(doc, TBuildIndexRequest{code});
}

// The entries come from a concordance file: the open document of that file, else the file
// loaded without a window for the command.
void IndexAutoMark(TDoc &doc)
{
    TOpenDialogChoice choice;
    if (!GetDocumentFileDialogs().ChooseFilesToOpen(ExtractFilePath(doc.Path()), choice) ||
        choice.Files.empty())
        return;
    const WideString &file = choice.Files.front();
    // Owns a document loaded just for this command and frees it on every return. The plain pointer
    // below only borrows, either from here or from the open document.
    std::unique_ptr<TDoc> loaded;
    TDoc *concordance = FindOpenDocument(file, true);
    if (concordance == nullptr) {
        loaded = LoadFileWithoutWindow(file);
        if (!loaded)
            return;
        concordance = loaded.get();
    }
    // The entries are gathered completely before the target document is touched, so a file without
    // a suitable table changes nothing.
    AutoMarkEntries entries;
    if (!CollectAutoMarkEntries(*concordance, entries)) {
        ShowInfoMessageFmtW("The \"%s\" document doesn't contain a two-column table.",
                            ExtractFileName(file));
        return;
    }
    const size_t before = IndexEntryCount(doc);
    Perform(doc, TMarkAllIndexEntriesRequest{entries.Texts, entries.Codes});
    ReportEntriesAdded(IndexEntryCount(doc) - before);
}

void SortIndexEntries(bool alphabetically)
{
    // The flags word holds other options too, so only this one bit is set or cleared: 0x40001
    // becomes 0x1 when sorting by location.
    int32_t &flags = GetOptionsHolder().General.Flags;
    flags = alphabetically ? flags | kSortIndexEntriesAlphabetically
                           : flags & ~kSortIndexEntriesAlphabetically;
    // Every document orders its entry list again when it is next asked for it.
    for (TDoc *open : OpenDocumentList())
        open->SetStateFlag(sfIndexEntriesValid, false);
    GetInterfaceUpdates().RequestUIUpdate();
}

} // namespace

bool IndexEntriesSortedAlphabetically()
{
    return (GetOptionsHolder().General.Flags & kSortIndexEntriesAlphabetically) != 0;
}

bool IndexCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdIndex5295, kCmdNewIndexEntry, kCmdNewIndexEntryAlias, kCmdIndexAutoMark,
                        kCmdSortIndexEntriesAlphabetically, kCmdSortIndexEntriesByLocation});
}

bool IsIndexCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // The sort commands need at least one entry; the count builds the list if needed. The other
    // commands depend on where the caret or selection is, and only the index itself is also
    // refused in notes.
    if (id == kCmdSortIndexEntriesAlphabetically || id == kCmdSortIndexEntriesByLocation)
        return IndexEntryCount(*c.doc) > 0 || c.Disable(kNoIndexEntries);
    return c.NoRowEnds() && c.NoHeaderFooter() && c.NoShapes() &&
           (id != kCmdIndex5295 || c.NoNotes());
}

int IndexCommandState(TCommandId id)
{
    if (id != kCmdSortIndexEntriesAlphabetically && id != kCmdSortIndexEntriesByLocation)
        return -1;
    // Compares the option with the order the id stands for: with alphabetical sorting on, the
    // by-location id gives true == false, hence 0.
    return IndexEntriesSortedAlphabetically() == (id == kCmdSortIndexEntriesAlphabetically) ? 1 : 0;
}

// Two ids start the same new-entry command. True means that the id belongs here, even when the
// user cancelled or nothing changed.
bool ExecuteIndexCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdIndex5295)
        IndexWithDialog(doc);
    else if (id == kCmdNewIndexEntry || id == kCmdNewIndexEntryAlias)
        NewIndexEntry(doc);
    else if (id == kCmdIndexAutoMark)
        IndexAutoMark(doc);
    else if (id == kCmdSortIndexEntriesAlphabetically || id == kCmdSortIndexEntriesByLocation)
        SortIndexEntries(id == kCmdSortIndexEntriesAlphabetically);
    else
        return false;
    return true;
}
