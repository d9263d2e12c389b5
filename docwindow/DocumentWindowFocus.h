#pragma once
// Side panels and commands hand the keyboard back to the document they acted on.
class TDoc;

// The document's window takes the focus; nothing happens for a document without one.
void FocusDocumentWindow(const TDoc &doc);
