/*
 * Answers three questions from plain lists of names and flags: whether a typed name may be used,
 * which row to keep after a deletion, and which row a typed prefix leads to. The caller carries
 * out the answers. Names and prefixes are compared without regard to case.
 */
#include "sideboard/board/BookmarkPanelRules.h"

#include "document/BookmarkNames.h"
#include "platform/StringCompare.h"

#include <algorithm>

namespace {

constexpr char16_t kBlankName[] = u"This value cannot be blank.";
constexpr char16_t kReservedName[] =
    u"\"%s\" is a reserved bookmark name. Please choose another name.";
constexpr char16_t kInvalidName[] = u"A bookmark name can contain only letters, digits, and "
                                    u"underscores, and cannot begin with a digit.";
constexpr char16_t kExistingName[] = u"Bookmark \"%s\" already exists.\rWould you like to "
                                     u"delete the existing bookmark \"%s\" first?";

WideString FilledTwice(std::u16string_view text, const WideString &value)
{
    WideString out(text);
    // The search resumes behind the inserted value, so a name that itself contains "%s" is not
    // filled again without end.
    for (size_t at = out.find(u"%s"); at != WideString::npos;
         at = out.find(u"%s", at + value.size()))
        out.replace(at, 2, value);
    return out;
}

int32_t FirstStartingWith(const std::vector<WideString> &names, const WideString &prefix)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (platform::StartsWithIgnoreCase(names[i], prefix))
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

TRenameCheck CheckBookmarkRename(const WideString &name, const std::vector<WideString> &names,
                                 int32_t renamed)
{
    if (name.empty())
        return {TRenameVerdict::Refuse, kBlankName};
    if (IsReservedBookmarkName(name))
        return {TRenameVerdict::Refuse, FilledTwice(kReservedName, name)};
    // MakeValidBookmarkName alters its argument, so it gets a copy and the typed name stays as it
    // was for the comparison below.
    WideString valid = name;
    if (MakeValidBookmarkName(valid))
        return {TRenameVerdict::Refuse, kInvalidName};
    // The renamed item is skipped, so changing only the case, as from "Intro" to "INTRO", does not
    // clash with itself.
    for (size_t i = 0; i < names.size(); ++i)
        if (static_cast<int32_t>(i) != renamed && platform::EqualIgnoreCase(names[i], name))
            return {TRenameVerdict::Ask, FilledTwice(kExistingName, name)};
    return {};
}

int32_t ItemKeptAfterDeletion(const std::vector<bool> &selected, int32_t focused)
{
    const int32_t count = static_cast<int32_t>(selected.size());
    // With rows 1 and 2 of four selected and the focus on 1, the result is 3; with row 3 selected
    // too, it is 0. The index counts rows as they are before the deletion. A focus of -1 searches
    // from row 0.
    for (int32_t i = std::max(0, focused); i < count; ++i)
        if (!selected[size_t(i)])
            return i;
    for (int32_t i = std::min(focused, count) - 1; i >= 0; --i)
        if (!selected[size_t(i)])
            return i;
    return -1;
}

int32_t TIncrementalSearch::Type(char16_t c, const std::vector<WideString> &names,
                                 int32_t highlighted)
{
    text_.push_back(c);
    int32_t found = FirstStartingWith(names, text_);
    if (found < 0) {
        // With "Alpha" and "Beta", typing "a" and then "b" finds nothing for "ab", so the text
        // becomes "b" and leads to "Beta". A character that matches nothing at all still stays as
        // the text.
        text_ = WideString(1, c);
        found = FirstStartingWith(names, text_);
    }
    if (found < 0)
        return highlighted;
    // With "Part1" and "Part2" and the second highlighted, typing "p" stays on the second instead
    // of jumping back to the first match.
    const bool keeps = highlighted >= 0 && highlighted < static_cast<int32_t>(names.size()) &&
                       platform::StartsWithIgnoreCase(names[size_t(highlighted)], text_);
    return keeps ? highlighted : found;
}
