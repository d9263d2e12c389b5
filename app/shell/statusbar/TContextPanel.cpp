/*
 * Shows marked-up text in a box inset by a one-pixel frame that the panel paints itself. Setting
 * the message finds the width and fixes only the height; the caller applies the returned width,
 * and the resize lays the text out again.
 */
#include "app/shell/statusbar/TContextPanel.h"

#include "forms/GuiPalette.h"
#include "forms/THyperBox.h"
#include "foundation/UIFontScale.h"

#include <QPainter>

namespace {

constexpr uint32_t kBackgroundColor = 0xC0FFFF;
constexpr uint32_t kFrameColor = 0x808080;
constexpr int kFrame = 1;
constexpr int32_t kBaseStartWidth = 128;
constexpr int32_t kWidthStep = 16;
constexpr int32_t kMaxWidth = 4000;

} // namespace

TContextPanel::TContextPanel(QWidget *parent) : QWidget(parent), box_(new THyperBox(this))
{
    setObjectName(QStringLiteral("ContextPanel"));
    box_->Border = false;
    box_->BackgroundColor = kBackgroundColor;
    box_->VisibleLines = kAllLines; // one line, never a bar
    box_->move(kFrame, kFrame);
}

int TContextPanel::SetMessage(const QString &markup)
{
    box_->Text = markup;
    // From the start width, wider until the text stands on one line.
    int32_t width = ScaleByUIFont(kBaseStartWidth);
    box_->Layout(width, 0);
    // The limit ends the search even when the text never comes down to one line; the height below
    // still counts a single line.
    while (box_->Lines.size() > 1 && width < kMaxWidth) {
        width += kWidthStep;
        box_->Layout(width, 0);
    }
    const int height = box_->GetLineHeight() + 2 * box_->TopMargin + 2 * kFrame + 2;
    setFixedHeight(height);
    return width + 2 * kFrame;
}

void TContextPanel::resizeEvent(QResizeEvent *)
{
    box_->resize(width() - 2 * kFrame, height() - 2 * kFrame);
    box_->LayoutText();
}

void TContextPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColorFromRef(kFrameColor));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
