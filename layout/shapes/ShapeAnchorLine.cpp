/*
 * Finds the anchor's line among the paragraph's lines that have a Box; a line of length 0 counts
 * as one character, so it can match.
 */
#include "layout/shapes/ShapeAnchorLine.h"

#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "layout/lines/TLine.h"

#include <algorithm>

TLine *AnchorLineOf(const TShape &shape)
{
    if (!shape.AnchorPar)
        return nullptr;
    for (TLine *line : shape.AnchorPar->Lines())
        if (line->Box && shape.AnchorOffset >= line->StartOffset &&
            shape.AnchorOffset < line->StartOffset + std::max(line->Length, 1))
            return line;
    return nullptr;
}
