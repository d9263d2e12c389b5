#pragma once
// The styles part: paragraph styles become the document's styles with their effective
// attributes, character styles the load's file style sheet, numbering styles link lists;
// the document defaults become the load's default attributes.
#include "wordformats/docx/TDocxReadState.h"

constexpr int32_t kDocxDefaultSize = 20; // half-points
// A paragraph's style field holds 32,768 indices, so paragraph styles past them would
// stand for others; the document keeps at most this many, below that for the styles the
// load adds after the read.
constexpr int32_t kMaxDocxStyles = 32000;

void DocxReadStyles(TDocxReadState &state);
// After the body: no style keeps a clear tab stop.
void DocxRemoveStyleClearTabs(TDocxReadState &state);
