#pragma once
// The labels of list paragraphs: one pass numbers every list paragraph of a document in
// document order and rebuilds the hidden label paragraph that layout draws in front of
// its first line. A label is rebuilt, and its owner laid out again, only when its bytes,
// indents, tabs or alignment changed, so edits that keep the numbers cost no layout.
#include "document/TNumberFormat.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// The number in a numbering style; the end of paragraph par gives the language of
// ordinals and words. Values a style cannot show, and bullets, give an empty text.
WideString FormatNumberByType(TDoc &doc, int32_t par, int32_t value, TNumberFormat format);

// The pass: every label brought up to date; clears the document's stale-labels flag.
void UpdateListLabels(TDoc &doc);
