/*
 * Turns table of contents options into settings text and back, and works out what a template's
 * styles imply for them. The dialogs call these functions and hold the state; here only the
 * options holder is shared. BuildTocStyleList and ParseTocStyleList are a pair and must agree on
 * the comma format.
 */
#include "dialogs/insert/TocDialogModel.h"

#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "embedded/UITextIds.h"
#include "foundation/TTabManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>

namespace {

constexpr TBuiltInStyleId kFirstTocStyle = 19;
constexpr TBuiltInStyleId kLastTocStyle = 27;

// The tab table a style shows: its own, else its nearest base's.
int16_t TabTableOf(const TStyleList &styles, int32_t index)
{
    // The steps are limited to the number of styles, so a base chain that runs in a circle still
    // ends, with 0 for no table.
    for (int32_t guard = 0; index >= 0 && index < styles.Count() && guard < styles.Count();
         ++guard) {
        const TStyle &style = styles[index];
        const int16_t own = style.ParAttrs.TabTable;
        if (own != kUnsetParWord)
            return own;
        index = style.Base;
    }
    return 0;
}

} // namespace

TTOC_Options LoadTocOptions()
{
    const TGeneralOptions &general = GetOptionsHolder().General;
    TTOC_Options options;
    ParseTocCode(platform::Utf8ToWide(general.TOC), options);
    options.Bookmark.clear();
    options.TemplateName = platform::Utf8ToWide(general.TocTempl);
    return options;
}

void StoreTocOptions(const TTOC_Options &options)
{
    // The bookmark is cleared in a copy, so the caller's options keep theirs.
    TTOC_Options kept = options;
    kept.Bookmark.clear();
    TGeneralOptions &general = GetOptionsHolder().General;
    general.TOC = platform::WideToUtf8(BuildTocCode(kept));
    general.TocTempl = platform::WideToUtf8(options.TemplateName);
}

TTOC_Options TocDialogOptions(const TTOC_Options &program)
{
    TTOC_Options options = program;
    if (options.Separator.empty())
        options.Separator = platform::Utf8ToWide(GetUIText(kTextTableOfContents1798));
    return options;
}

void ApplyTemplateTocStyles(const TStyleList &styles, TTOC_Options &options, bool &leaderDefined)
{
    leaderDefined = true;
    bool leaderSeen = false;
    // Leaders 1, 1 and 2 clear leaderDefined and keep the options' value; 2, 2 and 2 store 2.
    int32_t leader = options.DigitSwitchValue;
    for (TBuiltInStyleId id = kFirstTocStyle; id <= kLastTocStyle; ++id) {
        const int32_t index = styles.FindBuiltIn(id);
        if (index < 0)
            continue;
        const int16_t table = TabTableOf(styles, index);
        const TTabTable empty;
        const TTabTable &tabs = table != 0 ? TabManager().Table(table) : empty;
        if (tabs.empty()) {
            // Alignment is only ever switched off here; styles that have tab stops do not switch
            // it on.
            options.DigitSwitchSet = 0;
            continue;
        }
        const int32_t last = UnpackTabWord(tabs.back()).Leader;
        if (leaderSeen && last != leader) {
            leaderDefined = false;
            return;
        }
        leader = last;
        leaderSeen = true;
    }
    // Without a single tab stop the former leader stays. The clamp keeps the value within the
    // dialog's four leader entries.
    if (leaderSeen)
        options.DigitSwitchValue = static_cast<uint8_t>(std::clamp(leader, 0, 3));
}

WideString BuildTocStyleList(const std::vector<std::pair<WideString, int32_t>> &styleLevels)
{
    WideString list;
    // The outer loop orders by level: A at 2 and B at 1 give "B,1,A,2". Level 0 matches no pass,
    // so styles without a level drop out.
    for (int32_t level = 1; level <= kTocLevels; ++level)
        for (const auto &[name, styleLevel] : styleLevels) {
            if (styleLevel != level)
                continue;
            if (!list.empty())
                list += u',';
            list += name + u',' + platform::Utf8ToWide(std::to_string(level));
        }
    return list;
}

std::vector<std::pair<WideString, int32_t>> ParseTocStyleList(const WideString &list)
{
    std::vector<WideString> parts;
    for (size_t start = 0;;) {
        const size_t comma = list.find(u',', start);
        parts.push_back(
            list.substr(start, comma == WideString::npos ? WideString::npos : comma - start));
        if (comma == WideString::npos)
            break;
        start = comma + 1;
    }
    std::vector<std::pair<WideString, int32_t>> pairs;
    // Parts are taken in twos, so a last name without a level is ignored, and an empty list, which
    // splits into one empty part, gives no pairs.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i + 1].empty())
            pairs.emplace_back(parts[i], parts[i + 1][0] - u'0');
    return pairs;
}
