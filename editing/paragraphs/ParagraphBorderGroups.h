#pragma once
// The run of neighbouring paragraphs that the layout draws one border or one shading
// around: neighbours join while they share the set and stand nearly at the same indents,
// within the cell, section, header or footer, or note story of the paragraph.
#include <cstdint>

class TDoc;

enum ParagraphGroupAttr : int32_t
{
    pgBorders = 22,
    pgShading = 23,
};

void GetParagraphGroup(TDoc &doc, int32_t index, ParagraphGroupAttr attr, int32_t &first,
                       int32_t &last);
void GetBorderGroup(TDoc &doc, int32_t index, int32_t &first, int32_t &last);
void GetShadingGroup(TDoc &doc, int32_t index, int32_t &first, int32_t &last);
