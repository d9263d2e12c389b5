#pragma once
// The question of a changed system folder: whether the files of the current folder are
// ignored, copied or moved to the new one, and whether files there are overwritten.
#include "forms/TStdDlgForm.h"

class QCheckBox;
class QRadioButton;

class TChangeSysFolderForm : public TStdDlgForm
{
public:
    TChangeSysFolderForm(int32_t choice, bool overwrite, const char *caption,
                         QWidget *owner = nullptr);

    QRadioButton *IgnoreRadBtn;
    QRadioButton *CopyRadBtn;
    QRadioButton *MoveRadBtn;
    QCheckBox *OverwriteChkBx;

    int32_t Choice() const;
    void ControlChange();
};

// choice: 0 ignore, 1 copy, 2 move (in and out); true on OK.
bool ShowChangeSystemFolderDialog(int32_t &choice, bool &overwrite, const char *caption);
