#pragma once
// The small value readers every DOCX routine shares: toggles, on/off attributes, numbers
// and colours.
#include "files/xml/TXML.h"
#include "wordformats/docx/TDocxReadState.h"

#include <cstdint>
#include <string_view>

constexpr int32_t kDocxStyleToggleOn = 129; // the opposite of the inherited value

// "w:val" absent, empty, "on", "1" or "true": 1 (129 inside a style definition); else 0.
int32_t DocxReadToggle(const TXML *element, const TDocxReadState &state);
// When the attribute is present, flag := its value is "on", "1" or "true"; the result is
// the flag then, false when absent (the flag left as it was).
bool DocxReadOnOffAttr(const TXML *element, std::string_view name, bool &flag);
bool DocxReadWordOnOffAttr(const TXML *element, std::string_view name, bool &flag);
// The "w:" attribute as a decimal integer; def when absent or not one.
int32_t DocxWordInt(const TXML *element, std::string_view name, int32_t def);
// The attribute as a 64-bit decimal integer, such as a length in EMU; 0 when absent.
int64_t DocxAttributeInt64(const TXML *element, std::string_view name);
// "w:val" as text (empty when absent).
AnsiString DocxWordVal(const TXML *element);
// "auto" and anything that is not hexadecimal RRGGBB give the automatic colour; else
// 0x00BBGGRR.
int32_t DocxColorValue(std::string_view text);
