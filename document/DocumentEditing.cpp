#include "document/DocumentEditing.h"

namespace {

ServiceSlot<DocumentEditing> slot = ServiceSlot<DocumentEditing>::Required("document editing");

} // namespace

ServiceSlot<DocumentEditing> &DocumentEditingSlot()
{
    return slot;
}

DocumentEditing &GetDocumentEditing()
{
    return slot.Get();
}
