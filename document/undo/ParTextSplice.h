#pragma once
// Splicing paragraph text for the text insert/delete record: where inserted text goes,
// cutting a stretch out of a paragraph, and the stored form of removed paragraphs (each
// ends with U+001D, optionally followed by U+001E and its raw TParAttrs).
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"

#include <cstdint>
#include <vector>

class TPar;

// Character positions in text bytes [from, to): a text unit or a code 23-27 counts one.
int32_t CountCharPositions(const TMemory &text, int32_t from, int32_t to);
// The default format replayed through the attribute codes before pos.
void CharFormatAtByte(const TMemory &text, int32_t pos, TCharAttrs &attrs);

// Where text inserted at offset goes: just after the character before it, past the field
// codes that follow that character (at offset 0 past every code before the first
// character). The fields of the field codes passed are added to passed.
int32_t InsertionByteOffset(const TPar &par, int32_t offset, std::vector<ObjectHandle> &passed);
// Where a cut from offset starts: just after the character before it; 0 at offset 0.
int32_t CutStartByteOffset(const TPar &par, int32_t offset);
// Where a cut up to offset ends: at the character at offset, behind the codes before
// it; the end of the buffer when offset is the paragraph's length.
int32_t CutEndByteOffset(const TPar &par, int32_t offset);

// Puts bytes into the paragraph at pos and counts their positions into its length.
void InsertParText(TPar &par, int32_t pos, const uint8_t *bytes, int32_t n);
// Appends bytes [from, to) of the paragraph to store and removes them, except the field
// codes at from whose fields are in keep: those stay. Returns where the cut was (behind
// the kept codes).
int32_t CutParText(TPar &par, int32_t from, int32_t to, const std::vector<ObjectHandle> &keep,
                   TMemory &store);

// One paragraph of a store: its text bytes and the format record after its separator.
struct StoredPar
{
    int32_t TextStart = 0;
    int32_t TextEnd = 0;
    bool Ended = false; // a separator follows; false only for the rest after the last one
    bool HasAttrs = false;
    TParAttrs Attrs{};
};
// The paragraphs of a store, the rest after the last separator included (possibly empty).
std::vector<StoredPar> SplitStoredPars(const TMemory &store);
// Appends the whole paragraph with its separator, and its format record unless it equals
// previous.
void AppendStoredPar(TMemory &store, const TPar &par, const TParAttrs *previous);
