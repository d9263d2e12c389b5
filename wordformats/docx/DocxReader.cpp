#include "wordformats/docx/DocxReader.h"

#include "document/styles/TStyle.h"
#include "files/ReaderToolkit.h"
#include "wordformats/docx/DocxBody.h"
#include "wordformats/docx/DocxFields.h"
#include "wordformats/docx/DocxPackageReader.h"
#include "wordformats/docx/DocxParValues.h"

bool ReadDocxFile(TLoadContext &context)
{
    TDocxReadState state(context);
    if (!DocxReadPackage(state))
        return false;
    state.CurrentPart = state.MainRoot;
    DocxReadMainBody(TXML::FindChild(state.MainRoot, "w:body"), state);
    DocxClosePendingNote(state);
    LoaderCloseOpenFields(context);
    TStyleList &styles = context.Doc.Styles();
    for (int32_t i = 0; i < styles.Count(); ++i)
        RemoveClearTabs(styles[i].ParAttrs);
    return true;
}
