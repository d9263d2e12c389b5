/*
 * Translates between clipboard format numbers and MIME types, and sorts out what a list of URLs
 * stands for. Copying looks a format up in kCopyTypes; pasting looks a type up in kPasteTypes and
 * then tries the cases that a plain table cannot express. The two tables are not mirror images:
 * cfDib is written as image/png, which comes back as cfBitmap. URL lists go through
 * UriListEntries, whose result FormatOfUriList classifies.
 */
#include "platform/ClipboardFormats.h"

#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kRtfMime = "text/rtf";
constexpr std::string_view kRtfSignature = "{\\rtf";
constexpr std::string_view kClipLibraryPrefix = "application/x-qmr-cliplib-";

struct FormatMime
{
    int32_t Format;
    std::string_view Mime;
};

// The copy side: one type per format.
constexpr FormatMime kCopyTypes[] = {
    {cfRichText, kRtfMime},
    {cfHtml, "text/html"},
    {cfUnicodeText, "text/plain;charset=utf-8"},
    {cfHDrop, "text/uri-list"},
    {cfBitmap, "image/png"},
    {cfDib, "image/png"},
    {cfOwnData, "application/x-qmr-data"},
    {cfLocale, "application/x-qmr-locale"},
};

// The paste side: the further types each format is also taken from.
constexpr FormatMime kPasteTypes[] = {
    {cfRichText, kRtfMime},
    {cfRichText, "application/rtf"},
    {cfHtml, "text/html"},
    {cfBitmap, "image/png"},
    {cfBitmap, "image/jpeg"},
    {cfBitmap, "image/bmp"},
    {cfBitmap, "image/gif"},
    {cfEnhMetafile, "image/emf"},
    {cfEnhMetafile, "image/x-emf"},
    {cfEnhMetafile, "image/wmf"},
    {cfEnhMetafile, "image/x-wmf"},
    {cfOwnData, "application/x-qmr-data"},
    {cfLocale, "application/x-qmr-locale"},
};

bool StartsWith(std::string_view text, std::string_view head)
{
    // substr stops at the end of the text, so a text shorter than the head simply compares
    // unequal.
    return text.substr(0, head.size()) == head;
}

std::string_view Trimmed(std::string_view line)
{
    // Lines are split at the line feed alone, so the carriage return of a CRLF pair is still at
    // the end here.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

} // namespace

AnsiString MimeTypeForFormat(int32_t format)
{
    // This type contains the process id and is only known at run time, so it cannot stand in the
    // constant table.
    if (format == cfClipLibrary)
        return ClipLibraryMimeType();
    for (const FormatMime &entry : kCopyTypes) {
        if (entry.Format == format)
            return AnsiString(entry.Mime);
    }
    return {};
}

AnsiString ClipLibraryMimeType()
{
    return AnsiString(kClipLibraryPrefix) + std::to_string(getpid());
}

std::optional<int32_t> FormatForMimeType(std::string_view mime, std::string_view head)
{
    for (const FormatMime &entry : kPasteTypes) {
        if (entry.Mime == mime)
            return entry.Format;
    }
    // The type name alone does not settle it; without the RTF signature in head the result is
    // none.
    if (mime == "text/richtext" && StartsWith(head, kRtfSignature))
        return cfRichText;
    // The semicolon lets parameters follow, as in "text/plain;charset=utf-8", without accepting
    // longer names that merely begin alike. The charset is not looked at here.
    if (mime == "text/plain" || StartsWith(mime, "text/plain;"))
        return cfUnicodeText;
    // Matches only this process's own type; clip library data from another running instance
    // carries another id and gives none.
    if (mime == ClipLibraryMimeType())
        return cfClipLibrary;
    return std::nullopt;
}

std::vector<AnsiString> UriListEntries(std::string_view list)
{
    std::vector<AnsiString> entries;
    while (!list.empty()) {
        const size_t end = list.find('\n');
        const std::string_view line = Trimmed(list.substr(0, end));
        if (!line.empty() && line.front() != '#')
            entries.emplace_back(line);
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return entries;
}

// Two file: entries give cfHDrop, dropped or not. One http: entry gives cfFileGroupDescriptor if
// dropped, otherwise none, and a mix of file: and http: gives none in both cases.
std::optional<int32_t> FormatOfUriList(std::string_view list, bool dropped)
{
    const std::vector<AnsiString> entries = UriListEntries(list);
    // Needed before the loop: with no entries allFiles would stay true and an empty list would
    // pass for files.
    if (entries.empty())
        return std::nullopt;
    bool allFiles = true;
    for (const AnsiString &entry : entries)
        allFiles = allFiles && StartsWith(entry, "file:");
    if (allFiles)
        return cfHDrop;
    if (dropped && entries.size() == 1)
        return cfFileGroupDescriptor;
    return std::nullopt;
}

// Each type here is also mapped to cfBitmap in kPasteTypes; a type added only here would not be
// recognised by FormatForMimeType. The list is built on the first call and shared afterwards.
const std::vector<AnsiString> &PasteImageMimeTypes()
{
    static const std::vector<AnsiString> types = {"image/png", "image/jpeg", "image/bmp",
                                                  "image/gif"};
    return types;
}

} // namespace platform
