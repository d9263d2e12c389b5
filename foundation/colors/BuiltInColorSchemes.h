#pragma once
// The colour schemes that come with the program, offered by name in the colour mode
// settings; the dark and tinted modes start from two of them.
#include "foundation/colors/TColorScheme.h"
#include "platform/StringTypes.h"

#include <span>
#include <utility>
#include <vector>

struct TBuiltInColorScheme
{
    const char *Name; // not translated
    const char *Hex;  // the scheme text form (SchemeFromHex)
};

// The 17 schemes in the order they are offered; the first leaves every slot unset.
std::span<const TBuiltInColorScheme> BuiltInColorSchemes();

// The schemes as the colour mode settings offer them: each name with its scheme read from
// its text, in the table's order.
std::vector<std::pair<AnsiString, TColorScheme>> FillColorSchemeList();
// The position in that list of the scheme whose colours equal these, or -1.
int32_t FindColorPreset(const TColorScheme &scheme);
