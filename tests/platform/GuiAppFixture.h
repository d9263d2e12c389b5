#pragma once
// Helpers of the font and drawing tests: the installed font files they read.
#include "tests/support/GuiApp.h"

#include <string>

constexpr const char *kLiberationSerifFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr const char *kLiberationSansBoldFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char *kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *kWingdingsFile = "/usr/share/wine/fonts/wingding.ttf";

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::string &path);
