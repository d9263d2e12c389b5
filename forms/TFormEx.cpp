/*
 * Gives dialogs a modal result that closes them a little later instead of at once. accept, reject
 * and done only store a result; SetModalResult queues CloseOnModalResult, which asks CloseQuery
 * and then either closes the dialog or resets the result to mrNone.
 */
#include "forms/TFormEx.h"

#include "forms/EditValidation.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "platform/ServiceSlotListing.h"

#include <QKeyEvent>

namespace {

class NoHelp : public HelpTopics
{
public:
    void OpenHelpTopic(uint32_t) override {}
};

NoHelp noHelp;
ServiceSlot<HelpTopics> helpSlot = ServiceSlot<HelpTopics>::Optional("help topics", noHelp);

// The last button row of the form that has a Cancel button.
TDlgButtons *CancelRow(QWidget *form)
{
    TDlgButtons *found = nullptr;
    for (QObject *child : form->findChildren<QObject *>())
        if (auto *row = dynamic_cast<TDlgButtons *>(child); row && row->Button(dbCancel))
            found = row;
    return found;
}

} // namespace

ServiceSlot<HelpTopics> &HelpTopicsSlot()
{
    return helpSlot;
}
QM_LIST_SLOT(HelpTopicsSlot)

TFormEx::TFormEx(QWidget *owner) : QDialog(owner) {}

void TFormEx::SetHelpContext(uint32_t id)
{
    helpContext_ = id;
    if (id != 0)
        setWindowFlag(Qt::WindowContextHelpButtonHint);
}

bool TFormEx::ValidateEdits()
{
    // Stops at the first edit that fails, so the ones after it are not checked in this pass.
    for (QWidget *child : findChildren<QWidget *>())
        if (auto *edit = dynamic_cast<EditValidation *>(child); edit && !edit->ValidateOrBlank())
            return false;
    return true;
}

void TFormEx::SetModalResult(int32_t result)
{
    modalResult_ = result;
    // One queued check is enough, as it reads the result current at that time. Inside RunHandler
    // nothing is queued, because the outermost handler calls this again when it ends.
    if (result == mrNone || closePending_ || closing_ || handlerDepth_ > 0)
        return;
    // Checked after the handler that set it returns, so a handler may still take it back.
    closePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            closePending_ = false;
            CloseOnModalResult();
        },
        Qt::QueuedConnection);
}

void TFormEx::RunHandler(const std::function<void()> &handler)
{
    ++handlerDepth_;
    handler();
    --handlerDepth_;
    if (handlerDepth_ == 0)
        SetModalResult(modalResult_);
}

void TFormEx::CloseOnModalResult()
{
    if (modalResult_ == mrNone || !isVisible())
        return;
    // Keeps a result set during CloseQuery, such as by the Cancel click there, from queuing a
    // second close.
    closing_ = true;
    bool canClose = true;
    CloseQuery(canClose);
    closing_ = false;
    if (canClose && modalResult_ != mrNone) {
        // Calls the base class by name, since this class's own done would only store the result
        // again.
        QDialog::done(modalResult_);
        return;
    }
    modalResult_ = mrNone;
    // The next close must run the Cancel handling again.
    if (TDlgButtons *row = CancelRow(this))
        row->ForgetLastClicked();
}

int TFormEx::exec()
{
    // Clears the result of an earlier run, which could otherwise close the dialog anew.
    modalResult_ = mrNone;
    return QDialog::exec();
}

void TFormEx::accept()
{
    SetModalResult(mrOk);
}

void TFormEx::reject()
{
    SetModalResult(mrCancel);
}

void TFormEx::done(int result)
{
    SetModalResult(result);
}

void TFormEx::CloseQuery(bool &canClose)
{
    if (modalResult_ != mrCancel)
        return;
    TDlgButtons *row = CancelRow(this);
    if (row == nullptr || row->LastClicked() == dbCancel)
        return;
    // Esc or the window's close box sets mrCancel without a click, so the click is made here to
    // run the Cancel handler. That handler can keep the form open by setting mrNone. If Cancel was
    // the last button clicked, its handler has already run.
    row->Button(dbCancel)->click();
    if (modalResult_ == mrNone)
        canClose = false;
}

void TFormEx::WMHelp()
{
    if (helpContext_ != 0)
        helpSlot.Get().OpenHelpTopic(helpContext_);
}

void TFormEx::keyPressEvent(QKeyEvent *event)
{
    // F1 asks for the form's help topic, as the system's help key does.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        WMHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
