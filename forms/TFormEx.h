#pragma once
// The base of the program's dialogs: a help topic, validation of its edits, and a close
// that runs the dialog's own Cancel handling, which may refuse it.
#include "platform/ServiceSlot.h"

#include <QDialog>

#include <cstdint>
#include <functional>

// Opens the help topic of an id; the help manager will install itself. Optional: the null
// object opens nothing.
class HelpTopics
{
public:
    virtual ~HelpTopics() = default;
    virtual void OpenHelpTopic(uint32_t helpContext) = 0;
};
ServiceSlot<HelpTopics> &HelpTopicsSlot();

class TFormEx : public QDialog
{
public:
    explicit TFormEx(QWidget *owner = nullptr);

    uint32_t HelpContext() const { return helpContext_; }
    // A non-zero id adds the help button to the title bar.
    void SetHelpContext(uint32_t id);

    // False as soon as one validating edit of the form fails.
    virtual bool ValidateEdits();

    int32_t ModalResult() const { return modalResult_; }
    // A result other than 0 closes a shown form once the current event is handled, unless
    // it was set back to 0 meanwhile or CloseQuery refuses.
    void SetModalResult(int32_t result);
    // Runs a handler that may set the modal result and then take it back after asking the
    // user (a validation message): the close waits until the handler has returned.
    void RunHandler(const std::function<void()> &handler);

    int exec() override;
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    // Closing with Cancel clicks the Cancel button of the form's button row when it was
    // not what closed the form, so the dialog's own Cancel handling runs; a handler that
    // sets the modal result back to 0 keeps the form open.
    virtual void CloseQuery(bool &canClose);
    void WMHelp();
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CloseOnModalResult();

    uint32_t helpContext_ = 0;
    int32_t modalResult_ = 0;
    bool closePending_ = false;
    int32_t handlerDepth_ = 0;
    bool closing_ = false;
};
