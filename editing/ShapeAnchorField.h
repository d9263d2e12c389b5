#pragma once
// A floating shape's anchor: an empty anchor field in the text, inserted as an undoable
// edit. The shape is in the document exactly while its field is in the text.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

class TDoc;

void InsertShapeAnchor(TDoc &doc, ObjectHandle shape, const TTextPos &pos);
