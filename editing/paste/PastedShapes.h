#pragma once
// A paste of floating shapes only (a copy of selected shapes): the shapes are anchored at
// the caret and become the selected shapes; no text is inserted.
class TDoc;

// Moves every floating shape of source into doc, anchored at the caret (within its
// paragraph); the pasted shapes become the selected shapes and the caret stays. Runs
// inside an open operation.
void InsertFloatingShapes(TDoc &doc, TDoc &source);
