/*
 * Selects the print preview's view options when the target document is in preview, otherwise, or
 * without a document, the normal ones.
 */
#include "app/TargetViewControls.h"

#include "app/TCommandManager.h"
#include "document/TDoc.h"
#include "foundation/TOptionsHolder.h"

TViewControls &TargetViewControls()
{
    TOptionsHolder &holder = GetOptionsHolder();
    const TDoc *doc = GetCommandTargetDoc();
    return doc != nullptr && doc->PrintPreview() ? holder.Preview.View : holder.NormalView;
}
