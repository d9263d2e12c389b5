#pragma once
// The colour schemes that come with the program, offered by name in the colour mode
// settings; the dark and tinted modes start from two of them.
#include <span>

struct TBuiltInColorScheme
{
    const char *Name; // not translated
    const char *Hex;  // the scheme text form (SchemeFromHex)
};

// The 17 schemes in the order they are offered; the first leaves every slot unset.
std::span<const TBuiltInColorScheme> BuiltInColorSchemes();
