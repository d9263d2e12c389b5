#pragma once
// A ruler of a document window: the horizontal one along the top, the vertical one at the
// left. It keeps the state it painted and draws again only when a fresh state differs;
// the picture is composed in the service bitmap and copied once. Presses on its zones
// start drags of margins, indents, tab stops and column gaps, which end in one document
// operation at the release; a click on the text area adds a tab stop of the selector's
// kind.
#include "docwindow/rulers/RulerLayout.h"
#include "docwindow/rulers/TRulerDrag.h"
#include "docwindow/rulers/TRulerState.h"

#include <QImage>
#include <QWidget>

class QLabel;
class TDocForm;

// The kind of new tab stops (0 left ... 4 bar), shared by every ruler.
uint8_t &RulerTabKind();
// Repaints the horizontal ruler of every open document window.
void RepaintAllRulers();

class TRuler : public QWidget
{
public:
    TRuler(TDocForm &form, bool vertical);
    ~TRuler() override;

    const bool Vertical;
    bool StatePainted = false;
    bool Applying = false;
    const TRulerState &State() const { return state_; }
    const TRulerLayout &Layout() const { return layout_; }
    const TRulerDrag &Drag() const { return drag_; }
    // How often a state was drawn; a refresh that finds nothing changed draws nothing.
    int PaintCount() const { return paintCount_; }
    const QImage &Picture() const { return picture_; }
    int32_t TabPreviewPos() const { return tabPreviewPos_; }
    // The value hint shown during a drag; nullptr when none.
    const QLabel *ValueHint() const { return valueHint_; }
    const std::vector<int32_t> &TrackLines() const { return trackLines_; }

    TRuler &Refresh();
    void PaintState(const TRulerState &state);
    // Forgets the painted state so that the next refresh draws.
    void ForgetState() { StatePainted = false; }
    // Ends a drag without changing the document.
    void WMCancelMode();
    bool Dragging() const { return drag_.DragMode != rdNone; }
    // The dragged line's place along the ruler, kNoTrackLine when none is shown.
    int32_t DragPosition() const { return shownX_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TPoint At() const;
    TRulerHit HitTest(TPoint point) const;
    void WMLButtonDown(TPoint point, bool alt);
    void WMMouseMove(TPoint point, bool alt, bool leftDown);
    void WMLButtonUp();
    void WMLButtonDblClk(TPoint point);
    void WMRButtonDown(TPoint global);
    void CycleTabKind();
    void AddTabAt(int32_t x, bool alt);
    void ApplyChange(const TRulerChange &change);
    void UpdateTabPreview(TPoint point, bool leftDown);
    void SetTabPreview(int32_t position);
    void ShowDragFeedback(int32_t x);
    void HideDragFeedback();
    void ToggleTrackLines();
    void ShowValueHint(int32_t x, const AnsiString &text);
    void ShowHint(QEvent *event);
    void EndDrag();

    TDocForm &form_;
    TRulerState state_{};
    TRulerLayout layout_;
    TRulerState base_{}; // the state and layout a drag started from
    TRulerLayout baseLayout_;
    TRulerDrag drag_;
    QImage picture_;
    int paintCount_ = 0;
    int32_t tabPreviewPos_ = 0;
    QLabel *valueHint_ = nullptr;
    std::vector<int32_t> trackLines_; // client pixels; empty when none are drawn
    int32_t shownX_ = kNoTrackLine;
    AnsiString shownText_;
};
