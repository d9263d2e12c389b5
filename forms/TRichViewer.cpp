/*
 * Draws a short marked-up text in the tool-tip colours from lines that TRichViewerLayout has
 * wrapped. SetText and resizeEvent bring Width up to date before the text is laid out, because the
 * wrapping depends on it. Painting then only walks the finished lines and draws their runs.
 */
#include "forms/TRichViewer.h"

#include "forms/GuiPalette.h"
#include "foundation/InterfaceScale.h"
#include "foundation/languages/LanguagePack.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// The English articles keep to their words only while no language pack is in effect.
bool ArticlesKeepWithNext()
{
    return LanguagePackState().languageCode.empty();
}

} // namespace

TRichViewer::TRichViewer(QWidget *parent) : QWidget(parent)
{
    Margin = kMargin;
    ScaleByUIPercent(Margin);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    BaseFont = font();
    Width = width();
}

void TRichViewer::SetText(const QString &text)
{
    BaseFont = font();
    Width = width();
    TRichViewerLayout::SetText(text, ArticlesKeepWithNext());
    update();
}

void TRichViewer::FitWidth(int32_t minWidth)
{
    resize(TRichViewerLayout::FitWidth(minWidth), height());
}

void TRichViewer::paintEvent(QPaintEvent *event)
{
    if (Text.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::ToolTipBase));
    const QColor infoText = palette().color(QPalette::ToolTipText);
    for (size_t i = 0; i < Lines.size(); ++i) {
        const int32_t y = int32_t(i) * LineHeight + Margin;
        for (const TRVRun &run : Runs(Lines[i])) {
            const QFont font = FontOf(run.State);
            painter.setFont(font);
            painter.setPen(run.State.Color == TRVColor::A
                               ? infoText
                               : QColorFromRef(RVColorRef(run.State.Color)));
            // A point given to drawText is the baseline, so the ascent of the run's font is added
            // to the top of the line. With Margin 4 and LineHeight 15, the line at index 2 has its
            // top at 34.
            painter.drawText(QPoint(run.X, y + QFontMetrics(font).ascent()), run.Text);
        }
    }
}

void TRichViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A change of height alone keeps the lines as they are.
    if (Text.isEmpty() || Width == width())
        return;
    Width = width();
    LayoutLines();
    update();
}
