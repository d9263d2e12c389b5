#pragma once
// The clipboard formats the program speaks of, by their numbers, and the one table that
// maps them to the MIME types of the Linux clipboard. The standard numbers are the
// stored ones; the registered names get fixed numbers of their own for the run.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum TClipboardFormat : int32_t
{
    cfNone = 0,
    cfBitmap = 2,
    cfMetafilePict = 3,
    cfDib = 8,
    cfUnicodeText = 13,
    cfEnhMetafile = 14,
    cfHDrop = 15,
    cfLocale = 16,
    cfRichText = 0xC001,    // "Rich Text Format"
    cfHtml = 0xC002,        // "HTML Format"
    cfOwnData = 0xC003,     // "QMR Data"
    cfClipLibrary = 0xC004, // "QLMCLIPLIB%d"
    cfFileGroupDescriptor = 0xC005,
    cfFileContents = 0xC006,
};

// The registered names the program uses for its clipboard formats.
constexpr std::string_view kRichTextFormatName = "Rich Text Format";
constexpr std::string_view kHtmlFormatName = "HTML Format";
constexpr std::string_view kOwnDataFormatName = "QMR Data";
constexpr std::string_view kClipLibraryFormatName = "QLMCLIPLIB%d";
constexpr std::string_view kFileGroupDescriptorName = "FileGroupDescriptor";
constexpr std::string_view kFileContentsName = "FileContents";

// The MIME types a copy writes for a format; empty for formats with no Linux form (the
// metafile formats and those only a drop offers).
AnsiString MimeTypeForFormat(int32_t format);
// The clip library's type of this process: "application/x-qmr-cliplib-" and the pid.
AnsiString ClipLibraryMimeType();

// The format a MIME type stands for on a paste; head: the first bytes of the data, for
// the types that need them (text/richtext counts as RTF only when it starts with {\rtf).
// A text/uri-list is not mapped here: FormatOfUriList decides.
std::optional<int32_t> FormatForMimeType(std::string_view mime, std::string_view head);

// A uri-list of file: URLs only is CF_HDROP; exactly one URL that is no file stands for a
// dropped link ("FileGroupDescriptor") while a dropped object is read; otherwise none.
std::optional<int32_t> FormatOfUriList(std::string_view list, bool dropped);
// The lines of a uri-list that are URLs (comments and blank lines skipped).
std::vector<AnsiString> UriListEntries(std::string_view list);

// Picture MIME types a paste takes, in the order it prefers them.
const std::vector<AnsiString> &PasteImageMimeTypes();

} // namespace platform
