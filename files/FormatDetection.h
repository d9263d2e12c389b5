#pragma once
// Which format a file has, by its signatures only, before any reader runs.
#include "files/TLoadContext.h"

#include <cstddef>

// Whether the file has the signature of format; every format above 5 always has.
bool DetectFormatIs(int32_t format, TLoadContext &context);
// The first of 0, 2, 4, 1, 3, 5 whose test succeeds; else plain text.
int32_t DetectFormat(TLoadContext &context);

// Bytes of the "WordDocument" stream kept as the Word file header.
constexpr size_t kWordFileHeaderSize = 1536;
// The DOC test, run once per load: the source opened as a compound file whose
// "WordDocument" stream starts with a Word 6/95 or 97-2003 file header. The storage and
// the header are kept in the context; a storage of another kind is let go, and the read
// position stays where it was.
bool DetectWordStorage(TLoadContext &context);
