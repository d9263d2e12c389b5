#pragma once
// The floating "Select object" toolbar that the document window's browse button opens:
// a stay-on-top window of command buttons in rows, sized to its widest row; a click
// runs the button's command, any key closes it and losing the focus hides it.
#include "app/core/CommandIds.h"

#include <QDialog>
#include <QSize>

#include <vector>

// Kind 0's list: a command id per button, -1 a row break, 0 the end.
std::vector<std::vector<TCommandId>> FloatingToolbarRows(int kind);
// The client size for rows of buttons of a size with a gap around each: the widest row
// (the first 2 pixels more), and the rows with their gaps.
QSize FloatingToolbarClientSize(const std::vector<std::vector<TCommandId>> &rows, int buttonSize,
                                int gap);

class TFloatingToolbar : public QDialog
{
public:
    TFloatingToolbar(int kind, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void AddButton(TCommandId id, int x, int y, int size);
};

// Command 4227: the chooser left of the point (the browse button's left), kept above the
// bottom of the work area.
void ShowSelectObjectToolbar(QPoint buttonTopLeft);
