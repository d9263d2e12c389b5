/*
 * Finds the widget a wizard page is about and blinks a frame over it. PersonalizeHighlightTarget
 * turns the page number into a visible widget or null; Step, called repeatedly with the current
 * time, creates, places and toggles the frame, and Stop deletes it. Both widgets are held in
 * QPointers, so one destroyed elsewhere reads as null on the next tick instead of dangling.
 */
#include "app/dialogs/PersonalizeHighlight.h"

#include "app/core/DocumentFormOf.h"
#include "app/dialogs/PersonalizeWizard.h"
#include "app/shell/TMainForm.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "docwindow/rulers/TRuler.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "sideboard/board/TControlBoard.h"

#include <QPainter>

namespace {

constexpr uint64_t kBlinkMs = 1000;
constexpr int kFrameWidth = 3;

// Draws only its edge: the element shows through.
class HighlightFrame : public QWidget
{
public:
    explicit HighlightFrame(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("PersonalizeHighlightFrame"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), kFrameWidth));
        // The 3-pixel stroke is centred on its path, so the path moves in by 3 / 2 = 1 pixel;
        // drawRect also reaches one pixel past the given width and height, hence the extra -1. In
        // a widget 100 wide the path runs from 1 to 98 and the stroke covers 0 to 99.
        const int half = kFrameWidth / 2;
        painter.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
    }
};

// The shown one of the class. The classes declare no meta-object of their own, so the
// widgets are told apart by their C++ type.
template <class T> QWidget *Shown(QWidget *parent)
{
    if (!parent)
        return nullptr;
    for (QWidget *child : parent->findChildren<QWidget *>())
        if (dynamic_cast<T *>(child) && child->isVisible() && !child->size().isEmpty())
            return child;
    return nullptr;
}

} // namespace

QWidget *PersonalizeHighlightTarget(int32_t page)
{
    QWidget *main = GetMainForm();
    switch (page) {
    case ppToolbarStyle:
    case ppToolbarButtons:
    case ppAutohide:
        return Shown<TCommandBarBand>(main);
    case ppDocumentBar:
        return Shown<TDocBar>(main);
    case ppControlBoard:
        return Shown<TControlBoard>(main);
    case ppRulers:
        if (TDoc *doc = GetActiveDocument())
            if (TDocForm *form = DocumentFormOf(*doc))
                return form->Ruler && form->Ruler->isVisible() ? form->Ruler : nullptr;
        return nullptr;
    default:
        return nullptr;
    }
}

PersonalizeHighlight::~PersonalizeHighlight()
{
    // The frame is a child of the target's window, which would otherwise keep it after this object
    // is gone.
    Stop();
}

void PersonalizeHighlight::Step(QWidget *target, uint64_t now)
{
    if (target != target_) {
        Stop();
        target_ = target;
        // Due at once, so a new target gets its frame on this same tick.
        next_ = now;
    }
    if (!target_ || now < next_)
        return;
    // Counted from this tick and not from the missed deadline, so a late tick is not followed by a
    // burst of quick blinks.
    next_ = now + kBlinkMs;
    if (Shown()) {
        frame_->hide();
        return;
    }
    QWidget *window = target_->window();
    // A target in another top-level window needs a new frame, as the frame is a child of the
    // window it covers.
    if (!frame_ || frame_->parentWidget() != window) {
        delete frame_;
        frame_ = new HighlightFrame(window);
    }
    // Placed anew at each showing, so the frame follows a target that was moved or resized.
    frame_->setGeometry(QRect(target_->mapTo(window, QPoint(0, 0)), target_->size()));
    frame_->raise();
    frame_->show();
}

void PersonalizeHighlight::Stop()
{
    delete frame_;
    target_ = nullptr;
}

bool PersonalizeHighlight::Shown() const
{
    return frame_ && frame_->isVisible();
}
