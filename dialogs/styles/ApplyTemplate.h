#pragma once
// Applying a document or template to the active document: the page setup of its first
// section to the whole document and all its styles, replacing those of the same name.
// One undoable operation.
class TDoc;

// Whether anything changed.
bool ApplyDocumentTemplate(TDoc &doc, const TDoc &source);
