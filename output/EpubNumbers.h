#pragma once
// Numbers in decimal, as the ePub writer's markup, style sheets and file names write them.
#include <cstdint>
#include <string>

namespace epub_numbers {

inline std::string Num(int64_t n)
{
    return std::to_string(n);
}

} // namespace epub_numbers
