#pragma once
// The base of the main window and the document windows: the clipboard messages cut,
// copy, paste and clear become the program's commands.
#include <QMainWindow>

#include <cstdint>
#include <functional>

class TCommandForm : public QMainWindow
{
public:
    // Runs a command id on the command manager; connected at start-up.
    using CommandRunner = std::function<void(int32_t commandId)>;
    static void SetCommandRunner(CommandRunner runner);

    explicit TCommandForm(QWidget *owner = nullptr);

protected:
    bool event(QEvent *event) override;
};
