#include "app/WindowCommands.h"

#include "app/DocumentSession.h"
#include "app/DynamicMenus.h"
#include "document/TDoc.h"

void ExecuteWindowCommand(TCommandId id)
{
    if (id < kFirstWindowItem || id > kLastWindowItem)
        return;
    const std::vector<TDoc *> docs = OpenDocumentList();
    const size_t index = static_cast<size_t>(id - kFirstWindowItem);
    if (index < docs.size())
        docs[index]->Activate();
}
