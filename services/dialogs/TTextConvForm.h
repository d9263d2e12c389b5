#pragma once
// The "File Conversion" dialog: the view of TextConversionModel, shown by the plain-text
// reader and writer to choose the encoding with a live preview.
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"
#include "services/dialogs/TextConversionModel.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

class TTextConvForm : public TStdDlgForm
{
public:
    TTextConvForm(const TextConversionModel &model, const WideString &previewFace,
                  QWidget *owner = nullptr);

    QLabel *MainLbl;
    QListWidget *LstBx;
    QLabel *CRLFLbl;
    QComboBox *CRLFCmbBx;
    QPlainTextEdit *PreviewMemo;

    const TextConversionModel &Model() const { return model_; }
    void ControlChange();

private:
    TextConversionModel model_;
};

// The encodings as a list box's items.
void FillEncodingList(QListWidget &list);
// The line-end styles as a combo box's items.
void FillLineEndBox(QComboBox &box);

// The dialog for one file; false when cancelled. On OK the encoding (and the line ends
// when saving) come back.
bool ShowTextConversionDialog(TextConversionModel &model, const WideString &previewFace);
