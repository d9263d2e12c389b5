#pragma once
// A combo box of the program's toolbar control (fonts, sizes, styles, zoom, outline levels):
// shows the document's value and hands what the user chose or typed to the toolbar manager.
// As every preview combo, Up and Down open its closed list and opening it plays the
// dropped-list event. In customize mode it is dragged like a button and its right edge
// drags its width.
#include "embedded/CommandIds.h"
#include "forms/TAdvComboBox.h"

#include <cstdint>

class TDoc;
class TCommandBar;
class TToolbarComboPreview;

class TCommandBarComboBox : public TAdvComboBox
{
public:
    TCommandBarComboBox(TCommandBar &bar, TCommandId command, bool listMode);

    TCommandId Command() const { return command_; }
    // The document's value; not while the user edits it or its list is down.
    void Refresh();
    int32_t ListIndex = 0;

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool NeedsRefill(const TDoc *doc) const;
    void Fill();
    void Take();
    TCommandBar &bar_;
    TCommandId command_;
    TToolbarComboPreview *preview_ = nullptr; // made when the list first drops down
    QPoint pressedAt_;                        // customize mode: where a drag may start
    bool customizePress_ = false;
    int32_t resizeFrom_ = -1; // the width when the edge drag began, -1 when none
    void StoreCustomizedWidth(int32_t newWidth);
    bool filling_ = false;
    bool entered_ = false;
};
