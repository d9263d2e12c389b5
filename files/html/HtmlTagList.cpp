/*
 * Numbers element names for one read, by binary search in the vocabulary, which must therefore
 * stay sorted and in lower case, and after that in a map of the unknown names met so far.
 */
#include "files/html/HtmlTagList.h"

#include "files/html/HtmlVocabulary.h"

#include <algorithm>

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return lower;
}

std::u16string LowerAscii(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return lower;
}

int32_t HtmlTagList::ElementNumber(std::string_view name)
{
    const std::string lower = LowerAscii(name);
    const auto known = std::lower_bound(kHtmlTagNames.begin(), kHtmlTagNames.end(), lower);
    if (known != kHtmlTagNames.end() && *known == lower)
        return static_cast<int32_t>(known - kHtmlTagNames.begin());
    // A repeated name keeps its first number; the value offered here is used only for a new one.
    const auto [it, added] =
        added_.try_emplace(lower, kKnownHtmlTagCount + static_cast<int32_t>(added_.size()));
    return it->second;
}
