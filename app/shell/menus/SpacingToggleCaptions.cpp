/*
 * Words the three paragraph spacing items by the selection's format: "Remove" where the toggle's
 * spacing is present, "Add" otherwise.
 */
#include "app/shell/menus/SpacingToggleCaptions.h"

#include "app/core/TCommandManager.h"
#include "app/shell/menus/MenuItemRules.h"
#include "document/TDoc.h"
#include "document/TParAttrs.h"

bool ApplySpacingToggleCaption(TCommandId id, TMenuItemState &state)
{
    if (id != kCmdAddRemoveSpacingBeforeParagraph && id != kCmdAddRemoveSpacingAfterParagraph &&
        id != kCmdAddRemoveSpacingBeforeAfterParagraph)
        return false;
    const TDoc *doc = GetCommandTargetDoc();
    // Without a target document the unset attributes take the place of the selection's format.
    const TParAttrs &format = doc ? doc->SelectionParFormat : AllUnsetParAttrs();
    // Only exactly 240 counts as the toggle's spacing; 120 still gives "Add".
    const bool before = GetParAttr(format, pfSpaceBefore) == kToggledParagraphSpacing;
    const bool after = GetParAttr(format, pfSpaceAfter) == kToggledParagraphSpacing;
    if (id == kCmdAddRemoveSpacingBeforeParagraph) {
        state.caption = before ? QStringLiteral("Remove Spacing &Before")
                               : QStringLiteral("Add Spacing &Before");
    } else if (id == kCmdAddRemoveSpacingAfterParagraph) {
        state.caption =
            after ? QStringLiteral("Remove Spacing &After") : QStringLiteral("Add Spacing &After");
    } else {
        // The combined item is hidden when just one side has the toggle's spacing: 240 and 0 hide
        // it, 0 and 0 show it as "Add", 240 and 240 as "Remove".
        state.visible = before == after ||
                        GetParAttr(format, pfSpaceBefore) == GetParAttr(format, pfSpaceAfter);
        state.caption = before && after ? QStringLiteral("Remove &Spacing Before && After")
                                        : QStringLiteral("Add &Spacing Before && After");
    }
    return true;
}
