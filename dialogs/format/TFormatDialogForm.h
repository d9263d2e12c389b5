#pragma once
// The frame the Font and Paragraph dialogs share: pages over a record, "&Default...",
// "Copy" and "Paste" beside the standard buttons, OK that runs the dialog's checks and
// remembers the page it was pressed on for the next opening, and a refill of every
// control after each change.
#include "forms/TStdDlgForm.h"

class QPushButton;
class QTabWidget;

class TFormatDialogForm : public TStdDlgForm
{
public:
    // lastPage: the dialog's page in the session's dialog memory.
    TFormatDialogForm(const char *title, int32_t helpContext, int &lastPage, QWidget *owner);

    void ButtonClick(QObject *sender, int32_t index) override;

    QTabWidget *PageControl;
    QPushButton *DefaultBtn;
    QPushButton *CopyBtn;
    QPushButton *PasteBtn;

    // Fills every control from the record.
    virtual void Fill() = 0;

protected:
    // After the pages are added: the pages, then extra (when given), then the button row
    // with moreButton (when given) after "Paste".
    void LayOut(QWidget *extra, QWidget *moreButton = nullptr);
    // Fills again unless a fill is running.
    void Changed();
    bool Filling() const { return filling_; }
    // Runs Fill with Filling() true.
    void Refill();

    virtual bool ValidateAll() = 0;
    virtual void DefaultClick() = 0;
    virtual void CopyClick() = 0;
    virtual void PasteClick() = 0;

private:
    int &lastPage_;
    bool filling_ = false;
};
