/*
 * Turns a list compiled into the program into wide strings. The name is looked up in a fixed
 * table, compressed bytes are inflated, the text is cut into lines, the front-coding is expanded
 * and the result is converted from UTF-8. The steps depend on that order, since each works on the
 * form the one before leaves. Nothing is cached, so each call decodes the list anew.
 */
#include "proofing/BuiltInWordLists.h"

#include "embedded/AutocorrectCapSentEx_10.h"
#include "embedded/AutocorrectCapSentEx_12.h"
#include "embedded/AutocorrectCapSentEx_7.h"
#include "embedded/AutocorrectCapSentEx_9.h"
#include "embedded/AutocorrectOrdinals_12.h"
#include "embedded/AutocorrectOrdinals_9.h"
#include "embedded/AutocorrectOtherEx_10.h"
#include "embedded/AutocorrectOtherEx_12.h"
#include "embedded/AutocorrectOtherEx_7.h"
#include "embedded/AutocorrectOtherEx_9.h"
#include "embedded/AutocorrectRplcTxt_10.h"
#include "embedded/AutocorrectRplcTxt_12.h"
#include "embedded/AutocorrectRplcTxt_7.h"
#include "embedded/AutocorrectRplcTxt_9.h"
#include "embedded/AutocorrectRplcTxt_Def.h"
#include "embedded/PriorityWords_9.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/text/FrontCoding.h"
#include "foundation/text/TextLines.h"
#include "platform/Unicode.h"

#include <utility>

namespace {

// Far above the largest list; a block that would inflate beyond it is damaged.
constexpr size_t kMaxListSize = 4 << 20;

struct BuiltInList
{
    std::string_view name;
    // Called only once the name has matched, so a search touches no list's data.
    std::string_view (*bytes)();
};

// The replace lists and the sentence exceptions are stored compressed.
bool IsCompressed(std::string_view name)
{
    // Compression is told from the name alone: a compressed list added to the table under another
    // prefix would be read as plain text. "RplcTxt_Def" matches the first prefix and is inflated
    // too.
    return name.starts_with("RplcTxt_") || name.starts_with("CapSentEx_") ||
           name.starts_with("PRIORITYWORDS_");
}

constexpr BuiltInList kLists[] = {
    {"RplcTxt_Def", embedded::AutocorrectRplcTxt_Def},
    {"RplcTxt_7", embedded::AutocorrectRplcTxt_7},
    {"RplcTxt_9", embedded::AutocorrectRplcTxt_9},
    {"RplcTxt_10", embedded::AutocorrectRplcTxt_10},
    {"RplcTxt_12", embedded::AutocorrectRplcTxt_12},
    {"CapSentEx_7", embedded::AutocorrectCapSentEx_7},
    {"CapSentEx_9", embedded::AutocorrectCapSentEx_9},
    {"CapSentEx_10", embedded::AutocorrectCapSentEx_10},
    {"CapSentEx_12", embedded::AutocorrectCapSentEx_12},
    {"OtherEx_7", embedded::AutocorrectOtherEx_7},
    {"OtherEx_9", embedded::AutocorrectOtherEx_9},
    {"OtherEx_10", embedded::AutocorrectOtherEx_10},
    {"OtherEx_12", embedded::AutocorrectOtherEx_12},
    {"Ordinals_9", embedded::AutocorrectOrdinals_9},
    {"Ordinals_12", embedded::AutocorrectOrdinals_12},
    {"PRIORITYWORDS_9", embedded::PriorityWords_9},
};

std::vector<AnsiString> SplitLines(std::string_view text)
{
    // Empty lines are dropped before the front-coding is expanded, so a blank line never serves as
    // the predecessor of the next entry.
    std::vector<AnsiString> lines;
    for (std::string_view line; TakeTextLine(text, line);)
        if (!line.empty())
            lines.emplace_back(line);
    return lines;
}

} // namespace

std::optional<std::vector<WideString>> LoadBuiltInWordList(std::string_view name)
{
    for (const BuiltInList &list : kLists) {
        // Names match exactly, case included.
        if (list.name != name)
            continue;
        // The stored bytes are taken as they are, which is final for the plain lists. For a
        // compressed list the inflated text replaces them, or nothing does when inflating fails,
        // and that ends the load below.
        std::optional<AnsiString> text = AnsiString(list.bytes());
        if (IsCompressed(name))
            text = InflateBlock(list.bytes(), kMaxListSize);
        if (!text)
            return std::nullopt;
        // The coding works on the UTF-8 bytes, so it is expanded before the conversion.
        std::vector<AnsiString> lines = SplitLines(*text);
        ExpandFrontCoded(lines);
        std::vector<WideString> wide;
        wide.reserve(lines.size());
        for (const AnsiString &line : lines)
            wide.push_back(platform::Utf8ToWide(line));
        return wide;
    }
    return std::nullopt;
}
