#pragma once
// Painting the status bar into an image: the background, the progress meter or message,
// each shown panel (texts, target fill, icons, view pictures, zoom slider) and the
// highlights with their tints, in the light or the dark interface colours.
#include "app/shell/statusbar/StatusBarPanels.h"
#include "app/shell/statusbar/StatusMessages.h"
#include "app/shell/statusbar/ZoomSlider.h"

#include <QFont>
#include <QImage>

#include <array>

struct TStatusBarState;

struct TStatusBarPaintInput
{
    const TStatusBarState &state;
    const TStatusBarLayout &layout;
    const TStatusMessages &messages;
    const std::array<AnsiString, kStatusPanelCount> &texts;
    uint8_t hotPanel = kNoPanel;
    uint8_t pressedPanel = kNoPanel;
    TZoomPart hotZoomPart = zpNone;
    TZoomPart zoomDrag = zpNone;
    bool blinkPhase = false;
    int32_t innerMargin = 0;
    int32_t separator = 1;
    TZoomGeometry zoom;
    TStatusBarFrame frame;
};

void PaintStatusBar(QImage &image, const QFont &font, const TStatusBarPaintInput &input);
