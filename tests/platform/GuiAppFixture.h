#pragma once
// Helpers of the font and drawing tests: the one QGuiApplication the font database
// needs, made on first use (the test main is GoogleTest's own), and the installed font
// files the tests read.
#include <string>

void EnsureGuiApp();

constexpr const char *kLiberationSerifFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr const char *kLiberationSansBoldFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char *kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *kWingdingsFile = "/usr/share/wine/fonts/wingding.ttf";

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::string &path);
