#pragma once
// The document state flags that the field fix-up around an edit reads (DocumentFields.h);
// the editing operations set them. Two share their code with a flag of text editing
// (TextEditStateFlags.h), so setting either sets both.
#include "document/DocStateFlags.h"

enum : TStateFlag
{
    sfDeletingOnePicture = 81,
    sfInsertingLinkText = 84, // a link's shown text goes in: fields inside it are lifted
    sfInsertingStructure = 85,
    sfInsertingFragment = 86,
    sfMovingPars = 87,
};
