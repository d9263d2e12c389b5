#include "app/wiring/ProgramPasteLoaders.h"

#include "foundation/settings/TOptionsHolder.h"

// The paste does not report the document files of the program's own content (clips).
void ProgramPasteLoaders::FileInserted(const WideString &fileName, bool picture)
{
    TOptionsHolder &options = GetOptionsHolder();
    if (picture)
        options.InsertPics.AddPath(fileName, options.General.Histories);
    else
        options.InsertDocs.AddPath(fileName, options.General.Histories);
}
