#pragma once
// Old-style paragraph numbering made lists one paragraph at a time: readers give every
// numbered paragraph a single-level list of its own that keeps the texts around its
// number. After loading, the paragraphs of one run share one list again, the levels get
// their label texts, and equal bullet lists become one.
struct TLoadContext;

void ConvertLegacyNumbering(TLoadContext &context);
