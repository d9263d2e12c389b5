#include "wordformats/docx/DocxPackageReader.h"

#include "document/styles/TStyle.h"
#include "wordformats/docx/DocxFontTable.h"
#include "wordformats/docx/DocxNumbering.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxSettings.h"
#include "wordformats/docx/DocxStyles.h"

namespace {

// A package without paragraph styles gets the default Normal style.
void EnsureNormalStyle(TDoc &doc)
{
    TStyleList &styles = doc.Styles();
    if (styles.Count() > 0)
        return;
    styles.AddDefaultNormal();
    for (int32_t i = 0; i < styles.Count(); ++i) {
        SetDefaultCharAttrs(styles[i].CharAttrs);
        SetDefaultParAttrs(styles[i].ParAttrs);
    }
}

} // namespace

bool DocxReadPackage(TDocxReadState &state)
{
    if (!DocxLoadContentTypes(state))
        return false;
    state.MainRoot = DocxLoadMainPart(state);
    if (state.MainRoot->Children.empty())
        return false;
    DocxReadFontTable(state);
    DocxReadNoteSeparators(state);
    DocxReadSettings(state);
    DocxReadDocProps(state);
    DocxReadNumbering(state);
    DocxReadStyles(state);
    EnsureNormalStyle(state.Context.Doc);
    return true;
}
