#pragma once
// Small path and folder helpers. Paths are wide strings with "/" as the separator;
// "Backslash" in the names stands for that separator.
#include "platform/StringTypes.h"

#include <string_view>
#include <vector>

constexpr WideChar kPathDelimiter = u'/';

WideString IncludeTrailingBackslash(const WideString &path); // an empty path stays empty
WideString ExcludeTrailingBackslash(const WideString &path);
// The file name after the last separator, and the folder before it with its separator.
WideString ExtractFileName(std::u16string_view path);
WideString ExtractFilePath(std::u16string_view path);
// The extension of the path's file name with its dot; empty when it has none.
WideString FileExtension(const WideString &path);
// The same, lower-cased (ASCII).
WideString LowerFileExtension(const WideString &path);

bool FileExists(const WideString &path); // a file, not a folder
bool FolderExists(const WideString &path);
// Creates the folder and every missing parent; false when it does not exist afterwards.
bool ForceFolders(const WideString &path);
bool IsFolderEmpty(const WideString &path);

// One name per level, outermost first: "/home/ann/" gives "", "home", "ann".
void SplitPathIntoFolders(const WideString &path, std::vector<WideString> &names);

// Removes the characters below 32 and " * / : < > ? \ | from a file name.
WideString StripInvalidFileNameChars(const WideString &name);
// The absolute, cleaned form of a path; the path unchanged when there is none.
WideString ExpandToLongPath(const WideString &path);

// The process's current folder with a trailing separator, and a stack to return to it.
WideString GetCurrentFolder();
void PushCurrentFolder();
void PopCurrentFolder();

// The UTF-8 form of a path, as the file system takes it.
AnsiString LocalPath(const WideString &path);
