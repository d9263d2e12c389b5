/*
 * Takes the margins from the metrics of the form's DlgButtons before installing the layout; the
 * left margin reuses rightMargin.
 */
#include "forms/StdDialogLayout.h"

#include "forms/TDlgButtons.h"
#include "forms/TStdDlgForm.h"

#include <QLayout>

void SetStdDialogLayout(TStdDlgForm &form, QLayout *layout)
{
    const TDlgButtonsMetrics &metrics = form.DlgButtons()->Metrics();
    layout->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                               metrics.buttonHeight + 2 * metrics.bottomMargin);
    form.setLayout(layout);
}
