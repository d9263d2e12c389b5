#pragma once
// The reader of Word binary documents (Word 6/95 and 97-2003, "DOC"): the loading
// driver runs it for format 1 on the storage that format detection opened.
#include "files/TLoadContext.h"

#include <cstdint>

// "Document "%s" cannot be opened because Quillmar doesn't support MS Word encrypted
// documents.", with the file name.
constexpr int32_t kTextEncryptedWordFile = 226;

// False when the file was refused (the reason in the context's reader message) or could
// not be read.
bool ReadDocFile(TLoadContext &context);
