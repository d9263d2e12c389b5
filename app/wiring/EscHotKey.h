#pragma once
// The program-wide Esc hot key. While the hot key manager has it registered, an Esc
// pressed in any window of the program is taken before that window sees it and handled
// as the main window handles hot key 50: a running long operation is asked to stop and
// the hot key goes. Without a long operation the key goes on as an ordinary Esc.
#include <QObject>

class EscHotKeyFilter : public QObject
{
public:
    // Watches the application's events for its own lifetime.
    EscHotKeyFilter();
    ~EscHotKeyFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Hot key 50's handler; true when it cancelled a long operation.
bool HandleEscHotKey();
