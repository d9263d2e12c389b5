#pragma once
// The one advanced hint window of the program, with the bar it shows for: the command's
// hint text beside or under its bar, or under the pointer in the list of available commands.
#include "embedded/CommandIds.h"

#include <QPointer>
#include <QWidget>

class TCommandBar;
class TRichViewer;

namespace command_bar {

class AdvancedHintWindow : public QWidget
{
public:
    AdvancedHintWindow();

    void ShowFor(TCommandBar &bar, TCommandId command, QPoint pointer);
    void HideHint();
    TCommandBar *ShownFor() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    TRichViewer *viewer_;
    QPointer<TCommandBar> bar_;
};

// The window, nullptr until a hint first needs it.
AdvancedHintWindow *&HintWindowSlot();
// The window, made on first use and deleted when the application quits.
AdvancedHintWindow &HintWindow();
// The bar whose hint a control's hover records: an inner bar's parent.
TCommandBar &HintOwner(TCommandBar &bar);

} // namespace command_bar
