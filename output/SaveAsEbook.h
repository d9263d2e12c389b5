#pragma once
// The Save as eBook command: the file name and the form asked for, the ePub written with
// the form's fields and cover, the fields kept for the document, and the outside MOBI
// converter started when the user has put one in place. Cancel takes the options the form
// changed back.
#include "platform/Status.h"

class TDoc;
class TEbookForm;

// Whether the eBook was written.
bool SaveAsEbookCommand(TDoc &doc);
// The form's Preview button: the eBook written to a temporary ".epub" and opened on the
// desktop; with nothing to open it, the message that no reader is there. False when the
// form's checks failed (the failure is shown).
bool PreviewEbook(TEbookForm &form);
