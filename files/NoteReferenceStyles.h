#pragma once
// Note marks after a load: the file's "Footnote Reference" and "Endnote Reference" styles
// become the document's reference formats, and the automatic numbers of the note texts
// take their style.
struct TLoadContext;

void ApplyNoteReferenceStyles(TLoadContext &context);
