#pragma once
// The Windows Write reader (format 5): text, fonts with their code pages, character and
// paragraph formatting, tab stops and page breaks. Header and footer paragraphs, bitmaps
// and embedded objects are dropped.
struct TLoadContext;

// False for a file too large or damaged where it is read; the document keeps what was
// read up to then. A failed read of the source throws the toolkit's LoaderReadError.
bool ReadWriFile(TLoadContext &context);
