#pragma once
// The reader of Word binary documents (Word 6/95 and 97-2003, "DOC"): the loading
// driver runs it for format 1 on the storage that format detection opened.
#include "files/TLoadContext.h"

#include <cstdint>

// False when the file was refused (the reason in the context's reader message) or could
// not be read.
bool ReadDocFile(TLoadContext &context);
