#pragma once
// The document window of a document shown in the program; nullptr for a document
// without one.
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"

inline TDocForm *DocumentFormOf(const TDoc &doc)
{
    return dynamic_cast<TDocForm *>(doc.Window());
}
