#pragma once
// The program's control for short rich texts with clickable links: the owner writes the
// mark-up (HyperBoxMarkup.h) into Text and calls LayoutText; the box wraps it, shows a
// vertical bar when the lines do not fit, tracks the link under the mouse, reports
// clicks, double clicks, hints and drags through its events, and paints through one
// off-screen picture. Layout and mouse rules live in THyperBoxLayout and THyperBoxPointer.
#include "forms/HyperBoxLayout.h"
#include "forms/HyperBoxPointer.h"
#include "foundation/pictures/SharedGlyphStrip.h"
#include "platform/ServiceSlot.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

class QHelpEvent;
class QPainter;
class TScrollBarEx;

// Runs before a hyper box looks a hint up: the program's pending interface refresh.
// Optional: the null object does nothing.
class HyperBoxHintPreparation
{
public:
    virtual ~HyperBoxHintPreparation() = default;
    virtual void BeforeHint() {}
};
ServiceSlot<HyperBoxHintPreparation> &HyperBoxHintPreparationSlot();

class THyperBox : public QWidget, public THyperBoxLayout
{
public:
    static constexpr int32_t kHintReshowMs = 300;

    explicit THyperBox(QWidget *parent = nullptr);
    ~THyperBox() override;

    // Lays the text out for a width (0: the box's own) with the first-line reference
    // (none: the box's own value).
    void LayoutText(int32_t width = 0, int32_t *topLineRef = nullptr);
    // The colours of the current colour mode.
    void ApplyColorScheme();

    THyperBoxPointer Pointer;
    TScrollBarEx *Bar;
    bool ActiveLinks = true;
    bool Border = true;
    bool ThinBorder = false;
    bool InvertGlyphs = false;
    bool Frozen = false;
    // The strip that code 18 cuts its images from; none: nothing is drawn.
    QImage GlyphStrip = SharedGlyphStrip();

    std::function<void(const THyperBoxHLink &, uint32_t &color)> OnGetLinkColor;
    // Fills the hint for a link's numbers; an empty text shows none.
    std::function<void(QString &hint, int32_t number, int32_t second)> OnLinkHint;
    // The vertical bar of a tree hosting the box: it takes the wheel and follows the
    // drag auto-scroll.
    TScrollBarEx *OwnerBar = nullptr;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void BarScroll();
    void DragTick();
    void ShowHint(const QHelpEvent &help);
    void PaintLine(QPainter &painter, const THyperBoxLine &line, int32_t x, int32_t y);
    void ChooseStyle(QPainter &painter, const THyperMarkupState &state, int32_t position);
    int32_t BorderWidth() const;
    void PaintBorder(QPainter &painter) const;

    bool scrollSync_ = true;
    QTimer dragTimer_;
    QTimer hintReshow_;
    int32_t activeLink_ = -1;
    QPoint lastHintPos_;
};
