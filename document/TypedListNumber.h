#pragma once
// A list number typed at the start of a paragraph ("1.", "(iv)", "b)"): the number formats
// it can stand for and the value in each.
#include "document/TNumberFormat.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct TTypedNumberCandidate
{
    TNumberFormat Format;
    int32_t Value;
};

// False when text is no typed number. Otherwise the candidates, and in rest the text with
// the number taken out (the punctuation left: "(iv)" gives "()").
bool RecognizeTypedListNumber(std::u16string_view text, std::u16string *rest,
                              std::vector<TTypedNumberCandidate> &candidates);
