/*
 * Turns the text before the caret into a request for clip names, runs it against the folder tree
 * and decides how the result is shown. The number of asterisks selects the mode, and the mode
 * selects the starting folder and the shortest name accepted. The matches come back sorted by path
 * without regard to case, whatever order the tree walk produced.
 */
#include "services/cliplibrary/ClipNameMatching.h"

#include "platform/StringCompare.h"

#include <algorithm>

namespace {

constexpr size_t kMinimumNameLength = 3;
constexpr size_t kNoListAsterisks = 4;

} // namespace

std::optional<TTypedClipName> ReadTypedClipName(std::u16string_view before)
{
    if (before.size() > kClipNameLookBack)
        before = before.substr(before.size() - kClipNameLookBack);
    // Counts back from the last asterisk. For "see **log" last is 5 and the count stops at 2,
    // giving folder mode, the name "log" and a typedLength of 5.
    const size_t last = before.rfind(u'*');
    if (last == std::u16string_view::npos)
        return std::nullopt;
    size_t asterisks = 1;
    // The bound on last keeps the unsigned index from wrapping when the asterisks reach the start
    // of the text.
    while (asterisks <= last && before[last - asterisks] == u'*')
        ++asterisks;
    if (asterisks >= kNoListAsterisks)
        return std::nullopt;
    TTypedClipName typed;
    // The count is 1 to 3 here, exactly the values of TClipMatchMode.
    typed.mode = static_cast<TClipMatchMode>(asterisks);
    typed.name = WideString(before.substr(last + 1));
    typed.typedLength = static_cast<int32_t>(typed.name.size() + asterisks);
    // Three asterisks are accepted even with no name after them.
    if (typed.mode != cmClipsOfFolder && typed.name.size() < kMinimumNameLength)
        return std::nullopt;
    return typed;
}

std::vector<TClipMatch> MatchTypedClipName(const TTypedClipName &typed, TClipLibFolder *root,
                                           TClipLibFolder *currentFolder)
{
    std::vector<TClipMatch> matches;
    CollectClipFileNames(typed.mode == cmClipsOfFolder ? currentFolder : root, typed.name,
                         typed.mode, matches);
    std::stable_sort(matches.begin(), matches.end(), [](const TClipMatch &a, const TClipMatch &b) {
        return platform::CompareIgnoreCase(a.Path, b.Path) < 0;
    });
    return matches;
}

bool ClipMatchesAsThumbnails(const std::vector<TClipMatch> &matches)
{
    // One request yields either clips or folders, so the first match speaks for the whole list.
    if (matches.empty() || matches.front().IsFolder())
        return false;
    return std::any_of(matches.begin(), matches.end(), [](const TClipMatch &match) {
        return IsImagesClipFolder(match.Folder) || IsSymbolsClipFolder(match.Folder);
    });
}
