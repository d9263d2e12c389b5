#include "app/wiring/ProgramPasteLoaders.h"

#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/DispatcherFlags.h"

// A picture always goes to the recent pictures; a document file not while the program
// pastes content of its own (a clip).
void ProgramPasteLoaders::FileInserted(const WideString &fileName, bool picture)
{
    TOptionsHolder &options = GetOptionsHolder();
    if (picture)
        options.InsertPics.AddPath(fileName, options.General.Histories);
    else if (!DocDispatcherFlag(ddfPastingOwnContent))
        options.InsertDocs.AddPath(fileName, options.General.Histories);
}
