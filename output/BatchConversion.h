#pragma once
// Batch conversion: every document of the chosen types in a folder (and its subfolders
// when asked) converted into one format under a destination folder, keeping the relative
// paths. A converted file never replaces one of the listed source documents: such a
// document is left out and counted.
#include "files/BatchRequest.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class TDoc;

// The source boxes in tag order: RTF, DOC, DOCX, ODT, COD, TXT.
inline constexpr std::array<std::u16string_view, kBatchSourceTypeCount> kBatchSourceExtensions = {
    u".rtf", u".doc", u".docx", u".odt", u".cod", u".txt"};
// The destination entries: RTF, DOC, DOCX, COD, TXT, EPUB.
inline constexpr std::array<std::string_view, 6> kBatchDestinationNames = {"RTF", "DOC", "DOCX",
                                                                           "COD", "TXT", "EPUB"};
constexpr int32_t kBatchDestinationEpub = 5;

// The files of the folder whose extension is exactly the given one (case-blind), hidden
// (dot) files and folders left out; with subfolders those of the subfolders first, depth
// first.
std::vector<WideString> CollectBatchFiles(const WideString &folder, std::u16string_view extension,
                                          bool subfolders);
// The form's check before it closes: no type chosen, or no file found, is a message; else
// the sorted files.
std::optional<UserMessage> ValidateBatchInput(const TBatchRequest &request,
                                              std::vector<WideString> &files);

struct TBatchOutcome
{
    int32_t Converted = 0;
    int32_t LeftOut = 0;  // the result would have replaced a source document
    bool Stopped = false; // a load or save failed, or the password was cancelled
};
// What the run tells the program: the status text of each document (i of n, file).
using BatchProgress = std::function<void(const UserMessage &status)>;
// Converts the files one by one into documents without window. The password of the
// encrypted format is asked once, for the first document, and used for all.
TBatchOutcome RunBatchConversion(const TBatchRequest &request, const std::vector<WideString> &files,
                                 const BatchProgress &progress);
