#pragma once
// ocPasteFragment: a range of the document copied or moved to another position of the same
// document. The range is written as RTF and pasted back through the paste operation,
// which brings its formatting along; a move then deletes the source.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"

#include <cstdint>

class TDoc;
class TCompoundFragment;

// Caller flags.
enum : int32_t
{
    kFragmentPasteAllFormatting = 0x0002,
    kFragmentTextOnly = 0x0400,
    kFragmentMove = 0x2000,
};

// Start..End, or Source as PasteFragment takes it, copied or moved to Target.
struct TPasteFragmentRequest
{
    static constexpr TOperationCode kCode = ocPasteFragment;
    const TCompoundFragment *Source = nullptr;
    TTextPos Start{};
    TTextPos End{};
    TTextPos Target{};
    int32_t Flags = 0; // the caller flags above
};

void RegisterPasteFragmentOperation();
// source: the ranges to copy, or none for start..end (the only range taken for now).
void PasteFragment(TDoc &doc, const TCompoundFragment *source, const TTextPos &start,
                   const TTextPos &end, const TTextPos &target, int32_t flags);
