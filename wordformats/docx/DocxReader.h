#pragma once
// The DOCX reader that the loading driver runs for format 2: the package, settings,
// properties, numbering and styles, then the body with its stories.
#include "files/TLoadContext.h"

// False when the package has no content types or no main part with content.
bool ReadDocxFile(TLoadContext &context);
