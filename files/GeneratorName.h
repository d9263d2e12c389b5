#pragma once
// The generator name the writers put into the files they write.
#include <string_view>

inline constexpr std::string_view kGeneratorName = "Quillmar Word Processor 4.4.3.7";
