/*
 * Shows a preview by really applying the chosen source to the document and undoing it again.
 * previewApplied_ tells whether such a step stands; choosing, switching and finishing all go by
 * it.
 */
#include "dialogs/styles/ApplyTemplateModel.h"

#include "dialogs/styles/ApplyTemplate.h"
#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"

ApplyTemplateModel::ApplyTemplateModel(TDoc &doc, TemplateSources &sources, bool preview)
    : doc_(doc), sources_(sources), lines_(TemplateSourceLines(sources, doc)),
      chosen_(lines_.empty() ? -1 : 0), preview_(preview)
{
    if (preview_)
        Apply();
}

void ApplyTemplateModel::Choose(int32_t line)
{
    if (line == chosen_ || line < 0 || line >= int32_t(lines_.size()))
        return;
    // Must come before the new source is applied: a single undo later would otherwise remove only
    // the newer step.
    TakeBackPreview();
    chosen_ = line;
    if (preview_)
        Apply();
}

void ApplyTemplateModel::SetPreview(bool on)
{
    if (on == preview_)
        return;
    preview_ = on;
    if (on)
        Apply();
    else
        TakeBackPreview();
}

void ApplyTemplateModel::Finish(bool ok)
{
    if (!ok)
        TakeBackPreview();
    else if (!previewApplied_)
        Apply();
}

void ApplyTemplateModel::Apply()
{
    if (chosen_ < 0)
        return;
    TDoc *source = sources_.Open(lines_[size_t(chosen_)].Name);
    if (!source)
        return;
    // Stays false when nothing changed, so that TakeBackPreview does not undo an older step of the
    // user's.
    previewApplied_ = ApplyDocumentTemplate(doc_, *source);
    sources_.Release(source);
}

// The undone step is dropped, so that Redo cannot bring a preview back.
void ApplyTemplateModel::TakeBackPreview()
{
    if (!previewApplied_)
        return;
    Undo(doc_, true);
    DiscardRedoEntries(doc_);
    previewApplied_ = false;
}
