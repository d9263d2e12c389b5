/*
 * Answers questions about document formats from fixed tables: the extension, the display name, the
 * place in the save dialog's filter, and whether a file name counts as a document. Format codes
 * are range-checked before they index a table or shift a text id, and the file name tests share
 * one extension lookup.
 */
#include "services/files/FormatNames.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/UITextCatalogue.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kFormatCount = 7;
// Indexed by format code, so the order must match the codes: code 2 gives ".docx".
constexpr std::array<std::u16string_view, kFormatCount> kExtensions = {
    u".rtf", u".doc", u".docx", u".odt", u".cod", u".wri", u".txt"};
// The save dialog's filter order, which is also the order of the template settings.
constexpr std::array<int32_t, kSavableFormatCount> kSavableFormats = {dfRtf, dfDoc, dfDocx,
                                                                      dfEncrypted, dfText};
constexpr std::array<std::u16string_view, 10> kDropExtensions = {
    u".rtf", u".doc", u".docx", u".cod", u".wri", u".txt", u".htm", u".html", u".xml", u".php"};
constexpr std::array<std::u16string_view, 6> kFormattedExtensions = {u".rtf", u".doc", u".docx",
                                                                     u".odt", u".cod", u".wri"};

bool IsFormat(int32_t format)
{
    return format >= 0 && format < kFormatCount;
}

template <size_t N>
bool ExtensionIn(const WideString &fileName, const std::array<std::u16string_view, N> &list)
{
    // The extension is lowered before comparing, so the tables must hold lower-case entries with
    // their dot. A name without an extension matches nothing.
    const WideString extension = LowerFileExtension(fileName);
    return !extension.empty() && std::find(list.begin(), list.end(), extension) != list.end();
}

} // namespace

std::u16string_view DocFormatExtension(int32_t format)
{
    return IsFormat(format) ? kExtensions[format] : std::u16string_view();
}

const char *DocFormatDisplayName(int32_t format)
{
    // The display names follow one another in format order, "Rich Text Format" first.
    return IsFormat(format) ? GetUIText(kTextRichTextFormat + format) : "";
}

int32_t FilterIndexFromSavableFormat(int32_t format)
{
    auto it = std::find(kSavableFormats.begin(), kSavableFormats.end(), format);
    // The list counts from 0 and the filter from 1: dfDocx, at index 2, gives 3. That leaves 0
    // free to mean "not in the list".
    return it == kSavableFormats.end() ? 0 : static_cast<int32_t>(it - kSavableFormats.begin()) + 1;
}

int32_t SavableFormatFromFilterIndex(int32_t index)
{
    return index >= 1 && index <= kSavableFormatCount ? kSavableFormats[index - 1]
                                                      : kUnknownDocFormat;
}

bool HasDocumentExtension(const WideString &fileName)
{
    return ExtensionIn(fileName, kExtensions);
}

bool IsDroppableDocumentName(const WideString &fileName)
{
    return ExtensionIn(fileName, kDropExtensions);
}

bool HasFormattedDocumentExtension(const WideString &fileName)
{
    return ExtensionIn(fileName, kFormattedExtensions);
}
