/*
 * Runs the package reader with a callback that feeds body elements into one shared content state,
 * then finishes the main body, any pending note and the open fields, in that order.
 */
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
    TDocxContentState body;
    DocxStartContent(body);
    const DocxBodyHandler readBody = [&](TXML &child, std::span<TXML *const> ancestors,
                                         double done) {
        DocxReadMainBodyElement(child, ancestors, done, body, state);
    };
    if (!DocxReadPackage(readBody, state))
        return false;
    DocxEndMainBody(state);
    DocxClosePendingNote(state);
    LoaderCloseOpenFields(context);
    TStyleList &styles = context.Doc.Styles();
    // Style clear tabs go only now, so they stay in the styles while the body is read.
    for (int32_t i = 0; i < styles.Count(); ++i)
        RemoveClearTabs(styles[i].ParAttrs);
    return true;
}
