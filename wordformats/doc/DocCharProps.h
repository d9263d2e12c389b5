#pragma once
// The reader's character property record: the 23 character attributes and the twelve
// further values Word keeps beside them, filled SPRM by SPRM from a property list, and
// the rules that merge such a record over the formatting in force.
#include "document/TCharAttrs.h"
#include "wordformats/doc/DocReadState.h"
#include "wordformats/doc/DocSprmTable.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <cstdint>
#include <string_view>

enum TDocCharExtra : size_t
{
    dxSpecial = 0,
    dxSymbol,
    dxObject,
    dxData,
    dxOle2,
    dxPictureLocation,
    dxObjectLocation,
    dxUnused,
    dxDeleted,
    dxEastAsianFont,
    dxFontHint,
    dxCharSet,
};

constexpr int32_t kAsStyleToggle = 128;
constexpr int32_t kOppositeToggle = 129;
constexpr int32_t kEastAsianHint = 1;

struct TDocCharProps
{
    TCharAttrs attrs;
    TWordCharExtras extras;
    // Of a list level's label (picture bullets).
    int32_t pictureBulletFlag;
    int32_t pictureBulletIndex;
    // A highlight SPRM gave the highlight colour: character shading later in the same
    // list does not replace it, as the highlight is drawn over the shading.
    bool highlightMarked;
};

// Every value unset.
void DocClearCharProps(TDocCharProps &record);

bool DocIsCharToggle(int attr);
// Two 129 in one record cancel; every other value is stored.
void DocSetCharToggle(int32_t &value, int32_t operand);

// One character SPRM (its operand: the bytes after the code).
void DocCharSprm(DocReadState &state, TDocSprm effect, std::string_view operand,
                 TDocCharProps &record);

// Every set value of source over dest; toggles 128 take style's value, 129 the opposite
// of dest's.
void DocMergeCharAttrs(TCharAttrs &dest, const TCharAttrs &source, const TCharAttrs &style);
