// Document-level words: default tab width, hyphenation, widow control, view, counts and
// the caret; the document properties of \info and its dates.
#include "document/PasteTargetFlags.h"
#include "files/DocumentFileState.h"
#include "files/FormatShortNames.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/Unicode.h"

#include <chrono>

namespace {

// Twips, half an inch.
constexpr int32_t kDefaultTabWidth = 720;
constexpr int32_t kMinViewScale = 10;
constexpr int32_t kMaxViewScale = 500;
// Longer property texts are read but not kept.
constexpr size_t kMaxPropertyLength = 4096;
constexpr int32_t kMaxYear = 9999;

// One handler for a whole group of words, told apart by keyword. A word registered for it without
// a case of its own ends in the default branch and sets the caret offset, so the list in
// AddRtfDocumentHandlers and the cases have to change together.
void OnDocumentValue(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                     TParAttrs &)
{
    TDoc &doc = reader.Doc;
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    case RtfKeyword("deftab"):
        // A missing number reads as 0 and so gives the default width too.
        doc.DefaultTabWidth = n < 1 ? kDefaultTabWidth : n;
        break;
    case RtfKeyword("hyphauto"):
        doc.Hyphenation.Automatic = static_cast<uint8_t>(RtfParamOrOne(token));
        break;
    case RtfKeyword("hyphcaps"):
        doc.Hyphenation.Capitals = static_cast<uint8_t>(RtfParamOrOne(token));
        break;
    case RtfKeyword("hyphconsec"):
        doc.Hyphenation.ConsecutiveLimit = n;
        break;
    case RtfKeyword("hyphhotz"):
        doc.Hyphenation.Zone = n;
        break;
    case RtfKeyword("widowctrl"):
        // The number is not looked at. Paragraph 0 has to exist at this point and is set along
        // with the defaults.
        reader.Context.DefaultParAttrs.WidowControl = 1;
        doc.ParagraphAt(0)->Attrs().WidowControl = 1;
        break;
    case RtfKeyword("version"):
        FileStateOf(doc).Revision = n;
        break;
    case RtfKeyword("deflangcoding"):
        doc.DefaultLanguage = n;
        break;
    case RtfKeyword("shpsel"):
        // A copy of floating shapes only; never so inside a note or for a note story.
        doc.SetStateFlag(sfOnlyFloatingShapes,
                         !(reader.Flags & rfNote) && !doc.StateFlag(sfInsertingIntoNote));
        break;
    case RtfKeyword("tblseltype"):
        doc.TableSelectionType = static_cast<uint8_t>(n);
        break;
    case RtfKeyword("dskparnr"):
        reader.Context.CaretPar = n;
        break;
    case RtfKeyword("wrttarg"):
        doc.WritingTarget = n;
        break;
    case RtfKeyword("wrttargrelto"):
        doc.WritingTargetRelTo = n;
        break;
    case RtfKeyword("wrttargtype"):
        doc.WritingTargetType = static_cast<uint8_t>(n);
        break;
    default: // dskcharnr
        reader.Context.CaretOffset = n;
        break;
    }
}

// The zoom is only stored: the window applies it once the document is laid out.
void OnView(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    TDoc &doc = reader.Doc;
    const int32_t n = RtfParamValue(token);
    if (keyword == RtfKeyword("viewscale")) {
        // Out of range leaves the zoom alone, and so does a missing number, which reads as 0.
        if (n < kMinViewScale || n > kMaxViewScale)
            return;
        // The scope object lives until the return and so covers SetZoom; without a name it would
        // end before the call.
        StateFlagScope creating(doc, {sfCreating});
        doc.SetZoom(n);
        return;
    }
    // In the order of the word's numbers: \viewzk2 gives zmPageWidth. Numbers outside 0 to 3
    // change nothing.
    static constexpr uint8_t modes[] = {zmPercent, zmWholePage, zmPageWidth, zmTextWidth};
    if (n >= 0 && n < static_cast<int32_t>(std::size(modes)))
        doc.SetZoomMode(modes[n]);
}

WideString *PropertyOf(TDoc &doc, int32_t keyword)
{
    TDocProps &props = doc.Properties;
    switch (keyword) {
    case RtfKeyword("title"):
        return &props.Title;
    case RtfKeyword("subject"):
        return &props.Subject;
    case RtfKeyword("author"):
        return &props.Author;
    case RtfKeyword("keywords"):
        return &props.Keywords;
    case RtfKeyword("doccomm"):
        return &props.Description;
    default: // operator
        return &doc.LastSavedBy;
    }
}

void ReadProperty(RtfReader &reader, int32_t keyword)
{
    // The read may stop at the limit inside the group, so the rest is skipped before the text is
    // stored. The cut afterwards keeps to the limit whatever length came back.
    WideString text = reader.ReadDestinationText(true, 0, kMaxPropertyLength);
    reader.SkipToGroupEnd();
    text.resize(std::min(text.size(), kMaxPropertyLength));
    *PropertyOf(reader.Doc, keyword) = std::move(text);
}

// What a safe copy recorded of the document it was made of: its name, which only a
// reopened copy keeps (the loader names any other file after itself and a copy without
// a name anew), and its format.
void ReadRecordedOrigin(RtfReader &reader, int32_t keyword)
{
    const bool name = keyword == RtfKeyword("autosavedorigname");
    const WideString text = reader.ReadDestinationText(name, 0, kMaxPropertyLength);
    reader.SkipToGroupEnd();
    // The format is taken even from an empty text; an empty name leaves the path as it is.
    if (!name)
        reader.Context.RecordedFormat = DocFormatFromName(platform::WideToUtf8(text));
    else if (!text.empty())
        reader.Doc.SetPath(text);
}

void OnDatePart(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                TParAttrs &)
{
    // Slot of each word in the array that ReadDate provides; DateValue unpacks it in this same
    // order. Outside a date group ReadingDate is null and the word does nothing.
    static constexpr RtfWordValue parts[] = {{RtfKeyword("yr"), 0},  {RtfKeyword("mo"), 1},
                                             {RtfKeyword("dy"), 2},  {RtfKeyword("hr"), 3},
                                             {RtfKeyword("min"), 4}, {RtfKeyword("sec"), 5}};
    if (reader.ReadingDate)
        (*reader.ReadingDate)[FindRtfWord(parts, keyword)->Value] = RtfParamValue(token);
}

// Days since 30 December 1899 with the time as the fraction; below 1 for a date that
// does not exist.
double DateValue(const std::array<int32_t, 6> &parts)
{
    using namespace std::chrono;
    const auto [yr, mo, dy, hr, mi, se] = parts;
    // Parts that were not given are 0, so a missing year, month or day ends here. A date such as
    // 30 February passes this test and is refused by ok().
    if (yr < 1 || yr > kMaxYear || mo < 1 || mo > 12 || dy < 1)
        return 0;
    const year_month_day date{year{yr}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(dy)}};
    if (!date.ok())
        return 0;
    // 1 January 1900 at 18:00 gives 2 days and 64800000 / 86400000 = 0.75, together 2.75.
    const auto days = (sys_days{date} - sys_days{year{1899} / December / 30}).count();
    const double time =
        (static_cast<double>(hr) * 3600000.0 + mi * 60000.0 + se * 1000.0) / 86400000.0;
    return static_cast<double>(days) + time;
}

// Reads the group with ReadingDate pointing at a local array that OnDatePart fills, then turns the
// parts into one value. The old pointer is put back before the array goes out of scope, so an
// outer date goes on with its own parts.
void ReadDate(RtfReader &reader, int32_t keyword)
{
    std::array<int32_t, 6> parts{};
    std::array<int32_t, 6> *const saved = reader.ReadingDate;
    reader.ReadingDate = &parts;
    reader.ReadGroupRest(true);
    reader.ReadingDate = saved;
    double value = DateValue(parts);
    // No usable date, or one before 31 December 1899, is replaced by the present time.
    if (value < 1)
        value = CurrentDateTime();
    TDoc &doc = reader.Doc;
    if (keyword == RtfKeyword("creatim"))
        doc.Created = value;
    else if (keyword == RtfKeyword("revtim"))
        doc.Revised = value;
    else
        doc.Printed = value;
}

} // namespace

void AddRtfDocumentHandlers(RtfHandlerTable &table)
{
    RegisterRtfWords(table,
                     {"deftab", "hyphauto", "hyphcaps", "hyphconsec", "hyphhotz", "widowctrl",
                      "version", "deflangcoding", "shpsel", "tblseltype", "dskparnr", "dskcharnr",
                      "wrttarg", "wrttargrelto", "wrttargtype"},
                     OnDocumentValue);
    RegisterRtfWords(table, {"viewscale", "viewzk"}, OnView);
    // The same six words as in OnDatePart's table, whose search result is used directly; a word
    // missing there must not be registered here.
    RegisterRtfWords(table, {"yr", "mo", "dy", "hr", "min", "sec"}, OnDatePart);
    for (const char *word : {"title", "subject", "author", "keywords", "doccomm", "operator"})
        table.Destinations[LookupRtfKeyword(word)] = ReadProperty;
    for (const char *word : {"autosavedorigname", "autosavedorigfmt"})
        table.Destinations[LookupRtfKeyword(word)] = ReadRecordedOrigin;
    for (const char *word : {"creatim", "revtim", "printim"})
        table.Destinations[LookupRtfKeyword(word)] = ReadDate;
}
