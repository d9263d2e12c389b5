#include "document/DocumentEditing.h"

#include "document/ServiceSlot.h"

namespace {

ServiceSlot<DocumentEditing> editing("document editing");

} // namespace

void SetDocumentEditing(DocumentEditing *installed)
{
    editing.Install(installed);
}

DocumentEditing &GetDocumentEditing()
{
    return editing.Get();
}
