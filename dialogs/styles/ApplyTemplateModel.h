#pragma once
// The rules of the Apply Document Template dialog: the sources, the chosen one, and the
// preview, which applies a chosen source at once and takes it back by undo when another
// is chosen, the preview is switched off or the dialog is cancelled, so that the document
// and its undo history end as they were before the dialog.
#include "dialogs/styles/TemplateSources.h"

#include <cstdint>
#include <vector>

class ApplyTemplateModel
{
public:
    ApplyTemplateModel(TDoc &doc, TemplateSources &sources, bool preview);

    const std::vector<TTemplateSourceLine> &Lines() const { return lines_; }
    int32_t Chosen() const { return chosen_; }
    bool Preview() const { return preview_; }

    void Choose(int32_t line);
    void SetPreview(bool on);
    // OK applies the chosen source unless the preview shows it; Cancel takes the preview
    // back.
    void Finish(bool ok);

private:
    void Apply();
    void TakeBackPreview();

    TDoc &doc_;
    TemplateSources &sources_;
    std::vector<TTemplateSourceLine> lines_;
    int32_t chosen_;
    bool preview_;
    bool previewApplied_ = false;
};
