// The tip beside the vertical thumb while it is dragged: the page the thumb stands for
// and the headings in force there. It never narrows during one drag.
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "docwindow/ThumbTip.h"
#include "forms/TScrollBarEx.h"
#include "foundation/InterfaceScale.h"
#include "layout/Pagination.h"

#include <QLabel>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int32_t kTipGapBelowBarTop = 5; // pixels at 100 %

QLabel *MakeTipWindow(QWidget *owner)
{
    // The tip must not take the focus or activate itself, since it appears in the middle of a
    // mouse drag.
    auto *tip =
        new QLabel(owner, Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    tip->setPalette(QToolTip::palette());
    tip->setFont(QToolTip::font());
    tip->setAutoFillBackground(true);
    // Headings are document text; as plain text, anything in them that looks like markup is shown
    // literally.
    tip->setTextFormat(Qt::PlainText);
    tip->setWordWrap(true);
    return tip;
}

QString DisplayText(const WideString &text)
{
    return QString::fromStdU16String(text).replace(u'\r', u'\n');
}

} // namespace

const QWidget *TDocForm::ThumbTipWindow() const
{
    return thumbTip_;
}

void TDocForm::ThumbTip(int32_t position)
{
    if (doc_ == nullptr || PageCount(*doc_) <= 1)
        return;
    if ((StateFlags & dfsThumbTip) == 0) {
        StateFlags |= dfsThumbTip;
        // A value that stands for no page, so the first step of a drag does not stop at the
        // same-page test below.
        thumbTipPage_ = INT32_MIN;
        thumbTipText_.clear();
        thumbTip_ = MakeTipWindow(this);
    }
    // The page is taken from the middle of the visible area: position 1000 with a height of 600
    // looks at 1300.
    const int32_t centre = position + TextArea.Height() / 2;
    const int32_t page = ThumbTipPage(*doc_, centre);
    // In print layout the same page keeps its tip. Other views go on to compare the text.
    if (page == thumbTipPage_ && doc_->ViewMode() == vmPrintLayout)
        return;
    thumbTipPage_ = page;
    const QRect screenRect = screen()->geometry();
    const QFontMetrics metrics(thumbTip_->font());
    // A screen 1920 pixels wide allows 1920 * 2 / 5 - 6 = 762 pixels. A negative page gives empty
    // text, which hides the tip.
    const WideString text =
        page < 0 ? WideString()
                 : ThumbTipText(*doc_, page, centre, metrics, screenRect.width() * 2 / 5 - 6);
    if (text == thumbTipText_)
        return;
    thumbTipText_ = text;
    if (text.empty()) {
        thumbTip_->hide();
        return;
    }
    const QString shown = DisplayText(text);
    const QRect bounds = metrics.boundingRect(
        QRect(0, 0, screenRect.width() / 2, screenRect.height()), Qt::TextWordWrap, shown);
    thumbTipWidest_ = std::max(bounds.width() + 2, thumbTipWidest_);
    const QPoint barTop = VScrollBar->mapToGlobal(QPoint(0, 0));
    // The tip's right edge touches the bar: with the bar at 1900 and a width of 300 it starts at
    // 1600, but never left of the screen.
    const int32_t left = std::max(barTop.x() - thumbTipWidest_, screenRect.left());
    int32_t gap = kTipGapBelowBarTop;
    ScaleByUIPercent(gap);
    thumbTip_->setText(shown);
    thumbTip_->setGeometry(left, barTop.y() + gap, thumbTipWidest_, bounds.height() + 2);
    thumbTip_->show();
}

void TDocForm::HideThumbTip()
{
    if ((StateFlags & dfsThumbTip) == 0)
        return;
    delete thumbTip_;
    thumbTip_ = nullptr;
    StateFlags &= ~dfsThumbTip;
    // The width is kept through one drag only; without this reset the next tip would start as wide
    // as the last.
    thumbTipWidest_ = 0;
}
