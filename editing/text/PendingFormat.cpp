/*
 * Lays formatting chosen at the caret over doc.SelectionCharFormat, with sfKeepTypingFormat
 * deciding whether it is used later.
 */
#include "editing/text/PendingFormat.h"

#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"

bool HasPendingFormat(const TDoc &doc)
{
    return doc.StateFlag(sfKeepTypingFormat);
}

void SetPendingFormat(TDoc &doc, const TCharAttrs &attrs)
{
    OverlayCharAttrs(doc.SelectionCharFormat, attrs);
    if (doc.StateFlag(sfShown))
        doc.SetStateFlag(sfKeepTypingFormat, true);
}

void FillFromPendingFormat(const TDoc &doc, TCharAttrs &format)
{
    if (HasPendingFormat(doc))
        FillUnsetCharAttrs(format, doc.SelectionCharFormat);
}

// Only the flag goes; SelectionCharFormat keeps the attributes laid over it.
void ClearPendingFormat(TDoc &doc)
{
    doc.SetStateFlag(sfKeepTypingFormat, false);
}
