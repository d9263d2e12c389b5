#include "wordformats/docx/DocxPackageReader.h"

#include "document/styles/TStyle.h"
#include "wordformats/docx/DocxFontTable.h"
#include "wordformats/docx/DocxNumbering.h"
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

void ReadPartsBeforeBody(TDocxReadState &state)
{
    DocxReadFontTable(state);
    DocxReadNoteSeparators(state);
    DocxReadSettings(state);
    DocxReadDocProps(state);
    DocxReadNumbering(state);
    DocxReadStyles(state);
    EnsureNormalStyle(state.Context.Doc);
}

} // namespace

bool DocxReadPackage(const DocxBodyHandler &readBody, TDocxReadState &state)
{
    if (!DocxLoadContentTypes(state))
        return false;
    bool partsRead = false;
    const DocxBodyHandler readPartsFirst = [&](TXML &child, std::span<TXML *const> ancestors,
                                               double done) {
        if (!partsRead) {
            state.MainRoot = ancestors.front();
            ReadPartsBeforeBody(state);
            partsRead = true;
            state.CurrentPart = state.MainRoot;
        }
        readBody(child, ancestors, done);
    };
    state.MainRoot = DocxLoadMainPart(readPartsFirst, state);
    if (state.MainRoot->Children.empty())
        return false;
    if (!partsRead)
        ReadPartsBeforeBody(state);
    state.CurrentPart = state.MainRoot;
    return true;
}
