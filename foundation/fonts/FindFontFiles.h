#pragma once
// Which font files hold the installed families, for embedding fonts in eBooks. Every
// TrueType and OpenType file (collections included) in the font folders is read for its
// family names and its style; damaged and unreadable files are skipped.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// Styles as the 'head' table's macStyle bits give them.
constexpr int32_t kFontStyleRegular = 0;
constexpr int32_t kFontStyleBold = 1;
constexpr int32_t kFontStyleItalic = 2;
constexpr int32_t kFontStyleBoldItalic = 3;

struct TFontFile
{
    WideString path;
    int32_t style = kFontStyleRegular;
};

struct TFontFamilyName
{
    WideString name;
    int32_t file = 0; // index into the files
};

// Fills names (sorted case-insensitively) and files from the system's font folders.
// Every family gets each of the four styles once: of several files with one style (two
// versions of a family installed side by side) the one of the highest font revision
// counts, and a missing style points to the file of the lowest style the family has.
void FindFontFiles(std::vector<TFontFamilyName> &names, std::vector<TFontFile> &files);
// The same over the given folders and their subfolders.
void FindFontFilesIn(const std::vector<WideString> &folders, std::vector<TFontFamilyName> &names,
                     std::vector<TFontFile> &files);
