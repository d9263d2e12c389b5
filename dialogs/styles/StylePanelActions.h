#pragma once
// What the Styles page does to the active document's styles: edit or create one in the
// style editor, delete one, re-base one by dropping it on another. Each change is one
// style-list operation, after which the changed style is the page's chosen one.
#include <cstdint>

class TDoc;

// A new style when isNew, else the style at index. Cancel puts the document's lists back.
// Whether anything was applied.
bool EditPanelStyle(TDoc &doc, int32_t index, bool isNew);
// With the Style dialog's refusals and questions; whether anything was deleted.
bool DeletePanelStyle(TDoc &doc, int32_t index);
// Gives the selection's paragraphs (the caret's paragraph when nothing is selected) the
// style's whole format.
void ApplyPanelStyle(TDoc &doc, int32_t index);
// A caret alone leaves the selection's one range cleared at the text's start; the style
// operations take the selection, so it is put at the caret to reach the caret's paragraph.
void AnchorEmptySelectionAtCaret(TDoc &doc);
// The Import Styles dialog from the program's sources into the document, one operation;
// Cancel puts the document's lists back. Whether anything was imported.
bool ImportPanelStyles(TDoc &doc);
// Makes target the base of dragged when the style list allows it.
bool RebasePanelStyle(TDoc &doc, int32_t dragged, int32_t target);
