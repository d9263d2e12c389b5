#pragma once
// The Apply Document Template dialog: the templates and the other open documents, one of
// which gives the active document its styles and page settings, with an optional live
// preview. The rules live in ApplyTemplateModel; this view shows them.
#include "dialogs/styles/ApplyTemplateModel.h"
#include "forms/TFormEx.h"

class QCheckBox;
class QListWidget;

class TApplyTemplateForm : public TFormEx
{
public:
    TApplyTemplateForm(TDoc &doc, TemplateSources &sources, QWidget *owner = nullptr);

    ApplyTemplateModel &Model() { return model_; }

    QListWidget *DocsLstBx;
    QCheckBox *PreviewChkBx;

private:
    ApplyTemplateModel model_;
};

// Runs the dialog on the active document; the dialog applies the result itself.
void ShowApplyTemplateDialog(TDoc &doc, TemplateSources &sources);
