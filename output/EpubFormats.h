#pragma once
// The formats of the ePub's chapters as records: each slot (body text, Heading 1-9) counts
// the paragraph and character formats of its paragraphs, normalised as the style sheet
// writes them.
#include "output/EpubRun.h"

#include <climits>

class TPar;
struct TRegFont;

namespace epub_formats {

constexpr int32_t kUnsetLineHeight = INT32_MIN;

const TRegFont *FontEntry(int32_t font);
bool IsSymbolFontHandle(int32_t font);
TEpubCharRecord EmptyRecord();
// The record of a run, normalised as the style sheet writes it.
TEpubCharRecord NormalizedRecord(const TEpubRun &run, const TCharAttrs &raw, int32_t lineHeight);
int32_t LineHeightOf(const TPar &par);
TParAttrs NormalizedPar(TEpubRun &run, int32_t par);
// Whether the record needs a class of its own: it differs from the slot base.
bool NeedsClass(const TEpubSlot &slot, const TEpubCharRecord &record);

} // namespace epub_formats
