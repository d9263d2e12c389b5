#pragma once
// Formatting properties of ODT style elements (style:paragraph-properties,
// style:text-properties and their kin) into the model's paragraph and character records.
#include "wordformats/odt/TOdtReadState.h"

// Relative font sizes (percentages) are held as minus the percentage until resolved.
constexpr int32_t kMaxOdtRelativeSize = 1000;
// Half-points.
constexpr int32_t kMaxOdtFontSize = 3276;

void OdtApplyProperties(const TXML *properties, TParAttrs &par, TCharAttrs &chars,
                        TOdtReadState &state);
// Moves the stops of the tab table by the left indent when the file counts tabs from the
// indent.
void OdtShiftTabsByIndent(TParAttrs &par, const TOdtReadState &state);
inline bool OdtIsRelativeSize(int32_t size)
{
    return size < 0 && size != kUnsetCharAttr;
}
// A relative size taken of the base size; other sizes unchanged.
int32_t OdtResolveSize(int32_t size, int32_t base);
// The text of an element: its text pieces joined.
WideString OdtElementText(const TXML *element);
AnsiString OdtAttribute(const TXML *element, std::string_view name);
