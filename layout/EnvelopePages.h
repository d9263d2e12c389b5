#pragma once
// How many pages at the end of the laid-out document are envelopes: pages holding a line
// of a paragraph in an envelope address style. Printing and the envelope dialog ask it.
#include <cstdint>

class TDoc;
class TPar;

// Counted back from the last page, never the first, up to the first page without one.
int32_t CountEnvelopePages(TDoc &doc);
// A paragraph in one of the two envelope address styles.
bool IsEnvelopeAddressParagraph(const TDoc &doc, const TPar &par);
// The laid-out page holds a line of such a paragraph.
bool PageHoldsEnvelopeAddress(TDoc &doc, int32_t page);
// The page of the paragraph's first (or last) line; -1 when it is not laid out.
int32_t PageOfParagraphLine(const TPar &par, bool lastLine);
