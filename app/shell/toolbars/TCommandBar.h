#pragma once
// The program's own toolbar control: a grid of command buttons, separators, split and
// menu buttons and combo boxes built from a command list; what does not fit into its rows
// goes into an overflow pop-up that opens while the mouse rests on the bar. A click runs
// the command through the command manager; hovering shows the brief hint and, by the
// tooltip mode, the advanced hint window. The layout rules are CommandBarLayout's.
#include "app/shell/toolbars/BarOverflowTiming.h"
#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TExtCommandBarForm.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "platform/ServiceSlot.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

// Sides of the bar's border lines.
constexpr uint8_t kBorderLeft = 1;
constexpr uint8_t kBorderRight = 2;
constexpr uint8_t kBorderTop = 4;
constexpr uint8_t kBorderBottom = 8;

class TCommandBar : public QWidget
{
public:
    TCommandBar(int tag, QWidget *parent);
    ~TCommandBar() override;

    int Tag = 0; // the toolbar type of a band bar
    bool HasOverflow = false;
    bool InOverflow = false;
    uint8_t BorderSides = 0;
    uint8_t TooltipMode = 0;
    bool HintAtPointer = false; // also marks the list of available commands
    bool Contextual = false;
    bool Customizable = false;
    bool VerticalBand = false;
    bool ResizeEdgeLeft = false;
    bool LastInBand = false;
    TCommandBar *ParentBar = nullptr;
    // Runs a control's command; the command manager's click handler unless set.
    std::function<void(TCommandId)> ClickHandler;

    void BuildControls(const std::vector<int32_t> &commands, size_t first, int32_t width,
                       int32_t maxRows, int toolbarType, uint32_t flags);
    void UpdateButtonStates();
    void HideHint();
    void ShowOverflow();
    void HideOverflow();
    // The narrowest the bar's toolbar may be in a top band.
    int32_t MinimumWidth() const;
    // The pointer counts as resting on the bar long enough: the pop-up opens at once.
    void ReopenOverflowAtOnce();
    bool OverflowShown() const;
    // The inner bar of the pop-up; nullptr for a bar without one.
    TCommandBar *InnerBar() const;
    TExtCommandBarForm *OverflowForm() const { return overflow_; }
    int32_t RowsFilled() const { return rowsFilled_; }
    // The control of the command on this bar, nullptr when none.
    QWidget *FindControl(TCommandId command) const;
    const std::vector<QWidget *> &Controls() const { return controls_; }
    // Moves every control right of its home place by dx (the Help toolbar's right end).
    void ShiftControls(int32_t dx);
    // One tick of the 50 ms timer: the overflow pop-up, then the advanced hint.
    void TimerTick();
    void Click(TCommandId command);

    // Hover bookkeeping of the controls.
    void NoteHover(QWidget *control, TCommandId command);
    void NoteLeave();

    // Customize mode: whether the bar edits the toolbar being customised, and where a
    // command dragged to a point of the bar would go.
    bool AcceptsCustomizeDrops() const;
    TDropPlace DropPlaceAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool OnResizeEdge(QPoint at) const;
    bool OnRowsEdge(QPoint at) const;
    bool AcceptDrag(QDropEvent *event);
    TBarLayoutContext LayoutContext(int toolbarType) const;
    void ClearControls();
    void PlaceControls(const TBarLayout &layout, bool listMode);
    void OverflowStep();
    // The pointer's places in the tick: over the bar, inside its gap, over the pop-up.
    void PlacePointer(TOverflowTick &tick) const;
    void HintStep();
    bool MouseOverOwnMenu() const;

    std::vector<QWidget *> controls_;
    int32_t rowsFilled_ = 0;
    QPointer<TExtCommandBarForm> overflow_;
    TOverflowTiming overflowTiming_;
    // Whether the bar has heard the pointer enter and leave since the last tick, and where
    // the last reading found it.
    bool pointerTracked_ = false;
    bool pointerOverBar_ = false;
    QWidget *hintControl_ = nullptr;
    TCommandId hintCommand_ = 0;
    uint32_t hintStart_ = 0;
    int timerId_ = 0;
    int32_t dropMarkX_ = -1; // the insert mark while a command is dragged over the bar
    mutable int32_t dropMarkY_ = 0;
    int32_t resizeFrom_ = -1; // the width when the border drag began, -1 when none
    int32_t resizeX_ = 0;
    int32_t rowsFrom_ = -1; // the rows when the bottom edge's drag began, -1 when none
    int32_t resizeY_ = 0;
};

// Customize mode: the toolbar type being customised (-1 none).
int &CustomizedToolbarType();

// What the open Customize Toolbars dialog hears from the toolbars. Optional: the null
// object, while no dialog is open, ignores it all, and a click on a toolbar runs its command.
class ToolbarCustomizing
{
public:
    virtual ~ToolbarCustomizing() = default;
    // A toolbar of the band was clicked: the dialog chooses it for customising.
    virtual void ToolbarClicked(int /*type*/) {}
    // A toolbar's command list changed.
    virtual void CommandsChanged() {}
    // A toolbar's border dragged to a new width.
    virtual void ToolbarWidthDragged(int /*type*/, int32_t /*width*/) {}
    // The rows of a toolbar in a band at the side were dragged.
    virtual void VerticalRowsDragged(int /*type*/, int32_t /*rows*/) {}
    // The width of a band at the left or right was dragged.
    virtual void VerticalBandWidthDragged(int32_t /*width*/) {}
};
ServiceSlot<ToolbarCustomizing> &ToolbarCustomizingSlot();

// A pop-up menu or a command bar's drop-down list is open, or the main menu has focus.
bool IsMenuOrDropDownOpen();
// The single advanced hint window's state.
bool AdvancedHintShown();
void HideAdvancedHint();

// The active document window (else the main window) takes the activation and the keyboard
// back from a toolbar control.
void ReturnFocusToDocument();
