/*
 * Builds a page setup change and hands it to ApplyPageFormat, either from the settings dialog or
 * by flipping the orientation directly. Both ways start from the setup at the caret; the scope
 * comes from the dialog in the first case and from the document's available choices in the second.
 */
#include "app/commands/file/PageSettingsCommand.h"

#include "app/core/TCommandManager.h"
#include "dialogs/page/TPageFormatForm.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/sections/PageFormatApplication.h"

namespace {

TPageSetup SelectionPageSetup(TDoc &doc)
{
    TPageSetup merged;
    doc.GetCaretPageSetup(merged);
    // Without a selection the caret's setup is used whole. A selection over a portrait and a
    // landscape section leaves the orientation unset.
    if (!IsFragmentEmpty(&doc.Selection()))
        for (const TSection *section : doc.SectionsOfSelection(doc.Selection()))
            UnsetDifferingValues(merged, section->PageSetup);
    return merged;
}

// The opposite of the caret's orientation, for the whole document, the caret's section or
// the selected sections, whichever fits; sections widen to their page-setup groups.
void ChangeOrientation(TDoc &doc)
{
    constexpr uint32_t kWholeOrSections =
        1u << atWholeDocument | 1u << atThisSection | 1u << atSelectedSections;
    const int32_t choice = doc.FillApplyToChoices(nullptr, kWholeOrSections);
    TPageSetup caret;
    doc.GetCaretPageSetup(caret);
    TPageFormatChange change;
    change.What = pfPageSetup;
    // Cleared first, so that the orientation is the only value this change carries.
    ClearPageSetup(change.PageSetup);
    change.PageSetup.Orientation = caret.Orientation == poLandscape ? poPortrait : poLandscape;
    // A negative choice means none of the three scopes was offered, and the whole document is
    // taken.
    change.ApplyTo = choice < 0 ? atWholeDocument : static_cast<TApplyTo>(choice);
    TTextRange range{doc.Caret, doc.Caret};
    if (change.ApplyTo == atSelectedSections)
        GetFragmentSpan(doc.Selection(), range);
    // Declared outside the block because change.Range points to it until ApplyPageFormat has run.
    TTextRange groups;
    if (change.ApplyTo == atThisSection || change.ApplyTo == atSelectedSections) {
        doc.ExtendRangeToPageSectionGroup(range, groups);
        change.Range = &groups;
    }
    ApplyPageFormat(doc, change);
}

} // namespace

bool PageSettingsCommandCarried(TCommandId id)
{
    return id == kCmdPageSettings || id == kCmdChangePageOrientation;
}

bool ExecutePageSettingsCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (!doc || !PageSettingsCommandCarried(id))
        return false;
    if (id == kCmdChangePageOrientation) {
        ChangeOrientation(*doc);
        return true;
    }
    TPageFormatChange change;
    change.What = pfPageSetup;
    change.PageSetup = SelectionPageSetup(*doc);
    int32_t scope = atWholeDocument;
    // Cancelling drops the change, but the command still counts as run.
    if (ShowPageSettingsDialog(*doc, change.PageSetup, scope)) {
        change.ApplyTo = static_cast<TApplyTo>(scope);
        ApplyPageFormat(*doc, change);
    }
    return true;
}
