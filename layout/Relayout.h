#pragma once
// Re-layout of one paragraph after an edit: re-broken in place when its new lines place
// exactly as the old ones (only the paragraph is repainted), else noted so that the
// post-edit update paginates again from the page before it.
#include <cstdint>

class TDoc;

void ReflowEditedParagraph(TDoc &doc, int32_t par);
