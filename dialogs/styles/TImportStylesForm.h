#pragma once
// The Import Styles dialog: a document or template to import from and the styles to take
// from it. The rules live in ImportStylesModel; this view shows them.
#include "dialogs/styles/ImportStylesModel.h"
#include "forms/TFormEx.h"

class QListWidget;

class TImportStylesForm : public TFormEx
{
public:
    TImportStylesForm(const TDoc &doc, TemplateSources &sources, QWidget *owner = nullptr);

    ImportStylesModel &Model() { return model_; }
    void OkBtnClick();

    QListWidget *DocsLstBx;
    QListWidget *StylesLstBx;

private:
    void FillStyles();

    ImportStylesModel model_;
};

// Runs the dialog and imports the checked styles into the edited list (asking question on
// name clashes); the first imported index, or -1 when cancelled or nothing came.
int32_t ShowImportStylesDialog(TFormatStyleListInfo &info, TDoc &doc, TemplateSources &sources,
                               StyleClashQuestion *question);
