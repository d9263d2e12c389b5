#pragma once
// A standard dialog's controls laid out above its button row.
class QLayout;
class TStdDlgForm;

// The layout takes the form's margins and leaves the button row its room at the bottom.
void SetStdDialogLayout(TStdDlgForm &form, QLayout *layout);
