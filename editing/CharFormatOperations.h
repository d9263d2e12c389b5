#pragma once
// Character formatting of a selection, of the word at the caret or of the text to be
// typed (ocFormatFont and ocFormatFontRelative). Every change of text format is a
// TFormatFontOperation.
#include "document/TCharAttrs.h"
#include "document/TOperationCode.h"
#include "document/selection/TCompoundFragment.h"

#include <cstdint>
#include <vector>

class TDoc;

// A highlight of this value in a format given to FormatFont leaves the highlight alone.
constexpr int32_t kKeepHighlight = static_cast<int32_t>(0xFE000000);
// FormatFont option: the post-edit update restores no selection.
constexpr uint8_t kFormatFontClearSelection = 2;
// Relative steps of the size attribute: the next listed size down or up.
constexpr int32_t kNextSmallerSize = -2000;
constexpr int32_t kNextLargerSize = 2000;

// Switching one attribute of a group on switches the others off in the same change.
void ResolveExclusiveAttrs(TCharAttrs &attrs);

// The program's font sizes in half-points, ascending (the options' list).
const std::vector<int32_t> &FontSizeList();
void SetFontSizeList(std::vector<int32_t> sizes);

// The value a relative step gives attribute n from current, clamped to its range.
int32_t RelativeAttrValue(int n, int32_t current, int32_t step);

// range wins over fragment; options: kFormatFontClearSelection.
void FormatFont(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                const TCharAttrs &attrs, uint8_t options);
void FormatFontRelative(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                        int n, int32_t step);

// One attribute of the selection stepped as RelativeAttrValue steps it.
struct TFormatFontRelativeRequest
{
    static constexpr TOperationCode kCode = ocFormatFontRelative;
    int32_t Attribute = 0; // TCharAttr
    int32_t Step = 0;
};
