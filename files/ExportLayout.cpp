/*
 * Gives exporters a document laid out in the draft view and the paragraph spacing that results.
 * The scope object has to be alive while spacing is read, because its end brings the print layout
 * back.
 */
#include "files/ExportLayout.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TPar.h"

ExportViewScope::ExportViewScope(TDoc &doc) : doc_(doc)
{
    if (!LayoutRebuildSlot().Installed())
        return;
    if (doc.ViewMode() == vmPrintLayout) {
        doc.EnterTemporaryViewMode(vmDraft, true);
        entered_ = true;
    }
    // Runs after the switch of view, so that the layout made is the draft one.
    GetLayoutRebuild().PaginateAll(doc);
}

ExportViewScope::~ExportViewScope()
{
    if (entered_)
        doc_.LeaveTemporaryViewMode(true);
}

int32_t LaidOutParSpace(TDoc &doc, int32_t par, bool before)
{
    const TPar &paragraph = *doc.ParagraphAt(par);
    const int32_t value = GetParAttr(paragraph.Attrs(), before ? pfSpaceBefore : pfSpaceAfter);
    if (value != kAutoSpacing)
        return value;
    if (before && par == doc.StoryFirstPar(doc.StoryOfPar(par)))
        return 0;
    // Without a layout there is no automatic value to read yet.
    if (!(paragraph.Flags() & kParLaidOut))
        return 0;
    return before ? paragraph.SpaceBeforeInEffect : paragraph.SpaceAfterInEffect;
}
