#pragma once
// The styles part: paragraph styles become the document's styles with their effective
// attributes, character styles the load's file style sheet, numbering styles link lists;
// the document defaults become the load's default attributes.
#include "wordformats/docx/TDocxReadState.h"

constexpr int32_t kDocxDefaultSize = 20; // half-points

void DocxReadStyles(TDocxReadState &state);
// After the body: no style keeps a clear tab stop.
void DocxRemoveStyleClearTabs(TDocxReadState &state);
