#pragma once
// The program's name and its one version text, as files it writes record them.
#include <string>
#include <string_view>

inline constexpr std::string_view kProgramName = "Quillmar Word Processor";
inline constexpr std::string_view kProgramVersion = "4.4.3.7";

// Name and version as the writers record the program that wrote a file.
inline std::string GeneratorName()
{
    return std::string(kProgramName) + " " + std::string(kProgramVersion);
}
