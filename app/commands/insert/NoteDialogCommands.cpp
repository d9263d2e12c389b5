/*
 * Runs the footnote and endnote dialog for both of its commands. The dialog data is filled from
 * the caret's section and the document, edited in place, applied as a page format change and, on
 * Insert, used for a new note.
 */
#include "app/commands/insert/NoteDialogCommands.h"

#include "dialogs/page/TFootnoteForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "editing/notes/NoteOperations.h"
#include "editing/sections/PageFormatApplication.h"
#include "files/DialogMemory.h"

namespace {

TFootnoteDialogData DialogDataOf(TDoc &doc)
{
    TFootnoteDialogData data;
    const TSection *section = doc.SectionOfPar(doc.Caret.Par);
    // Numbering settings come from the section, but the reference formats belong to the whole
    // document.
    data.Notes = {section->Footnotes, section->Endnotes, doc.FootnoteReferenceFormat,
                  doc.EndnoteReferenceFormat};
    // The kind last inserted through the dialog is offered first.
    data.Kind = RememberedDialogs().NoteKind.value_or(kFootnoteKind);
    return data;
}

void ApplyNoteSettings(TDoc &doc, const TFootnoteDialogData &data)
{
    TPageFormatChange change;
    // What limits the change to the note settings, so the section's other page formatting is left
    // out of it.
    change.ApplyTo = static_cast<TApplyTo>(data.Scope);
    change.What = pfNoteSettings;
    change.Notes = data.Notes;
    ApplyPageFormat(doc, change);
}

} // namespace

bool NoteDialogCommandCarried(TCommandId id)
{
    return id == kCmdFootnoteEndnote || id == kCmdNoteOptions;
}

bool ExecuteNoteDialogCommand(TDoc &doc, TCommandId id)
{
    if (!NoteDialogCommandCarried(id))
        return false;
    TFootnoteDialogData data = DialogDataOf(doc);
    const TFootnoteDialogResult result = ShowFootnotesDialog(doc, data, id == kCmdNoteOptions);
    if (result == fdCancel)
        return true;
    // Settings are applied before the insertion, so the new note already falls under them. A
    // result other than Insert or Cancel stops after this step.
    ApplyNoteSettings(doc, data);
    if (result == fdInsert) {
        TInsertNote_Options options;
        options.Story = data.Kind;
        options.CustomMark = data.CustomMark;
        Perform(doc, TInsertNoteRequest{options});
        // Remembered only after an insertion; changing settings alone does not alter the kind
        // offered next time.
        RememberedDialogs().NoteKind = data.Kind;
    }
    return true;
}
