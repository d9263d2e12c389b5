/*
 * Builds the text of the statistics box and shows it. Counts come from the caller or are computed
 * by ShowStatistics; file size, format, dates and revision are read from the document and its file
 * state. The pieces are joined with carriage returns, and a piece with no value is left out with
 * its line break. Computing, composing and showing are separate, so the text can be had without a
 * box.
 */
#include "app/dialogs/StatisticsBox.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/DocFormHost.h"
#include "embedded/UITextIds.h"
#include "files/DocumentFileState.h"
#include "foundation/FileFacts.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "foundation/text/NumberFormatting.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/DateTimePicture.h"
#include "platform/Unicode.h"

#include <QLocale>

namespace {

// Encodings 0 to 11 have a name; a higher one adds nothing to the format name.
constexpr int32_t kEncodingNameCount = 12;
constexpr int32_t kStatisticsEvent = 2160;
constexpr uint8_t kPlainBox = 4; // no icon, no sound
constexpr const char *kLineBreak = "\r";

AnsiString FormatNameText(const TDoc &doc)
{
    const int32_t format = doc.Format();
    // The format is used as an offset from a text id, so one outside the range would fetch an
    // unrelated text.
    if (format < dfRtf || format > dfText)
        return AnsiString();
    // The format names follow one another, "Rich Text Format" .. "Plain Text".
    AnsiString name = GetUIText(kTextRichTextFormat + format);
    // Plain text with encoding 0 reads "Plain Text / UTF-8 (without BOM)".
    const int32_t encoding = doc.TextEncoding();
    // The encoding names follow one another, "UTF-8 (without BOM)" .. "Windows-1257 (Baltic)".
    if (format == dfText && encoding >= 0 && encoding < kEncodingNameCount)
        name += " / " + AnsiString(GetUIText(kTextUTF8WithoutBOM + encoding));
    return name;
}

// The locale's long time as a date-picture text: no time zone, "tt" for AM/PM.
std::u16string LongTimePicture()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // The zone letters must go before AP becomes "tt", or the new letters would be removed as
    // well. "h:mm:ss AP t" turns into "h:mm:ss AP" and then "h:mm:ss tt".
    format.remove(QLatin1String(" t")).remove(QLatin1Char('t'));
    format.replace(QLatin1String("AP"), QLatin1String("tt"))
        .replace(QLatin1String("ap"), QLatin1String("tt"));
    return format.trimmed().toStdU16String();
}

AnsiString FileFacts(const TDoc &doc)
{
    AnsiString facts;
    // The break goes before each line but the first, so the result neither starts nor ends with
    // one.
    auto add = [&facts](int32_t textId, const AnsiString &value) {
        facts += (facts.empty() ? "" : kLineBreak) + FormatUIText(textId, {value});
    };
    if (doc.Created != 0)
        add(kTextCreated, StatisticsDateText(doc.Created));
    // Zero means no date. A revision date equal to the creation date would say nothing new, so it
    // is left out.
    if (doc.Revised != 0 && doc.Revised != doc.Created)
        add(kTextModified1763, StatisticsDateText(doc.Revised));
    // The author stands in when no last saver is recorded.
    const WideString &savedBy = doc.LastSavedBy.empty() ? doc.Properties.Author : doc.LastSavedBy;
    if (!doc.StateFlag(sfNeverSaved) && !savedBy.empty())
        add(kTextLastSavedBy, platform::WideToUtf8(savedBy));
    if (doc.Printed != 0)
        add(kTextLastPrinted, StatisticsDateText(doc.Printed));
    return facts;
}

} // namespace

AnsiString StatisticsDateText(double value)
{
    return platform::WideToUtf8(platform::FormatDateTimePicture(value, u"ddddd", "") + u" " +
                                platform::FormatDateTimePicture(value, LongTimePicture(), ""));
}

AnsiString StatisticsFileSizeText(const TDoc &doc)
{
    // A changed or untitled document differs from what is stored, so a text replaces the size.
    if (doc.IsModifiedOrUntitled())
        return GetUIText(kTextUnsavedDocument);
    return StatisticsBytesText(StoredFileSize(doc));
}

AnsiString StatisticsBytesText(int64_t size)
{
    // A negative size is shown as 0.
    return FormatUIText(kTextBytes, {FormatIntSpaced(std::max<int64_t>(size, 0))});
}

int64_t StoredFileSize(const TDoc &doc)
{
    // The size noted at opening wins; when it is zero or less, the file at the document's path is
    // asked.
    const int64_t size = FileStateOf(doc).SizeAtOpening;
    return size > 0 ? size : GetFileSizeByName(doc.Path());
}

AnsiString StatisticsCountsText(const TDocStatistics &s, bool withPages, const AnsiString &size,
                                const AnsiString &format)
{
    AnsiString text;
    if (withPages)
        text += FormatUIText(kTextPages, {FormatIntSpaced(s.Pages)});
    // The values are matched to the text by position, so their order must follow it.
    text += FormatUIText(kTextWordsSentencesCharWithoutSpacesChar,
                         {FormatIntSpaced(s.Words), FormatIntSpaced(s.Sentences),
                          FormatIntSpaced(s.CharsWithoutSpaces), FormatIntSpaced(s.CharsWithSpaces),
                          FormatIntSpaced(s.Paragraphs), FormatIntSpaced(s.Lines),
                          std::to_string(s.Footnotes), std::to_string(s.Endnotes),
                          std::to_string(s.Tables), std::to_string(s.Pictures), size, format});
    return text;
}

// A selection line comes first, then the counts, the file facts after a blank line, and the
// revision.
AnsiString StatisticsBoxText(const TDoc &doc, const TDocStatistics &s)
{
    AnsiString text;
    if (HasSelection(doc))
        text += FormatUIText(kTextSelectedFragments, {std::to_string(doc.Selection().Count())});
    text += StatisticsCountsText(s, doc.ViewMode() == vmPrintLayout, StatisticsFileSizeText(doc),
                                 FormatNameText(doc));
    const AnsiString facts = FileFacts(doc);
    if (!facts.empty())
        text += AnsiString(kLineBreak) + kLineBreak + facts;
    const int32_t revision = FileStateOf(doc).Revision;
    // Plain text shows no revision, nor does a document whose revision is 0.
    if (doc.Format() != dfText && revision > 0)
        text += kLineBreak + FormatUIText(kTextRevisionNumber, {std::to_string(revision)});
    return text;
}

AnsiString StatisticsCaption(const TDoc &doc)
{
    // The selection is tested first, so one inside a header or footer is still captioned as a
    // selection.
    if (HasSelection(doc))
        return GetUIText(kTextSelectionStatistics);
    return GetUIText(doc.EditedHeaderFooter != kNoHandle ? kTextHeaderFooterStatistics
                                                         : kTextDocumentStatistics);
}

void ShowStatistics(TDoc &doc)
{
    TDocStatistics statistics;
    ComputeStatistics(doc, true, statistics);
    const AnsiString text = StatisticsBoxText(doc, statistics);
    FireProgramEvent(kStatisticsEvent);
    // Set after the event, so that a box shown by a handler does not take this caption.
    SetNextMessageBoxCaption(StatisticsCaption(doc));
    ShowMessageBox(text, kPlainBox, mbSetOK);
}
