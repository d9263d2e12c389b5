/*
 * Chooses between two option sets in the shared holder; with no target document it falls back to
 * the normal set.
 */
#include "app/core/TargetViewControls.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "foundation/settings/TOptionsHolder.h"

TViewControls &TargetViewControls()
{
    TOptionsHolder &holder = GetOptionsHolder();
    const TDoc *doc = GetCommandTargetDoc();
    return doc != nullptr && doc->PrintPreview() ? holder.Preview.View : holder.NormalView;
}
