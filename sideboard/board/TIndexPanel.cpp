/*
 * Gives the shared list page the index entry commands and memory slots; a hover highlights the
 * field's range as it is, without widening an empty one.
 */
#include "sideboard/board/TIndexPanel.h"

#include "document/fields/DocumentFields.h"
#include "embedded/CommandIds.h"
#include "sideboard/board/BoardMemories.h"

TIndexPanel::TIndexPanel(QWidget *parent)
    : TListPagePanel(kCmdGoToIndexEntry, kCmdDeleteIndexEntry, parent)
{
}

void TIndexPanel::Remember(TBoardMemories &memory, ObjectHandle current, int32_t top)
{
    memory.currentIndexEntry = current;
    memory.indexTop = top;
}

bool TIndexPanel::HoverRange(TDoc &doc, ObjectHandle field, TTextRange &range) const
{
    return GetFieldRange(doc, field, range);
}
