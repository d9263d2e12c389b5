/*
 * Writes section properties at two places: at the start of the body for the section where the
 * saved range begins, and after each \sect\sectd for the section that follows. Both go through
 * WriteSectionProps, which puts out page sizes, page numbers, columns, headers and footers, note
 * settings and line numbering in turn. The first section states its sizes with document words, and
 * later ones use section words for what differs from it. Headers and footers are written as whole
 * paragraphs in groups of their own. Whether the range holds a section's end decides if these
 * groups are written at all.
 */
#include "files/rtf/RtfWriterSections.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/WriterToolkit.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterParagraph.h"
#include "files/rtf/RtfWriterPrimitives.h"

namespace {

// In twips, half an inch: RTF's own default for \headery, \footery and \colsx, so a value equal to
// it needs no word.
constexpr int32_t kDefaultDistance = 720;
// The two separator flags below combined: 1 | 2.
constexpr uint8_t kBothSeparators = 3;
constexpr uint8_t kFootnoteSeparator = 1;
constexpr uint8_t kEndnoteSeparator = 2;

TSection *SectionOfRangeStart(TRtfWriterState &state)
{
    return state.Context.Doc.SectionOfPar(state.Context.Options.Range.Start.Par);
}

// A section counts as first when the range starts at or after its first paragraph, even in its
// middle. With a range from paragraph 12, a section that starts at 10 is first and one that starts
// at 20 is not.
bool IsFirstSection(TRtfWriterState &state, const TSection &section)
{
    return state.Context.Options.Range.Start.Par >= section.FirstPar;
}

void WritePageValues(TRtfWriterState &state, const TPageSetup &page, const TPageSetup &compared,
                     bool first)
{
    struct PageWord
    {
        int32_t TPageSetup::*Value;
        int32_t DocumentWord;
        int32_t SectionWord;
    };
    // Each row pairs a page value with its document word and its section word; WritePageValues
    // picks one of the two by whether the section is the first.
    static constexpr PageWord words[] = {
        {&TPageSetup::PageWidth, RtfKeyword("paperw"), RtfKeyword("pgwsxn")},
        {&TPageSetup::PageHeight, RtfKeyword("paperh"), RtfKeyword("pghsxn")},
        {&TPageSetup::LeftMargin, RtfKeyword("margl"), RtfKeyword("marglsxn")},
        {&TPageSetup::RightMargin, RtfKeyword("margr"), RtfKeyword("margrsxn")},
        {&TPageSetup::TopMargin, RtfKeyword("margt"), RtfKeyword("margtsxn")},
        {&TPageSetup::BottomMargin, RtfKeyword("margb"), RtfKeyword("margbsxn")}};
    for (const PageWord &word : words)
        if (page.*word.Value != compared.*word.Value)
            RtfWriteWordInt(state, first ? word.DocumentWord : word.SectionWord, page.*word.Value);
}

void WritePageOptions(TRtfWriterState &state, const TPageSetup &page, bool first)
{
    if (page.Orientation == poLandscape)
        RtfWriteWord(state, RtfKeyword("lndscpsxn"));
    // Mirrored margins and facing pages are document-wide words in RTF, so only the first section
    // may write them. Landscape has a section word and is written for each landscape section.
    if (first && page.MirrorMargins)
        RtfWriteWord(state, RtfKeyword("margmirror"));
    if (page.HeaderDistance != kDefaultDistance)
        RtfWriteWordInt(state, RtfKeyword("headery"), page.HeaderDistance);
    if (page.FooterDistance != kDefaultDistance)
        RtfWriteWordInt(state, RtfKeyword("footery"), page.FooterDistance);
    if (first && page.DifferentOddEven)
        RtfWriteWord(state, RtfKeyword("facingp"));
    if (page.DifferentFirstPage)
        RtfWriteWord(state, RtfKeyword("titlepg"));
    // The word says that endnotes are placed in this section, so it goes with the value 0; leaving
    // it out is what records the suppression.
    if (page.SuppressEndnotes == 0)
        RtfWriteWord(state, RtfKeyword("endnhere"));
}

void WritePageNumbers(TRtfWriterState &state, const TSection &section)
{
    switch (section.PageNumberFormat) {
    case nfDecimal:
        RtfWriteWord(state, RtfKeyword("pgndec"));
        break;
    case nfUpperLetter:
        RtfWriteWord(state, RtfKeyword("pgnucltr"));
        break;
    case nfLowerRoman:
        RtfWriteWord(state, RtfKeyword("pgnlcrm"));
        break;
    case nfUpperRoman:
        RtfWriteWord(state, RtfKeyword("pgnucrm"));
        break;
    // Catches lower-case letters and also each format that has no case above.
    default:
        RtfWriteWord(state, RtfKeyword("pgnlcltr"));
        break;
    }
    // -1 stands for numbering that runs on from the section before. Any other start, 0 included,
    // is written as a restart with its number.
    if (section.PageNumberStart == -1) {
        RtfWriteWord(state, RtfKeyword("pgncont"));
        return;
    }
    RtfWriteWord(state, RtfKeyword("pgnrestart"));
    RtfWriteWordInt(state, RtfKeyword("pgnstarts"), section.PageNumberStart);
}

void WriteColumns(TRtfWriterState &state, const TSectionFormat &format)
{
    if (format.ColumnCount <= 1)
        return;
    // The cap applies to \cols as well as to the loop, so the number of columns announced and the
    // number described agree.
    const int32_t count = std::min(format.ColumnCount, kMaxColumns);
    RtfWriteWordInt(state, RtfKeyword("cols"), count);
    if (format.ColumnGap != kDefaultDistance)
        RtfWriteWordInt(state, RtfKeyword("colsx"), format.ColumnGap);
    if (!format.EqualWidths)
        for (int32_t i = 1; i <= count; ++i) {
            // \colno counts from 1 while Columns counts from 0. The last column has no gap after
            // it: with three columns, \colsr follows columns 1 and 2 only.
            RtfWriteWordInt(state, RtfKeyword("colno"), i);
            RtfWriteWordInt(state, RtfKeyword("colw"), format.Columns[i - 1].Width);
            if (i < count)
                RtfWriteWordInt(state, RtfKeyword("colsr"), format.Columns[i - 1].Gap);
        }
    if (format.LineBetween == 1)
        RtfWriteWord(state, RtfKeyword("linebetcol"));
}

bool HeadersLeftOut(TRtfWriterState &state)
{
    // Only a copy of a selection leaves them out: a copy of the whole document keeps them
    // while one of them is edited in place.
    TDoc &doc = state.Context.Doc;
    return doc.StateFlag(sfSavingSelection) && doc.EditedHeaderFooter != kNoHandle &&
           !RangesEqual(state.Context.Options.Range, MainTextRange(doc));
}

void WriteHeaderFooter(TRtfWriterState &state, ObjectHandle marker, int32_t word, bool first)
{
    TDoc &doc = state.Context.Doc;
    TTextRange range;
    // An empty header is dropped only in the first section. In a later one the empty group has to
    // be written, because a reader gives a section without a header the one of the section before.
    if (marker == kNoHandle || (first && IsEmptyHeaderFooter(marker, state.Context)) ||
        !GetFieldRange(doc, marker, range))
        return;
    // Declared before the reset and alive until the function returns, so its scope covers the
    // whole header group and the format changes made for it.
    const RtfSavedWriting saved(state);
    RtfOpenGroupWord(state, word);
    RtfResetFormat(state);
    // The end paragraph is included, and 0 and -1 ask for each paragraph in full.
    for (int32_t i = range.Start.Par; i <= range.End.Par; ++i)
        RtfWriteParagraph(state, i, 0, -1);
    RtfCloseGroup(state);
}

// The words come in the order odd pages, even pages, all pages, first page. When an even header is
// written, the odd slot takes \headerr and the even one \headerl; otherwise the odd slot serves
// all pages as \header.
void WriteHeaderPair(TRtfWriterState &state, const TSection &section, bool first, int evenSlot,
                     int oddSlot, int firstSlot, const int32_t (&words)[4])
{
    const ObjectHandle even = section.HeaderFooter[evenSlot];
    // Repeats the empty test of WriteHeaderFooter, so that an even header which would be dropped
    // there doesn't turn the odd one into \headerr and leave the even pages with none.
    const bool evenWritten =
        even != kNoHandle && !(first && IsEmptyHeaderFooter(even, state.Context));
    if (evenWritten) {
        WriteHeaderFooter(state, section.HeaderFooter[oddSlot], words[0], first);
        WriteHeaderFooter(state, even, words[1], first);
    } else
        WriteHeaderFooter(state, section.HeaderFooter[oddSlot], words[2], first);
    WriteHeaderFooter(state, section.HeaderFooter[firstSlot], words[3], first);
}

void WriteHeadersAndFooters(TRtfWriterState &state, const TSection &section, bool first)
{
    // A section whose end lies outside the range contributes only text, so its headers and footers
    // stay out.
    if (HeadersLeftOut(state) || !RtfSectionEndsInRange(state, section))
        return;
    static constexpr int32_t headers[4] = {RtfKeyword("headerr"), RtfKeyword("headerl"),
                                           RtfKeyword("header"), RtfKeyword("headerf")};
    static constexpr int32_t footers[4] = {RtfKeyword("footerr"), RtfKeyword("footerl"),
                                           RtfKeyword("footer"), RtfKeyword("footerf")};
    WriteHeaderPair(state, section, first, hfEvenHeader, hfOddHeader, hfFirstHeader, headers);
    WriteHeaderPair(state, section, first, hfEvenFooter, hfOddFooter, hfFirstFooter, footers);
}

// Words of the number formats 0-4 and 9, in this order.
void WriteNoteFormat(TRtfWriterState &state, TNumberFormat format, const int32_t (&words)[6])
{
    // The order must match the words at both calls, since the two arrays are walked by the same
    // index. A format outside these six writes no word.
    constexpr TNumberFormat formats[] = {nfDecimal,     nfUpperRoman,  nfLowerRoman,
                                         nfUpperLetter, nfLowerLetter, nfNoteSymbols};
    for (int i = 0; i < 6; ++i)
        if (formats[i] == format)
            RtfWriteWord(state, words[i]);
}

void WriteNoteSettings(TRtfWriterState &state, const TSection &section)
{
    const TNoteSettings &foot = section.Footnotes;
    if (foot.Position == npBottomOfPage)
        RtfWriteWord(state, RtfKeyword("sftnbj"));
    else if (foot.Position == npBeneathText)
        RtfWriteWord(state, RtfKeyword("sftntj"));
    RtfWriteWordInt(state, RtfKeyword("sftnstart"), foot.StartNumber);
    // 0 runs on through the document, 1 restarts in each section, and any other value restarts on
    // each page.
    RtfWriteWord(state, foot.Restart == 0   ? RtfKeyword("sftnrstcont")
                        : foot.Restart == 1 ? RtfKeyword("sftnrestart")
                                            : RtfKeyword("sftnrstpg"));
    WriteNoteFormat(state, foot.NumberFormat,
                    {RtfKeyword("sftnnar"), RtfKeyword("sftnnruc"), RtfKeyword("sftnnrlc"),
                     RtfKeyword("sftnnauc"), RtfKeyword("sftnnalc"), RtfKeyword("sftnnchi")});
    const TNoteSettings &end = section.Endnotes;
    RtfWriteWordInt(state, RtfKeyword("saftnstart"), end.StartNumber);
    // RTF has no per-page restart for endnotes, so a value other than 0 and 1 writes nothing here.
    if (end.Restart == 0)
        RtfWriteWord(state, RtfKeyword("saftnrstcont"));
    else if (end.Restart == 1)
        RtfWriteWord(state, RtfKeyword("saftnrestart"));
    WriteNoteFormat(state, end.NumberFormat,
                    {RtfKeyword("saftnnar"), RtfKeyword("saftnnruc"), RtfKeyword("saftnnrlc"),
                     RtfKeyword("saftnnauc"), RtfKeyword("saftnnalc"), RtfKeyword("saftnnchi")});
}

void WriteLineNumbering(TRtfWriterState &state, const TPageSetup &page)
{
    // A step of 0 or less means that lines aren't numbered, and then none of the other words is
    // written.
    if (page.LineNumberStep <= 0)
        return;
    RtfWriteWordInt(state, RtfKeyword("linemod"), page.LineNumberStep);
    if (page.LineNumberDistance != 0)
        RtfWriteWordInt(state, RtfKeyword("linex"), page.LineNumberDistance);
    // 1 is what a reader assumes for \linestarts, so only a higher start needs the word.
    if (page.LineNumberStart > 1)
        RtfWriteWordInt(state, RtfKeyword("linestarts"), page.LineNumberStart);
    if (page.LineNumberRestart == lrEachSection)
        RtfWriteWord(state, RtfKeyword("linerestart"));
    else if (page.LineNumberRestart == lrContinuous)
        RtfWriteWord(state, RtfKeyword("linecont"));
}

void WriteSectionProps(TRtfWriterState &state, const TSection &section)
{
    const bool first = IsFirstSection(state, section);
    TPageSetup unset;
    ClearPageSetup(unset);
    // The first section is measured against a cleared setup. Later ones are measured against the
    // section at the range start, whose sizes stand as the document's and come back with \sectd. A
    // third section with the first one's width therefore needs no \pgwsxn, even if the second had
    // another width.
    const TPageSetup &compared = first ? unset : SectionOfRangeStart(state)->PageSetup;
    WritePageValues(state, section.PageSetup, compared, first);
    WritePageOptions(state, section.PageSetup, first);
    WritePageNumbers(state, section);
    WriteColumns(state, section.Format);
    WriteHeadersAndFooters(state, section, first);
    WriteNoteSettings(state, section);
    WriteLineNumbering(state, section.PageSetup);
    // Written under the same condition as the headers and footers, so it tells whether the section
    // came with its end or only in part.
    if (RtfSectionEndsInRange(state, section))
        RtfWriteWord(state, RtfKeyword("sectfullsaved"));
}

void WriteBreakKind(TRtfWriterState &state, const TSection *section)
{
    if (!section)
        return;
    switch (section->Format.BreakFlag) {
    case sbContinuous:
        RtfWriteWord(state, RtfKeyword("sbknone"));
        break;
    case sbEvenPage:
        RtfWriteWord(state, RtfKeyword("sbkeven"));
        break;
    case sbOddPage:
        RtfWriteWord(state, RtfKeyword("sbkodd"));
        break;
    // After \sectd a reader assumes a break to a new page, so the remaining kinds need no word.
    default:
        break;
    }
}

// {\*\ftnsep\pard\plain\chftnsep\par} and its three companions.
void WriteSeparatorGroups(TRtfWriterState &state)
{
    const uint8_t separators = state.Context.Doc.NoteSeparators;
    struct Group
    {
        int32_t Word;
        int32_t Character;
        uint8_t Flag;
    };
    // The endnote groups use the footnote characters too, because RTF has no separate ones for
    // endnotes.
    static constexpr Group groups[] = {
        {RtfKeyword("ftnsep"), RtfKeyword("chftnsep"), kFootnoteSeparator},
        {RtfKeyword("ftnsepc"), RtfKeyword("chftnsepc"), kFootnoteSeparator},
        {RtfKeyword("aftnsep"), RtfKeyword("chftnsep"), kEndnoteSeparator},
        {RtfKeyword("aftnsepc"), RtfKeyword("chftnsepc"), kEndnoteSeparator}};
    for (const Group &group : groups) {
        RtfOpenDestination(state, group.Word);
        RtfWriteWord(state, RtfKeyword("pard"));
        RtfWriteWord(state, RtfKeyword("plain"));
        // Without its flag a group is still written, but holds just an empty paragraph, which
        // keeps the reader from putting in its default line. With NoteSeparators 1, both footnote
        // groups have their line and both endnote groups are empty.
        if (separators & group.Flag)
            RtfWriteWord(state, group.Character);
        // In RTF a backslash before a carriage return means \par; it takes two bytes instead of
        // four.
        if (state.Compact)
            RtfWriteLiteral(state, "\\\r");
        else
            RtfWriteWord(state, RtfKeyword("par"));
        RtfCloseGroup(state);
    }
}

} // namespace

bool RtfSectionEndsInRange(TRtfWriterState &state, const TSection &section)
{
    TDoc &doc = state.Context.Doc;
    // The ranges have to be brought up to date first, because LastPar is read below.
    doc.UpdateSectionRanges();
    const TTextPos &end = state.Context.Options.Range.End;
    // A section that ends in an earlier paragraph than the range is held in full; a negative
    // LastPar counts as not held.
    if (section.LastPar != end.Par)
        return section.LastPar < end.Par && section.LastPar >= 0;
    // When both end in the same paragraph, the range must reach that paragraph's end: with length
    // 10, an end offset of 10 holds the section's end and 9 does not.
    const TPar *par = doc.ParagraphAt(end.Par);
    return par && end.Offset >= par->Length();
}

void RtfWriteBodyStart(TRtfWriterState &state)
{
    TSaveContext &context = state.Context;
    if (context.Options.Flags & SaveFlagNoInformation)
        return;
    TDoc &doc = context.Doc;
    const int32_t start = context.Options.Range.Start.Par;
    // A range that starts outside the main text, such as in a header or a note, has no section
    // properties to write.
    if (doc.StoryOfPar(start) == spMain) {
        const TSection *section = doc.SectionOfPar(start);
        if (section && RtfSectionEndsInRange(state, *section))
            WriteSectionProps(state, *section);
    }
    RtfWriteWordInt(state, RtfKeyword("fet"), context.WriteEndnotes ? 1 : 0);
    // The groups are also needed without any notes when a separator is switched off, or that
    // setting would be lost.
    if (context.WriteFootnotes || context.WriteEndnotes || doc.NoteSeparators != kBothSeparators)
        WriteSeparatorGroups(state);
}

void RtfWriteSectionBreak(TRtfWriterState &state, int32_t index, ObjectHandle section)
{
    TDoc &doc = state.Context.Doc;
    RtfWriteWord(state, RtfKeyword("sect"));
    RtfWriteWord(state, RtfKeyword("sectd"));
    // After the last main paragraph no section follows, so \sect\sectd stands without properties.
    if (index + 1 < doc.MainCount())
        if (const TSection *next = doc.SectionOfPar(index + 1))
            WriteSectionProps(state, *next);
    // The kind comes from the section that ends here, but its word stands with the next section's
    // properties: RTF keeps a break kind with the section that the break starts.
    WriteBreakKind(state, doc.Section(section));
}

void RtfWriteSectionAfterField(TRtfWriterState &state, ObjectHandle field)
{
    TDoc &doc = state.Context.Doc;
    // Must run before the lookup, as the places read below depend on current positions.
    UpdateFieldPositions(doc);
    const FieldPlace *place = doc.FieldRegistry().FindPlace(field);
    if (!place || doc.StoryOfPar(place->End.Par) != spMain)
        return;
    int32_t p = place->End.Par;
    // A field that ends at the very end of its paragraph is followed by the next paragraph's text.
    // If it ends at offset 20 of 20 in paragraph 7, the section of paragraph 8 counts, unless 7 is
    // the last main paragraph.
    if (place->End.Offset >= doc.ParagraphAt(p)->Length() && p + 1 < doc.MainCount())
        ++p;
    const TSection *section = doc.SectionOfPar(p);
    // Goes on only if the section after the field starts later than the field does. For a field
    // from paragraph 3, a section that starts at 8 is written again and one that starts at 3 or
    // before is not.
    if (!section || place->Begin.Par >= p || section->FirstPar <= place->Begin.Par)
        return;
    RtfWriteWord(state, RtfKeyword("sectd"));
    WriteSectionProps(state, *section);
    WriteBreakKind(state, doc.SectionOfPar(place->Begin.Par));
}
