#pragma once
// Fixed lists and byte tables shared by the model, the readers and writers, and the
// start-up routine that builds the shared vocabulary of the document unit.
#include <array>
#include <cstdint>
#include <string_view>

constexpr std::array<std::string_view, 5> kUrlSchemes = {"ftp", "http", "https", "mailto", "file"};
// Extensions of temporary and working files.
constexpr std::array<std::string_view, 4> kWorkingExtensions = {".tmp", ".qad", ".rtf", ".bmp"};
constexpr std::array<std::string_view, 7> kPictureExtensions = {".bmp", ".emf", ".wmf", ".jpg",
                                                                ".gif", ".png", ".svg"};
constexpr std::string_view kPictureBulletFolderName = "_PictureBullets";

// Whether an 8-bit character may stand unescaped in RTF text.
bool IsRtfPlainByte(uint8_t b);
// The small letter of an ASCII letter; 0 for any other byte.
uint8_t AsciiLetterLower(uint8_t b);

// Width in pixels to which paths are shortened in the status bar.
int32_t PathDisplayWidth();

// Builds the shared vocabulary for a screen of the given width and dots per inch: the
// path-display width, the character classes, the byte tables, the word-character cache
// in its start state, and the field, switch-word and style-name lookups.
void ConstantUnitStartup(int32_t screenWidth, int32_t screenDpi);
