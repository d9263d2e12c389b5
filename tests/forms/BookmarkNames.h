#pragma once
// Distinct strings for browse lists of any length: "mark1000", "mark1001", ...
#include "platform/StringTypes.h"

#include <string>
#include <vector>

inline std::vector<WideString> Names(int32_t count)
{
    std::vector<WideString> names;
    for (int32_t i = 0; i < count; ++i) {
        const std::string n = "mark" + std::to_string(1000 + i);
        names.push_back(WideString(n.begin(), n.end()));
    }
    return names;
}
