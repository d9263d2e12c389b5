/*
 * Shows the page settings common to the selection and applies the confirmed ones to the chosen
 * part of the document.
 */
#include "app/PageSettingsCommand.h"

#include "app/TCommandManager.h"
#include "dialogs/TPageFormatForm.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "editing/PageFormatApplication.h"

namespace {

// Starts from the page setup at the caret and unsets each value that differs in a selected
// section. If two selected sections disagree on one setting, that setting is left unset and the
// shared ones remain. With an empty selection the caret's setup is used as it is.
TPageSetup SelectionPageSetup(TDoc &doc)
{
    TPageSetup merged;
    doc.GetCaretPageSetup(merged);
    if (!IsFragmentEmpty(&doc.Selection()))
        for (const TSection *section : doc.SectionsOfSelection(doc.Selection()))
            UnsetDifferingValues(merged, section->PageSetup);
    return merged;
}

} // namespace

bool PageSettingsCommandCarried(TCommandId id)
{
    return id == kCmdPageSettings;
}

bool ExecutePageSettingsCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (!doc || !PageSettingsCommandCarried(id))
        return false;
    TPageFormatChange change;
    change.What = pfPageSetup;
    change.PageSetup = SelectionPageSetup(*doc);
    // The dialog starts with the whole document as its scope and may change it, so ApplyTo is
    // filled in only after the dialog closes.
    int32_t scope = atWholeDocument;
    if (ShowPageSettingsDialog(*doc, change.PageSetup, scope)) {
        change.ApplyTo = static_cast<TApplyTo>(scope);
        ApplyPageFormat(*doc, change);
    }
    return true;
}
