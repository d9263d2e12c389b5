#pragma once
// Deleting one range or every range of a fragment as text insert/delete records
// of the open operation: how far a deletion may reach (paragraph marks, the
// story's last mark, table cells and rows), and what goes with the deleted text
// (note texts, headers and footers of removed sections).
#include "document/TOperationCode.h"
#include "document/TTextPos.h"

#include <cstdint>

class TDoc;
class TCompoundFragment;

// Deletion flags; unknown bits are ignored.
enum : int32_t
{
    dfNoDropCapCheck = 0x0004,
    dfKeepEndParFormat = 0x0008,
    dfKeepAttachedTexts = 0x0010, // note texts, headers and footers of removed sections
    dfFixupFromEnd = 0x0020,
    dfAdjustSpaces = 0x0040,
    dfAdjustSpacesAtWords = 0x0080, // 0x0040 for ranges that are whole words
    dfLastMarkWithWholePars = 0x0100,
    dfNoEndExtension = 0x0200,
    dfListItemFormat = 0x0800,
    dfKeepSectionFormats = 0x1000,
    dfSelectedShapes = 0x8000,
    // Note and header/footer texts removed whole, the story's last mark with them: a note
    // story keeps no empty paragraph behind the last note deleted.
    dfWholeAttachedTexts = 0x10000,
};

// fragment, when given, wins over start and end. Returns the number of ranges
// deleted.
int32_t DeleteText(TDoc &doc, const TCompoundFragment *fragment, const TTextPos &start,
                   const TTextPos &end, int32_t flags);

// The fragment's ranges deleted, or start..end without one.
struct TDeleteTextRequest
{
    static constexpr TOperationCode kCode = ocDeleteText;
    const TCompoundFragment *Fragment = nullptr;
    TTextPos Start{};
    TTextPos End{};
    int32_t Flags = 0;
};
