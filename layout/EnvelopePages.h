#pragma once
// How many pages at the end of the laid-out document are envelopes: pages holding a line
// of a paragraph in an envelope address style. Printing and the envelope dialog ask it.
#include <cstdint>

class TDoc;

// Counted back from the last page, never the first, up to the first page without one.
int32_t CountEnvelopePages(TDoc &doc);
