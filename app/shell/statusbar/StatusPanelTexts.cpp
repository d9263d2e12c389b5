/*
 * Turns the gathered facts into the text and the hint of a panel, chosen by panel number, without
 * keeping any state. Several catalogue texts are found by adding a panel number, an icon number or
 * a spelling state to a first id, so the order of those ids in the catalogue must match the order
 * of the enums. An empty result means that the panel has nothing to say.
 */
#include "app/shell/statusbar/StatusPanelTexts.h"

#include "app/shell/MainTimers.h"
#include "embedded/UITextIds.h"
#include "foundation/text/NumberFormatting.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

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
    // Without page view there is no page to name, so the text carries the section alone.
    if (!f.pageView)
        return FormatUIText(kTextSec, {sections, Number(f.sectionCount)});
    return FormatUIText(kTextPageSec, {Number(f.page), PageCountText(f.pageCount, f.pagesLimited),
                                       sections, Number(f.sectionCount)});
}

AnsiString LineText(const TStatusFacts &f)
{
    if (!f.pageView)
        return FormatUIText(kTextLineCol, {Number(f.line), Number(f.column)});
    return FormatUIText(kTextAtLineCol, {f.verticalPosition, Number(f.line), Number(f.column)});
}

AnsiString CountText(int panel, const TStatusFacts &f)
{
    // The counts begin with panel 7, so panel 9 reads counts[2], the words.
    const AnsiString count = FormatIntSpaced(f.counts[panel - spCharsWithoutSpaces]);
    return FormatUIText(panel == spWords ? kTextWords471 : kTextChars, {count});
}

AnsiString WritingSpeedText(const TStatusFacts &f)
{
    // Below 15 seconds of writing, or before the first typed character, the panel stays empty.
    if (f.writingTimeMs < kWritingSpeedMinMs || f.typedChars < 1)
        return {};
    return FormatUIText(kTextCharsMin, {Number(WritingSpeed(f.typedChars, f.writingTimeMs))});
}

AnsiString TargetText(const TStatusFacts &f)
{
    if (f.targetAmount == 0)
        return {};
    // The stored marker is INT32_MAX and not a real count, so a reached target of 500 reads as 500
    // of 500.
    const int32_t progress =
        f.targetProgress == kWritingTargetReached ? f.targetAmount : f.targetProgress;
    return FormatUIText(f.targetKind == wtWords ? kTextOfWords : kTextOfChars,
                        {Number(progress), Number(f.targetAmount)});
}

// Of the three descriptions of a count: in the document, in the selected documents, in
// the selection.
int32_t CountHintText(int panel, const TStatusFacts &f)
{
    if (panel == spFileSize)
        return f.severalDocuments ? kTextTotalSizeOfTheFilesOf : kTextSizeOfTheDocumentFile;
    // Three hints per count: document, selected documents, selection.
    const int32_t first =
        kTextCharactersWithoutSpacesInTheDocument + 3 * (panel - spCharsWithoutSpaces);
    // A counted selection wins over several selected documents. Panel 8 with several documents and
    // no selection takes the base id + 3 + 1, the second hint of the second group.
    return first + (f.selectionCounted ? 2 : f.severalDocuments ? 1 : 0);
}

AnsiString ZoomHint(const THintPlace &place)
{
    switch (place.zoomPart) {
    case zpMinus:
        return Text(kTextZoomOut);
    case zpPlus:
        return Text(kTextZoomIn);
    case zpThumb:
        return Text(kTextZoom510);
    case zpTrack:
        return FormatUIText(kTextZoom509, {Number(place.zoomUnderMouse)});
    default:
        return {};
    }
}

AnsiString IconHint(const TStatusFacts &f, int icon)
{
    // The range is tested before the shift, so a negative or large icon number never reaches it.
    // An icon whose bit is clear is not shown and gets no hint.
    if (icon < 0 || icon >= kStatusIconCount || (f.statusIcons & (1u << icon)) == 0)
        return {};
    // The icon hints follow one another in icon order.
    return Text(kTextASafeCopyOfThisDocument + icon);
}

} // namespace

AnsiString PageCountText(int32_t pageCount, bool limited)
{
    if (!limited)
        return Number(pageCount);
    // A count still below the limit is raised to it, so the "+" stands after the limit or a larger
    // number.
    return Number(std::max(pageCount, kBackgroundPageLimit)) + "+";
}

int64_t WritingSpeed(int64_t typedChars, int64_t writingTimeMs)
{
    if (writingTimeMs <= 0)
        return 0;
    // Multiplying before dividing keeps the fraction of a minute: 300 characters in 90000 ms give
    // 200 a minute, where whole minutes first would give 300.
    return typedChars * kMsPerMinute / writingTimeMs;
}

AnsiString WritingTimeText(int64_t writingTimeMs)
{
    // Milliseconds are cut off, not rounded: 3725999 ms are 3725 seconds and read "01:02:05". The
    // hours are not wrapped into days, so 100 hours read "100:00:00".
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
        return f.modified ? Text(kTextModified454) : AnsiString();
    case spInsertMode:
        return Text(f.overwrite ? kTextOvr : kTextIns457);
    case spLanguage:
        return f.language;
    case spCharsWithoutSpaces:
    case spCharsWithSpaces:
    case spWords:
        return CountText(panel, f);
    case spFileSize:
        // A negative size stands for no file, so the panel stays empty instead of showing a
        // number; a file of 0 bytes still shows its size.
        return f.fileSize < 0 ? AnsiString()
                              : FormatUIText(kTextBytes, {FormatIntSpaced(f.fileSize)});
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
    // The closing sentence shared by the hints of the language, spelling, writing time and writing
    // speed panels.
    const AnsiString more = Text(kTextRightClickForMoreOptions);
    switch (panel) {
    case spPageAndSection:
    case spLineAndColumn:
        // The bookmark sentence is left out while a header or footer is edited, even when the
        // document has bookmarks.
        return Text(kTextCaretPositionClickToGoTo) + (f.hasBookmarks && !f.editingHeaderFooter
                                                          ? Text(kTextRightClickToGoToA)
                                                          : AnsiString());
    case spModified:
        return Text(kTextShowsWhetherTheDocumentHasChanges) +
               (f.modified ? Text(kTextClickToSaveTheDocument) : AnsiString());
    case spInsertMode:
        return Text(kTextInsertOrOverwriteModeClickTo);
    case spStatusIcons:
        return IconHint(f, place.statusIcon);
    case spLanguage:
        return Text(kTextLanguageOfTheTextAtThe) + more;
    // The state is added to the id unchecked, so spellState must stay within the run of spelling
    // texts.
    case spSpellcheck: // the spellcheck states follow one another in state order
        return f.printPreview ? AnsiString()
                              : Text(kTextSpellcheckCheckingIsOff + f.spellState) + more;
    case spCharsWithoutSpaces:
    case spCharsWithSpaces:
    case spWords:
    case spFileSize:
        return Text(CountHintText(panel, f)) + Text(kTextClickToOpenTheWordCount);
    case spWritingTime:
        return Text(kTextTimeSpentWritingThisDocument) + more;
    case spWritingSpeed: // the panel names follow one another in panel order
        // Panel 12 takes the twelfth id after the first panel name. The explanation of the delay
        // is added under the same time limit that keeps the panel's text empty.
        return Text(kTextCaretPositionPageAndSection + panel) +
               (f.writingTimeMs < kWritingSpeedMinMs ? Text(kTextTheWritingSpeedIsShownAfter)
                                                     : AnsiString()) +
               more;
    case spWritingTarget:
        // Negative progress means that the document has shrunk, which the extra sentence explains.
        return Text(kTextProgressTowardTheWritingTargetClick) +
               (f.targetProgress < 0 ? Text(kTextTheDocumentIsNowShorterThan) : AnsiString());
    case spDraftView:
    case spWrapView:
    case spPrintLayoutView:
        return place.viewCommandName;
    case spZoomSlider:
        return ZoomHint(place);
    case spZoom:
        return Text(kTextZoomClickToChangeIt);
    default: // the panel names follow one another in panel order
        // Panels 19 and 20 end here. The number is not checked, so kNoPanel must be filtered out
        // by the caller.
        return Text(kTextCaretPositionPageAndSection + panel);
    }
}
