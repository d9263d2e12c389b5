#pragma once
// Applies property lists SPRM by SPRM to the reader's records: CHPXs and PAPXs of the
// formatting runs, the UPXs of styles and list levels, and piece modifiers.
#include "wordformats/doc/DocCharProps.h"
#include "wordformats/doc/DocParProps.h"

#include <cstddef>
#include <string_view>

// A CHPX: record first becomes all unset.
void DocApplyChpx(DocReadState &state, std::string_view list, TDocCharProps &record);
// A PAPX (a style number in its first two bytes, then the SPRMs): record first becomes
// all unset, then takes the style's formatting (style mode: cleared attributes, the tab
// table of the based-on style when there is one, else widow control on).
void DocApplyPapx(DocReadState &state, std::string_view papx, TDocParProps &record, bool styleMode,
                  bool hasBase = false);
// The paragraph SPRMs of list from start on, applied to record as it is.
void DocApplyParSprms(DocReadState &state, std::string_view list, size_t start,
                      TDocParProps &record, bool styleMode);
// A piece modifier: its paragraph SPRMs to par, its character SPRMs to chars.
void DocApplyModifier(DocReadState &state, std::string_view list, TDocParProps &par,
                      TDocCharProps &chars);

// The scale a piece modifier gives the pictures of its piece, in tenths of a percent;
// 0 where it gives none.
struct TDocPictureScale
{
    int32_t x = 0;
    int32_t y = 0;
};
TDocPictureScale DocModifierPictureScale(const DocReadState &state, std::string_view modifier);
