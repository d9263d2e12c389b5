#include "forms/TShadowedForm.h"

// Qt leaves the drop shadow of a tool window to the desktop, which draws it.
TShadowedForm::TShadowedForm(QWidget *owner, Qt::WindowFlags flags) : QWidget(owner, flags) {}
