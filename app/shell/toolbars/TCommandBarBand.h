#pragma once
// The strip of the main window that holds the 32 toolbars, one command bar per toolbar
// type: side by side in a top band, stacked in a band at the left or right, with two
// scroll buttons when they do not fit. It also serves the whole band: refreshing every
// bar, closing their pop-ups, hiding their hints and using the control of a command.
#include "app/shell/toolbars/BandArrangement.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/TCommandBarButton.h"
#include "app/shell/toolbars/TToolbarSettings.h"

#include <QWidget>

#include <array>
#include <functional>

enum TBandPosition : uint8_t
{
    bpTop = 0,
    bpLeft = 1,
    bpRight = 2,
};

// The band position and display mode of the view options ("Toolbars": mode, style,
// position); the classic style always has its toolbar at the top.
TBandPosition GetToolBandPosition();
uint8_t GetToolbarDisplayMode(); // 0 hidden, 1 shown, 2 hidden automatically

// The types shown by default in the style: the tool bands' 0 to 9 and the Help toolbar,
// or the classic main toolbar alone.
uint32_t DefaultBandMask(TToolbarStyle style);

class TCommandBarBand : public QWidget
{
public:
    explicit TCommandBarBand(QWidget *parent);
    ~TCommandBarBand() override;

    TCommandBar &Bar(int type) const { return *bars_[static_cast<size_t>(type)]; }
    TBandPosition Position() const { return position_; }

    // Rebuilds every bar from the settings for the position; then the band must arrange.
    void BuildBars(const TToolbarSettings &settings, TBandPosition position);
    // The height of a top band, the width of a vertical one.
    int32_t Thickness() const { return thickness_; }

    uint32_t Visible = 0;
    int FirstShown = 0;
    int Reveal = -1;
    bool Scrolled() const { return scrolled_; }
    TCommandBarButton &BackButton() const { return *back_; }
    TCommandBarButton &ForwardButton() const { return *forward_; }

    void ArrangeBars(bool keepWidths);
    void UpdateAllBars();
    void CloseCommandBarPopups();
    void HideHints();
    bool OpenCommandControl(TCommandId command);
    // A visible toolbar holds the command's control, on the bar or in its pop-up.
    bool HasControl(TCommandId command) const;
    bool IsBandIdle() const;
    // The last bar shown; nullptr when none.
    TCommandBar *LastShownBar() const;
    // Opens the band's pop-up menu at a screen point (the main window's "TBAR").
    std::function<void(QPoint)> ContextMenu;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Scroll(bool forward);
    int32_t BarSize(int type) const;

    std::array<TCommandBar *, kBandBarCount> bars_{};
    std::array<int32_t, kBandBarCount> widths_{}; // of a top band's bars
    TCommandBarButton *back_;
    TCommandBarButton *forward_;
    TBandPosition position_ = bpTop;
    int32_t thickness_ = 0;
    bool scrolled_ = false;
    bool arranging_ = false;
};

// The band of the main window, nullptr while there is none.
TCommandBarBand *MainCommandBand();
void SetMainCommandBand(TCommandBarBand *band);
// HideHints of the main band, when there is one.
void HideMainToolbarHints();
