#pragma once
// The picture of the Borders dialog: a hidden document the size of the picture holding
// two short paragraphs that share the border set and the shading, so the between line
// shows; laid out and painted as a document is. The five hit bands, 10 pixels wide, are
// centred on the laid-out edges.
#include "document/TBorderSet.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>

struct BordersPicture
{
    QImage Image;
    std::array<QRect, kBorderSetLineCount> Bands; // left, top, right, bottom, between
};

// Mixed lines are drawn as none; shading kUnsetParAttr as none.
BordersPicture PaintBordersPreview(const TBorderSet &set, int32_t shading, QSize size,
                                   const QColor &background);

class QPainter;
class QFont;

// A row of a border-width list: its label, then a bar as thick as the width on screen.
void PaintBorderWidthRow(QPainter &painter, const QRect &rect, int row, const QColor &ink,
                         const QFont &font);
// The row of a border-width list showing width; the second row (1/2 pt) when not listed.
int BorderWidthRow(int32_t width);
