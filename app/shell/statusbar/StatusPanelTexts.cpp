#include "app/shell/statusbar/StatusPanelTexts.h"

#include "app/shell/MainTimers.h"
#include "foundation/text/NumberFormatting.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t kPageAndSectionText = 444;
constexpr int32_t kSectionText = 445;
constexpr int32_t kPositionText = 446;
constexpr int32_t kDraftPositionText = 447;
constexpr int32_t kCaretHintText = 448;
constexpr int32_t kBookmarkHintText = 449;
constexpr int32_t kModifiedText = 454;
constexpr int32_t kModifiedHintText = 455;
constexpr int32_t kSaveHintText = 456;
constexpr int32_t kInsertText = 457;
constexpr int32_t kOverwriteText = 458;
constexpr int32_t kInsertHintText = 459;
constexpr int32_t kLanguageHintText = 460;
constexpr int32_t kCharsText = 461;
constexpr int32_t kFirstCountHintText = 462; // three per count: document, documents, selection
constexpr int32_t kFileSizeHintText = 472;
constexpr int32_t kFileSizesHintText = 473;
constexpr int32_t kWordCountHintText = 474;
constexpr int32_t kWritingTimeHintText = 475;
constexpr int32_t kWritingSpeedText = 476;
constexpr int32_t kCharsTargetText = 477;
constexpr int32_t kWordsTargetText = 478;
constexpr int32_t kTargetHintText = 479;
constexpr int32_t kShorterHintText = 480;
constexpr int32_t kWordsText = 471;
constexpr int32_t kFirstIconHintText = 502;
constexpr int32_t kSpeedLaterHintText = 505;
constexpr int32_t kZoomHintText = 506;
constexpr int32_t kZoomOutText = 507;
constexpr int32_t kZoomInText = 508;
constexpr int32_t kZoomUnderMouseText = 509;
constexpr int32_t kThumbText = 510;
constexpr int32_t kMoreOptionsText = 511;
constexpr int32_t kFileSizeText = 924;
constexpr int32_t kFirstSpellStateText = 1674;
constexpr int kStatusIconCount = 3;
constexpr int64_t kMsPerMinute = 60000;
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;

AnsiString Number(int64_t value)
{
    return std::to_string(value);
}

AnsiString Text(int32_t id)
{
    return GetUIText(id);
}

AnsiString CaretText(const TStatusFacts &f)
{
    const AnsiString sections = Number(f.section);
    if (!f.pageView)
        return FormatUIText(kSectionText, {sections, Number(f.sectionCount)});
    return FormatUIText(kPageAndSectionText,
                        {Number(f.page), PageCountText(f.pageCount, f.pagesLimited), sections,
                         Number(f.sectionCount)});
}

AnsiString LineText(const TStatusFacts &f)
{
    if (!f.pageView)
        return FormatUIText(kDraftPositionText, {Number(f.line), Number(f.column)});
    return FormatUIText(kPositionText, {f.verticalPosition, Number(f.line), Number(f.column)});
}

AnsiString CountText(int panel, const TStatusFacts &f)
{
    const AnsiString count = FormatIntSpaced(f.counts[panel - spCharsWithoutSpaces]);
    return FormatUIText(panel == spWords ? kWordsText : kCharsText, {count});
}

AnsiString WritingSpeedText(const TStatusFacts &f)
{
    if (f.writingTimeMs < kWritingSpeedMinMs || f.typedChars < 1)
        return {};
    return FormatUIText(kWritingSpeedText, {Number(WritingSpeed(f.typedChars, f.writingTimeMs))});
}

AnsiString TargetText(const TStatusFacts &f)
{
    if (f.targetAmount == 0)
        return {};
    const int32_t progress =
        f.targetProgress == kWritingTargetReached ? f.targetAmount : f.targetProgress;
    return FormatUIText(f.targetKind == wtWords ? kWordsTargetText : kCharsTargetText,
                        {Number(progress), Number(f.targetAmount)});
}

// Of the three descriptions of a count: in the document, in the selected documents, in
// the selection.
int32_t CountHintText(int panel, const TStatusFacts &f)
{
    if (panel == spFileSize)
        return f.severalDocuments ? kFileSizesHintText : kFileSizeHintText;
    const int32_t first = kFirstCountHintText + 3 * (panel - spCharsWithoutSpaces);
    return first + (f.selectionCounted ? 2 : f.severalDocuments ? 1 : 0);
}

AnsiString ZoomHint(const THintPlace &place)
{
    switch (place.zoomPart) {
    case zpMinus:
        return Text(kZoomOutText);
    case zpPlus:
        return Text(kZoomInText);
    case zpThumb:
        return Text(kThumbText);
    case zpTrack:
        return FormatUIText(kZoomUnderMouseText, {Number(place.zoomUnderMouse)});
    default:
        return {};
    }
}

AnsiString IconHint(const TStatusFacts &f, int icon)
{
    if (icon < 0 || icon >= kStatusIconCount || (f.statusIcons & (1u << icon)) == 0)
        return {};
    return Text(kFirstIconHintText + icon);
}

} // namespace

AnsiString PageCountText(int32_t pageCount, bool limited)
{
    if (!limited)
        return Number(pageCount);
    return Number(std::max(pageCount, kBackgroundPageLimit)) + "+";
}

int64_t WritingSpeed(int64_t typedChars, int64_t writingTimeMs)
{
    if (writingTimeMs <= 0)
        return 0;
    return typedChars * kMsPerMinute / writingTimeMs;
}

AnsiString WritingTimeText(int64_t writingTimeMs)
{
    const int64_t seconds = writingTimeMs / kMsPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%.2" PRId64 ":%.2" PRId64 ":%.2" PRId64,
                  seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                  seconds % kSecondsPerMinute);
    return text;
}

AnsiString StatusPanelText(int panel, const TStatusFacts &f)
{
    switch (panel) {
    case spPageAndSection:
        return CaretText(f);
    case spLineAndColumn:
        return LineText(f);
    case spModified:
        return f.modified ? Text(kModifiedText) : AnsiString();
    case spInsertMode:
        return Text(f.overwrite ? kOverwriteText : kInsertText);
    case spLanguage:
        return f.language;
    case spCharsWithoutSpaces:
    case spCharsWithSpaces:
    case spWords:
        return CountText(panel, f);
    case spFileSize:
        return f.fileSize < 0 ? AnsiString()
                              : FormatUIText(kFileSizeText, {FormatIntSpaced(f.fileSize)});
    case spWritingTime:
        return WritingTimeText(f.writingTimeMs);
    case spWritingSpeed:
        return WritingSpeedText(f);
    case spWritingTarget:
        return TargetText(f);
    case spZoom:
        return Number(f.zoom) + "%";
    default:
        return {}; // drawn panels
    }
}

AnsiString StatusPanelHint(int panel, const TStatusFacts &f, const THintPlace &place)
{
    const AnsiString more = Text(kMoreOptionsText);
    switch (panel) {
    case spPageAndSection:
    case spLineAndColumn:
        return Text(kCaretHintText) +
               (f.hasBookmarks && !f.editingHeaderFooter ? Text(kBookmarkHintText) : AnsiString());
    case spModified:
        return Text(kModifiedHintText) + (f.modified ? Text(kSaveHintText) : AnsiString());
    case spInsertMode:
        return Text(kInsertHintText);
    case spStatusIcons:
        return IconHint(f, place.statusIcon);
    case spLanguage:
        return Text(kLanguageHintText) + more;
    case spSpellcheck:
        return f.printPreview ? AnsiString() : Text(kFirstSpellStateText + f.spellState) + more;
    case spCharsWithoutSpaces:
    case spCharsWithSpaces:
    case spWords:
    case spFileSize:
        return Text(CountHintText(panel, f)) + Text(kWordCountHintText);
    case spWritingTime:
        return Text(kWritingTimeHintText) + more;
    case spWritingSpeed:
        return Text(kFirstPanelNameText + panel) +
               (f.writingTimeMs < kWritingSpeedMinMs ? Text(kSpeedLaterHintText) : AnsiString()) +
               more;
    case spWritingTarget:
        return Text(kTargetHintText) +
               (f.targetProgress < 0 ? Text(kShorterHintText) : AnsiString());
    case spDraftView:
    case spWrapView:
    case spPrintLayoutView:
        return place.viewCommandName;
    case spZoomSlider:
        return ZoomHint(place);
    case spZoom:
        return Text(kZoomHintText);
    default:
        return Text(kFirstPanelNameText + panel);
    }
}
