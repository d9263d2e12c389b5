#pragma once
// Built-in styles that generated content needs (TOC, Index, Index Heading), given to a
// document that lacks them.
#include "document/TStyle.h"

#include <vector>

class TDoc;

// Adds those of the styles the document lacks, from the default style set, as one
// style-list change; nothing when it has them all.
void ImportBuiltInStyles(TDoc &doc, const std::vector<TBuiltInStyleId> &ids);
