/*
 * Shows a preview window next to a combo box's open list and keeps it in step with the highlighted
 * item. Drop-down runs ShowPreview, which colours, sizes and places the window; Track repaints it
 * as the highlight moves, and close-up hides it. ShownIndex links them: it is set before each
 * paint because the owner's OnPaint reads it.
 */
#include "forms/TComboBoxHint.h"

#include "forms/GuiPalette.h"
#include "forms/TAdvComboBox.h"
#include "foundation/colors/TColorManager.h"

#include <QAbstractItemView>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

TComboBoxHint::TComboBoxHint(TAdvComboBox *combo, int32_t width, int32_t height, PaintEvent onPaint)
    : QWidget(combo, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus),
      Combo(combo), PreviewWidth(width), PreviewHeight(height), OnPaint(std::move(onPaint))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    combo->OnDropDown = [this] { ShowPreview(); };
    combo->OnCloseUp = [this] { HidePreview(); };
    // The highlighted item is reported as it changes, so nothing polls while the list is open.
    QObject::connect(combo, &QComboBox::highlighted, this, [this](int index) { Track(index); });
}

QPoint TComboBoxHint::PreviewPosition(const QRect &comboOnScreen, int32_t listWidth, QSize preview,
                                      const QRect &screen)
{
    int32_t left = comboOnScreen.left() + listWidth;
    // On a screen 1920 wide starting at 0, a combo at 1700 with a list 150 wide and a preview 200
    // wide gives 1850 + 200 = 2050, so the preview moves left to 1500. A combo in the left half
    // keeps its preview on the right even past the edge.
    if (left + preview.width() > screen.left() + screen.width() &&
        comboOnScreen.center().x() > screen.center().x())
        left = comboOnScreen.left() - preview.width();
    return {left, comboOnScreen.top() + comboOnScreen.height()};
}

void TComboBoxHint::ShowPreview()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window,
                    QColorFromRef(ColorManager().CurrentPalette().Color(csPageBackground)));
    setPalette(colors);
    resize(PreviewWidth, PreviewHeight);
    const QWidget *list = Combo->view()->window();
    const int32_t listWidth = list->isVisible() ? list->width() : Combo->width();
    const QRect comboOnScreen(Combo->mapToGlobal(QPoint(0, 0)), Combo->size());
    move(PreviewPosition(comboOnScreen, listWidth, size(), Combo->screen()->geometry()));
    // Becomes -1 when the list has no current item, so OnPaint must cope with that.
    ShownIndex = Combo->view()->currentIndex().row();
    show();
    raise();
}

void TComboBoxHint::HidePreview()
{
    hide();
}

void TComboBoxHint::Track(int index)
{
    if (!isVisible() || index == ShownIndex)
        return;
    ShownIndex = index;
    repaint();
}

void TComboBoxHint::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (OnPaint) {
        OnPaint(*this, painter);
        return;
    }
    painter.fillRect(event->rect(), QToolTip::palette().color(QPalette::ToolTipBase));
}
