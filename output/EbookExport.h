#pragma once
// What the Save as eBook command keeps and starts besides the writer: the per-document
// book information in its stored record form, and the outside MOBI converter.
#include "output/EpubWriter.h"
#include "platform/StringTypes.h"

#include <string_view>
#include <vector>

// The record of the non-empty fields, each a 3-character tag ("TTL", "AUT", ... "CUS"), a
// 32-bit little-endian byte length and the UTF-16 characters.
AnsiString EncodeEbookMeta(const TEbookInfo &info);
// The fields of a record; a damaged record gives the fields read before the damage.
TEbookInfo DecodeEbookMeta(std::string_view record);

// The arguments of "kindlegen_cmdline" split into words as a command line splits them
// (double quotes group, and are dropped), each "%1" replaced by the ePub path; an empty
// setting reads as "\"%1\"".
std::vector<WideString> KindleGenArguments(const AnsiString &cmdline, const WideString &epub);
// The converter in the program's folder, else in the user data folder; empty when in neither.
WideString FindKindleGen(const WideString &programFolder, const WideString &userDataFolder);
// Starts the converter found at the two places on the ePub, without a shell and without
// waiting for it; nothing is asked, downloaded or run when there is none. Whether it started.
bool RunKindleGen(const WideString &epub);
// The same with the two folders and the setting given.
bool RunKindleGenFrom(const WideString &programFolder, const WideString &userDataFolder,
                      const AnsiString &cmdline, const WideString &epub);
