#include "document/DocumentLayout.h"

#include "document/ServiceSlot.h"

namespace {

ServiceSlot<DocumentLayout> layout("document layout");

} // namespace

void SetDocumentLayout(DocumentLayout *installed)
{
    layout.Install(installed);
}

DocumentLayout &GetDocumentLayout()
{
    return layout.Get();
}

bool HasDocumentLayout()
{
    return layout.Installed();
}
