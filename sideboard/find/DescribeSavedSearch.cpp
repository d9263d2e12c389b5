/*
 * Builds the description as a list of lines and joins them at the end. The find side comes first,
 * then the replace side, each as caption and text followed by its format sentences; the options
 * come last. Both sides run through the same two helpers and differ in the TFormatWording passed
 * in. Parts that are empty or unset add no line.
 */
#include "sideboard/find/DescribeSavedSearch.h"

#include "document/DescribeFormatting.h"
#include "foundation/languages/TLangManager.h"
#include "platform/Unicode.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TSavedSearch.h"

#include <vector>

namespace {

// The wording of one side: what its attributes, language and style are said to do.
struct TFormatWording
{
    const char *attributes;
    const char *language;
    const char *style;
};
constexpr TFormatWording kFindWording{"Search for %s.",
                                      "Search for text marked with the \"%s\" language.",
                                      "Search for \"%s\" style."};
constexpr TFormatWording kReplaceWording{"Format found text with %s.",
                                         "Mark found text with the \"%s\" language.",
                                         "Apply \"%s\" style to found text."};
constexpr char16_t kLineEnd[] = u"\r\n";

// The form must contain "%s": without it find returns npos and replace throws. Just the first "%s"
// is filled, so one inside the value stays as text.
WideString Fill(const char *form, const WideString &value)
{
    WideString text = platform::Utf8ToWide(form);
    text.replace(text.find(u"%s"), 2, value);
    return text;
}

void DescribeFormat(const TFindFormat &format, const TFormatWording &wording,
                    std::vector<WideString> &lines)
{
    TCharAttrs chars = format.Chars;
    const int32_t language = chars[caLanguage];
    // The language gets a sentence of its own, so it is unset in the copy to keep it out of the
    // general attribute list.
    chars[caLanguage] = kUnsetCharAttr;
    const AnsiString charText = DescribeFormatting(&chars, nullptr, ", ", 0);
    if (!charText.empty())
        lines.push_back(Fill(wording.attributes, platform::Utf8ToWide(charText)));
    if (language != kUnsetCharAttr)
        lines.push_back(Fill(wording.language, GetLanguageName(language)));
    TParAttrs pars = format.Pars;
    // Style and list are cleared from the copy before it is described; the style is told from
    // StyleName below.
    ClearParAttr(pars, pfStyle);
    ClearParAttr(pars, pfList);
    const AnsiString parText = DescribeFormatting(nullptr, &pars, ", ", 0);
    if (!parText.empty())
        lines.push_back(Fill(wording.attributes, platform::Utf8ToWide(parText)));
    if (!format.StyleName.empty())
        lines.push_back(Fill(wording.style, format.StyleName));
}

void DescribeText(const char16_t *caption, const WideString &text, std::vector<WideString> &lines)
{
    if (text.empty())
        return;
    lines.emplace_back(caption);
    lines.push_back(text);
}

WideString OptionsLine(uint8_t options)
{
    std::vector<WideString> parts;
    // Wildcards override whole words: with both bits set the line reads "Options: use wildcards."
    if ((options & kFindWholeWords) != 0 && (options & kFindWildcards) == 0)
        parts.emplace_back(u"whole words");
    if ((options & kFindExactMatch) != 0)
        parts.emplace_back(u"exact match");
    if ((options & kFindWildcards) != 0)
        parts.emplace_back(u"use wildcards");
    WideString line = u"Options: ";
    // The first part is recognised by its address, so the loop must go by reference. Two parts
    // give "Options: whole words, exact match."
    for (const WideString &part : parts)
        line += (&part == &parts.front() ? u"" : u", ") + part;
    return line + u".";
}

} // namespace

WideString DescribeSavedSearch(const TSavedSearch &search)
{
    std::vector<WideString> lines;
    DescribeText(u"Find what:", search.FindText, lines);
    DescribeFormat(search.FindFormat, kFindWording, lines);
    DescribeText(u"Replace with:", search.ReplaceText, lines);
    DescribeFormat(search.ReplaceFormat, kReplaceWording, lines);
    if ((search.Options & kSavedSearchOptions) != 0)
        lines.push_back(OptionsLine(search.Options));
    WideString text;
    for (const WideString &line : lines)
        text += (&line == &lines.front() ? u"" : kLineEnd) + line;
    // Strips control characters from the end, tabs and line breaks alike, such as a CR LF that
    // closes the last text.
    while (!text.empty() && text.back() < u' ')
        text.pop_back();
    return text;
}
