#pragma once
// The element numbers of one read: the known names by their position in the vocabulary,
// and unknown names numbered from 125 on in the order they first occur. Lookups ignore
// ASCII case.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class HtmlTagList
{
public:
    // The number of the name, adding it when it is unknown.
    int32_t ElementNumber(std::string_view name);

private:
    std::unordered_map<std::string, int32_t> added_;
};

// ASCII letters lowered, everything else kept.
std::string LowerAscii(std::string_view text);
std::u16string LowerAscii(std::u16string_view text);
