#pragma once
// The paragraph commands that put the list gallery's default entries on the selection:
// Bullets, Numbering and Outline list toggle their kind's default list; List opens the
// Bullets and Numbering dialog on the selection's list; Select list in document selects
// the paragraphs of the list highlighted on the Lists page.
#include "app/CommandIds.h"
#include "foundation/HandleTable.h"

class TAutoList;
class TDoc;

// A list of the document defined like definition for the selection: one its paragraphs
// can join, else a new copy.
ObjectHandle ListForSelection(TDoc &doc, const TAutoList &definition);

bool GalleryListCommandCarried(TCommandId id);
// Select list in document needs a list highlighted on the Lists page.
bool GalleryListCommandEnabled(TCommandId id);
// False for an id it does not run.
bool ExecuteGalleryListCommand(TDoc &doc, TCommandId id);
