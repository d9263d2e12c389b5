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
