#pragma once
// The document state flags that text insertion, deletion, replacement and
// typing set and read (EditStateFlags.h names those of the undo history and the
// dispatcher).
#include "document/fields/FieldFixupFlags.h"
#include "document/selection/InputLanguage.h"
#include "document/undo/EditStateFlags.h"

enum : TStateFlag
{
    sfInsertWithoutFixup = 79, // the caller brackets the insertion with its own fix-up
    sfReplacing = 80,          // a replacement runs its own fix-up around the deletion
    sfDeleteEverything = sfDeletingOnePicture, // a caller empties the document (code 81)
    sfReplaceWithoutFixup = 82,                // the replacement's caller runs the fix-up
    sfNoHyperlinkTextFormat = 83,
    sfFixupInsertsPars = sfInsertingFragment, // the fix-up brackets an insertion of paragraphs
    sfKeepParFormatsOnReplace = 132,
    sfNoNoteReordering = 133,
    sfOuterTableOperation = 141,     // a deletion or table operation runs the table clean-up itself
    sfNormalizeAfterRowFormat = 142, // a row format change ends with the table clean-up
    sfTypeOverCellMarks = 145,       // the cell rules of deletion and typing are off
};
