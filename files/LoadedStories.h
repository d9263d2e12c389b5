#pragma once
// What the loading driver completes after a reader: the page settings this system keeps
// for the whole document, and the stories a reader collected apart from the main text.
struct TLoadContext;

// Every section takes the first section's mirror margins, facing pages and endnote
// placement; negative margins become 0.
void EqualizeDocumentPageSettings(TLoadContext &context);
// The footnote, endnote and header/footer paragraphs join the document's stories, in
// this order.
void AppendLoadedStories(TLoadContext &context);
