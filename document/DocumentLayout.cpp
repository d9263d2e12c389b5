#include "document/DocumentLayout.h"

namespace {

ServiceSlot<DocumentLayout> slot = ServiceSlot<DocumentLayout>::Required("document layout");

} // namespace

ServiceSlot<DocumentLayout> &DocumentLayoutSlot()
{
    return slot;
}

DocumentLayout &GetDocumentLayout()
{
    return slot.Get();
}

bool HasDocumentLayout()
{
    return slot.Installed();
}
