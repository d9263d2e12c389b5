#pragma once
// The value readers of paragraph properties that need more than one attribute: shading,
// borders and tab stops, and the merge of a paragraph's attributes with those of its
// style or list level.
#include "document/TBorderSet.h"
#include "document/TParAttrs.h"
#include "files/xml/TXML.h"

#include <cstdint>

// A tab of this type removes an inherited tab at its position.
constexpr int32_t kDocxClearTab = 5;

// "w:shd": the colour of "w:color" for a solid pattern, else of "w:fill"; color is left
// as it was when that attribute is absent.
void DocxReadShading(const TXML *element, int32_t &color);
// A border element into a line: kind, width (eighths of a point), colour, spacing.
void DocxReadBorder(const TXML *element, TBorderLine &line);
// "w:tabs" into the attributes' tab table (unset when it holds no tab).
void DocxReadTabs(const TXML *element, TParAttrs &attrs);
// Unset fields of target take the source's; tab tables are joined, the target's stops
// (clear ones included) winning at equal positions.
void MergeParAttrs(TParAttrs &target, const TParAttrs &source);
// The tab table without its clear stops.
void RemoveClearTabs(TParAttrs &attrs);
