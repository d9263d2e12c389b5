#pragma once
// The base of the main window and the document windows: the clipboard messages cut,
// copy, paste and clear become the program's commands.
#include "platform/ServiceSlot.h"

#include <QMainWindow>

#include <cstdint>

// Runs a command id on the command manager; the program installs one at start-up.
// Required where used: a window without the command system (tests of the form alone)
// asks Installed() first and then leaves the clipboard messages unhandled.
class FormCommandRunner
{
public:
    virtual ~FormCommandRunner() = default;
    virtual void RunCommand(int32_t commandId) = 0;
};
ServiceSlot<FormCommandRunner> &FormCommandRunnerSlot();

class TCommandForm : public QMainWindow
{
public:
    explicit TCommandForm(QWidget *owner = nullptr);

protected:
    bool event(QEvent *event) override;
};
