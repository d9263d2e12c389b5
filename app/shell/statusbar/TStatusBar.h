#pragma once
// The custom-drawn bar at the bottom of the main window: the panels about the active
// document, the zoom slider, and in place of the panels a progress meter or a message
// while an operation runs. What a click does is the program's business (the hooks).
#include "app/shell/statusbar/StatusBarPanels.h"
#include "app/shell/statusbar/StatusMessages.h"
#include "app/shell/statusbar/StatusPanelTexts.h"
#include "app/shell/statusbar/ZoomSlider.h"

#include <QStatusBar>

#include <array>
#include <functional>

struct TStatusBarHooks
{
    // A left click on a clickable panel; rightHalf says whether it lay in the panel's
    // right half.
    std::function<void(int panel, QPoint globalAt, bool shift, bool rightHalf)> click;
    std::function<void(int panel, QPoint globalAt)> rightClick;
    std::function<void(int32_t zoom)> setZoom;
    std::function<void()> showZoomDialog;
    // The name of a view command with its hot key, for the view panels' hints.
    std::function<AnsiString(int panel)> viewCommandName;
};

// What a refresh hands the bar.
struct TStatusBarState
{
    bool hasDocument = false;
    TPanelSet enabled = 0; // the panels switched on and available now
    TStatusFacts facts;
    uint8_t viewPanel = kNoPanel; // 14 to 16: the document's view
    bool saveEnabled = false;
    bool targetReached = false;
    bool notificationUnread = false;
    bool darkBlinkPhase = false;
    bool startupPending = false;
};

class TStatusBar : public QStatusBar
{
public:
    explicit TStatusBar(TStatusBarHooks hooks, QWidget *parent = nullptr);

    // The refresh: texts, widths (panels 0 and 1 start afresh when the view kind
    // changed), fitting, repaint.
    void UpdatePanels(const TStatusBarState &state);
    const TStatusBarState &State() const { return state_; }
    // What the bar was made with.
    const TStatusBarHooks &Hooks() const { return hooks_; }
    const TStatusBarLayout &Layout() const { return layout_; }
    const AnsiString &PanelText(int panel) const { return texts_[panel]; }
    QRect PanelRect(int panel) const;

    // The progress meter and messages.
    TStatusMessages &Messages() { return messages_; }
    void SetMessage(TStatusMessageMode mode, const WideString &text);
    void BeginProgress(int32_t maximum, const WideString &caption);
    void SetProgressPosition(int32_t position);
    void EndProgress(bool fill);
    void SuspendProgress();
    void ResumeProgress();
    void SaveStatusMessage();
    void RestoreStatusMessage();

    // Timer work: the held zoom buttons repeat; the reached target blinks.
    void RepeatZoomStep(int32_t tick);
    void ToggleBlinkPhase();
    bool BlinkPhase() const { return blinkPhase_; }
    TZoomSliderMouse &ZoomMouse() { return zoomMouse_; }
    TZoomGeometry ZoomSliderGeometry() const;
    uint8_t PressedPanel() const { return pressedPanel_; }

    // The hint of the panel under a point of the bar; empty over none.
    AnsiString HintAt(QPoint at) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TStatusBarFrame Frame() const;
    void Fit();
    void WidenToText(int panel);
    int32_t LineHeight() const;
    uint8_t PanelAt(QPoint at) const;
    bool Clickable(int panel) const;
    void PaintNow();

    TStatusBarHooks hooks_;
    TStatusBarState state_;
    TStatusBarLayout layout_;
    TStatusMessages messages_;
    TZoomSliderMouse zoomMouse_;
    std::array<AnsiString, kStatusPanelCount> texts_{};
    std::array<int32_t, kStatusPanelCount> widths_{};
    bool lastPageView_ = false;
    bool mouseInside_ = false;
    uint8_t hotPanel_ = kNoPanel;
    uint8_t pressedPanel_ = kNoPanel;
    TZoomPart hotZoomPart_ = zpNone;
    bool blinkPhase_ = false;
};
