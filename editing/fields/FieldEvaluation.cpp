/*
 * Works out the text and character attributes that a field shows: page numbers, references, dates,
 * counts and document properties. EvaluateField is the way in; it sends style and note references
 * to their own evaluators and the other types through EvaluateText, then limits the length. Page
 * results rest on PageIndexAt, which finds the page from the laid-out lines, and on
 * ApplyPageRestart, which turns a physical page into the section's numbering. State flags and the
 * context decide whether live values, stored counts or the page given by the caller are used.
 */
#include "editing/fields/FieldEvaluation.h"

#include "document/DocumentLayout.h"
#include "document/DocumentSettings.h"
#include "document/DocumentStatistics.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldResults.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "foundation/FileFacts.h"
#include "foundation/text/LocalDateTime.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

constexpr int64_t kBytesPerKilobyte = 1024;
constexpr int64_t kBytesPerMegabyte = 1048576;

const char16_t kUnknownPage[] = u"?";
const char16_t kNoteNotFound[] = u"Note reference not found!";
const char16_t kNoStyledParagraph[] = u"No paragraph with style \"%s\" could be found!";
const char16_t kNoNumbering[] =
    u"The closest paragraph with style \"%s\" doesn't include numbering!";
const char16_t kAbove[] = u"above";
const char16_t kBelow[] = u"below";
const char16_t kOnPage[] = u"on page %s";

WideString Fill(std::u16string_view format, std::u16string_view argument)
{
    WideString text(format);
    const size_t at = text.find(u"%s");
    if (at != WideString::npos)
        text.replace(at, 2, argument);
    return text;
}

WideString Digits(int64_t n)
{
    const std::string text = std::to_string(n);
    return WideString(text.begin(), text.end());
}

int32_t PageCountOf(TDoc &doc)
{
    return HasDocumentLayout() ? std::max(1, GetPageQueries().PageCount(doc)) : 1;
}

// The number style that a section's page-number format gives when the code names none.
uint8_t StyleOfPageFormat(TNumberFormat format)
{
    switch (format) {
    case nfUpperRoman:
        return nsUpperRoman;
    case nfLowerRoman:
        return nsLowerRoman;
    case nfUpperLetter:
        return nsUpperLetters;
    case nfLowerLetter:
        return nsLowerLetters;
    default:
        return nsDecimal;
    }
}

TSection *SectionAt(TDoc &doc, const FieldEvaluationContext &context, int32_t par)
{
    return context.Section ? context.Section : doc.SectionOfPar(par);
}

// The number counts pages from 1. It is shifted by the restart first and then written in the style
// of the code's switch, with the section's format as the default. A null section gives decimal and
// no shift.
WideString PageNumberText(TDoc &doc, const TField &field, TSection *section, int32_t number)
{
    const uint8_t style = section ? StyleOfPageFormat(section->PageNumberFormat) : nsDecimal;
    return NumberToText(ApplyPageRestart(doc, section, number),
                        FindCaseSwitch(field.CodeText, style));
}

WideString EvaluatePage(TDoc &doc, const TField &field, const TTextRange &range,
                        const FieldEvaluationContext &context)
{
    int32_t number = context.LaidOutPage;
    // While a header or footer is laid out again for a page, its position cannot tell the page, so
    // the context's LaidOutPage is used. Otherwise a place that is on no page yet counts as the
    // last page.
    if (!doc.StateFlag(sfRelayingHeaderFooter)) {
        const int32_t page = PageIndexAt(doc, range.End);
        number = page >= 0 ? page + 1 : PageCountOf(doc);
    }
    return PageNumberText(doc, field, SectionAt(doc, context, range.Start.Par), number);
}

WideString EvaluatePageRef(TDoc &doc, const TField &field, const TTextRange &range,
                           const FieldEvaluationContext &context)
{
    bool relative = false;
    WideString name;
    ParsePageRefCode(field.CodeText, nullptr, &relative, name);
    UpdateFieldPositions(doc);
    const ObjectHandle bookmark = FindBookmark(doc, name);
    TTextRange target;
    if (bookmark == kNoHandle || !GetFieldRange(doc, bookmark, target))
        return kUnknownPage;
    bool laidOut = false;
    const int32_t page = PageIndexAt(doc, target.Start, &laidOut);
    if (!laidOut)
        return kUnknownPage;
    // The target has a line but the line is in no box, so the page fields are marked stale as
    // well. A target without a line has already returned above.
    if (page < 0) {
        doc.SetStateFlag(sfPageFieldsStale, true);
        return kUnknownPage;
    }
    // Restart and number format come from the target's section, not from the section the field
    // stands in.
    const WideString number =
        PageNumberText(doc, field, doc.SectionOfPar(target.Start.Par), page + 1);
    // A header or footer has no place above or below the target in the text, so it gets the plain
    // number.
    if (!relative || context.HeaderFooterMode)
        return number;
    if (PageIndexAt(doc, range.Start) != page)
        return Fill(kOnPage, number);
    // On one page the text order is the order from the top.
    return ComparePos(target.Start, range.Start) < 0 ? kAbove : kBelow;
}

std::optional<FieldValue> EvaluateNoteRef(TDoc &doc, const TField &field, const TTextRange &range)
{
    FieldValue value{kNoteNotFound, {}};
    ClearCharAttrs(value.Attrs);
    bool markFormat = false;
    WideString name;
    ParseNoteRefCode(field.CodeText, nullptr, &markFormat, name);
    const ObjectHandle mark = FindReferencedNote(doc, field);
    TTextRange markRange;
    if (mark == kNoHandle || !GetFieldRange(doc, mark, markRange))
        return value;
    const TField &object = *doc.Field(mark);
    value.Text =
        (object.NoteFlags & kNoteAutoNumbered) ? object.MarkText : TextOfRange(doc, markRange);
    TPar *par = doc.ParagraphAt(markFormat ? markRange.Start.Par : range.Start.Par);
    par->GetCharFormatAt((markFormat ? markRange.Start.Offset : range.Start.Offset) + 1,
                         value.Attrs);
    return value;
}

// Style stays -1 until the code or the display name yields a style; Numbered asks for the list
// label in place of the text.
struct StyleQuery
{
    int32_t Style = -1;
    bool Numbered = false;
};

bool Qualifies(TDoc &doc, int32_t i, const StyleQuery &query)
{
    if (doc.StoryOfPar(i) != spMain)
        return false;
    TPar *par = doc.ParagraphAt(i);
    if (par->Attrs().Style != query.Style)
        return false;
    // Length counts the paragraph mark, so 1 means no text. Such a paragraph still qualifies when
    // the label is wanted and it has one.
    return par->Length() > 1 || (query.Numbered && par->HasListLabel());
}

int32_t SearchBackwards(TDoc &doc, int32_t from, const StyleQuery &query)
{
    // A start beyond the main text, as from a field in a note, is pulled back to the last main
    // paragraph; a start of -1 finds nothing.
    for (int32_t i = std::min(from, doc.MainCount() - 1); i >= 0; --i)
        if (Qualifies(doc, i, query))
            return i;
    return -1;
}

int32_t SearchForwards(TDoc &doc, int32_t from, const StyleQuery &query)
{
    for (int32_t i = std::max(from, 0); i < doc.MainCount(); ++i)
        if (Qualifies(doc, i, query))
            return i;
    return -1;
}

// The search of a header or footer laid out for a page: that page's main text first.
int32_t SearchFromPage(TDoc &doc, int32_t page, bool fromBottom, const StyleQuery &query)
{
    std::vector<int32_t> pars;
    // Goes back page by page to the nearest one that holds main text. Without a layout, or when no
    // such page is found, the whole main text is searched from its start.
    for (; page >= 0 && HasDocumentLayout(); --page) {
        GetPageQueries().BodyBoxParagraphs(doc, page, pars);
        pars.erase(std::remove_if(pars.begin(), pars.end(),
                                  [&](int32_t i) { return doc.StoryOfPar(i) != spMain; }),
                   pars.end());
        if (!pars.empty())
            break;
    }
    if (pars.empty())
        return SearchForwards(doc, 0, query);
    // Reversed, so the match nearest the page's bottom is met first.
    if (fromBottom)
        std::reverse(pars.begin(), pars.end());
    for (int32_t i : pars)
        if (Qualifies(doc, i, query))
            return i;
    // Minimum and maximum are sought because the list may have been reversed. For paragraphs 12 to
    // 15 the search goes on backwards from 11, then forwards from 16.
    const auto [first, last] = std::minmax_element(pars.begin(), pars.end());
    const int32_t found = SearchBackwards(doc, *first - 1, query);
    return found >= 0 ? found : SearchForwards(doc, *last + 1, query);
}

// The list label without its follow character, trailing controls and periods.
WideString LabelText(TDoc &doc, TPar &par)
{
    if (!par.HasListLabel())
        return {};
    WideString text = par.GetListLabelText();
    // The follow character is removed separately because a space would stop the loop below, which
    // drops periods and codes under 0x20. "2.1." with a tab becomes "2.1." and then "2.1"; inner
    // periods stay.
    if (!text.empty() && doc.ListFollowChar(par.Attrs().List, par.Attrs().ListLevel) != lfNothing)
        text.pop_back();
    while (!text.empty() && (text.back() < 0x20 || text.back() == u'.'))
        text.pop_back();
    return text;
}

FieldValue EvaluateStyleRef(TDoc &doc, const TField &field, const TTextRange &range,
                            const FieldEvaluationContext &context)
{
    FieldValue value;
    ClearCharAttrs(value.Attrs);
    StyleQuery query;
    WideString name;
    const bool fromBottom =
        ParseStyleRefCode(doc.Styles(), field.CodeText, query.Style, query.Numbered, name);
    if (query.Style < 0)
        query.Style = doc.Styles().FindByDisplayName(name);
    if (query.Style < 0) {
        value.Text = Fill(kNoStyledParagraph, name);
        return value;
    }
    int32_t found = -1;
    // LaidOutPage counts from 1, SearchFromPage from 0. In the other case the nearest match above
    // is preferred, then the nearest below; the field's own paragraphs are left out and fromBottom
    // has no effect.
    if (doc.StateFlag(sfRelayingHeaderFooter)) {
        found = SearchFromPage(doc, context.LaidOutPage - 1, fromBottom, query);
    } else {
        found = SearchBackwards(doc, range.Start.Par - 1, query);
        if (found < 0)
            found = SearchForwards(doc, range.End.Par + 1, query);
    }
    if (found < 0) {
        value.Text = Fill(kNoStyledParagraph, name);
        return value;
    }
    TPar &par = *doc.ParagraphAt(found);
    if (query.Numbered) {
        value.Text = LabelText(doc, par);
        if (value.Text.empty())
            value.Text = Fill(kNoNumbering, name);
    } else {
        value.Text = TextOfRange(doc, {{found, 0}, {found, std::max(0, par.Length() - 1)}});
    }
    // Of the found paragraph's format just the language is passed on; the other attributes stay
    // cleared.
    TCharAttrs start;
    par.GetCharFormatAt(0, start);
    value.Attrs[caLanguage] = start[caLanguage];
    return value;
}

int32_t SectionPageCount(TDoc &doc, TSection *section, const FieldEvaluationContext &context)
{
    if (!section)
        return 0;
    // With stored counts or in header and footer mode the section's page span is used as it
    // stands. Both ends count, so pages 3 to 5 make 3.
    if (!doc.StateFlag(sfUseStoredCounts) && !context.HeaderFooterMode)
        doc.UpdateSectionPages(section);
    return std::max(0, section->LastPage - section->FirstPage + 1);
}

WideString FileName(const TDoc &doc, const TField &field)
{
    const WideString &path = doc.Path();
    if (field.CodeText.find(u"\\p") != WideString::npos)
        return path;
    // Both kinds of slash end a folder name, and a path without one is returned whole.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == WideString::npos ? path : path.substr(slash + 1);
}

WideString FileSize(const TDoc &doc, const TField &field)
{
    int64_t size = doc.Path().empty() ? 0 : GetFileSizeByName(doc.Path());
    // The division rounds down, so 1500 bytes give 1 with \k and 0 with \m. When both switches are
    // there, \k wins.
    if (field.CodeText.find(u"\\k") != WideString::npos)
        size /= kBytesPerKilobyte;
    else if (field.CodeText.find(u"\\m") != WideString::npos)
        size /= kBytesPerMegabyte;
    return Digits(size);
}

WideString UserNameOr(TDoc &doc, const WideString &text)
{
    return doc.StateFlag(sfClipPreview) ? GetDocumentSettings().Options().UserName : text;
}

int32_t LanguageAt(TDoc &doc, const TTextRange &range)
{
    TCharAttrs attrs;
    doc.ParagraphAt(range.Start.Par)->GetCharFormatAt(range.Start.Offset + 1, attrs);
    const int32_t language = attrs[caLanguage];
    return language == kUnsetCharAttr || language == 0 ? doc.DefaultLanguage : language;
}

} // namespace

// Counts the main text anew on each call, so a word field and a character field each cost a full
// pass. Notes and headers are left out.
TDocStatistics CountMainText(TDoc &doc)
{
    TTextRange main{};
    MakeMainTextRange(doc, main);
    std::unique_ptr<TCompoundFragment> fragment = FragmentFromRange(main);
    TDocStatistics statistics;
    {
        StateFlagScope wordsOnly(doc, {sfCountWordsOnly});
        ComputeFragmentStatistics(doc, *fragment, false, statistics);
    }
    ReleaseFragment(std::move(fragment));
    return statistics;
}

namespace {

// The result of the types whose text takes the field's number and case switches.
std::optional<WideString> EvaluateText(TDoc &doc, const TField &field, const TTextRange &range,
                                       const FieldEvaluationContext &context)
{
    TSection *section = SectionAt(doc, context, range.Start.Par);
    // When set, the document's counts come from FieldStatistics (0 pages, 1 words, 2 characters
    // without spaces) instead of a fresh count.
    const bool stored = doc.StateFlag(sfUseStoredCounts) || context.HeaderFooterMode;
    switch (field.Type) {
    case ftTitle:
        return doc.Properties.Title;
    case ftSubject:
        return doc.Properties.Subject;
    case ftKeywords:
        return doc.Properties.Keywords;
    case ftComments:
        return doc.Properties.Description;
    case ftAuthor:
        return UserNameOr(doc, doc.Properties.Author);
    case ftLastSavedBy:
        // The author stands in for an empty LastSavedBy once the document has been saved; before
        // that the empty name is kept.
        return UserNameOr(doc, doc.LastSavedBy.empty() && !doc.StateFlag(sfNeverSaved)
                                   ? doc.Properties.Author
                                   : doc.LastSavedBy);
    case ftCreateDate:
        return FormatDateResult(field, LanguageAt(doc, range), doc.Created);
    case ftSaveDate:
        return FormatDateResult(field, LanguageAt(doc, range), doc.Revised);
    case ftPrintDate:
        return FormatDateResult(field, LanguageAt(doc, range), doc.Printed);
    case ftDate:
    case ftTime:
        return FormatDateResult(field, LanguageAt(doc, range), CurrentDateTime());
    case ftNumPages:
        return FormatNumberResult(field, stored ? doc.FieldStatistics[0] : PageCountOf(doc),
                                  nsDecimal);
    case ftNumWords:
        return FormatNumberResult(field, stored ? doc.FieldStatistics[1] : CountMainText(doc).Words,
                                  nsDecimal);
    case ftNumChars:
        return FormatNumberResult(
            field, stored ? doc.FieldStatistics[2] : CountMainText(doc).CharsWithoutSpaces,
            nsDecimal);
    case ftFileName:
        return FileName(doc, field);
    case ftPage:
        return EvaluatePage(doc, field, range, context);
    case ftPageRef:
        return EvaluatePageRef(doc, field, range, context);
    case ftSection:
        return FormatNumberResult(field, section ? section->Index + 1 : 1, nsDecimal);
    case ftSectionPages:
        return FormatNumberResult(field, SectionPageCount(doc, section, context), nsDecimal);
    case ftFileSize:
        return FileSize(doc, field);
    // No value tells EvaluateField that this type is not worked out here.
    default:
        return std::nullopt;
    }
}

} // namespace

WideString TextOfRange(TDoc &doc, const TTextRange &range)
{
    WideString text;
    // The end offset is exclusive, and paragraphs before the last keep their mark. Paragraph 3
    // offset 4 to paragraph 5 offset 2 gives the rest of 3, all of 4 and two characters of 5.
    for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
        const TPar *par = doc.ParagraphAt(i);
        if (!par)
            break;
        const int32_t from = std::max(i == range.Start.Par ? range.Start.Offset : 0, 0);
        const int32_t to =
            std::min(i == range.End.Par ? range.End.Offset : par->Length(), par->Length());
        // One pass over the paragraph; CharAt would walk it again for every offset.
        if (from < to)
            text.append(ScopedPlainText(*par).Text() + from, size_t(to - from));
    }
    return text;
}

int32_t PageIndexAt(TDoc &doc, const TTextPos &pos, bool *laidOut)
{
    const TPar *par = doc.ParagraphAt(pos.Par);
    const int32_t line = par ? par->FindLine(pos.Offset, -1, false) : -1;
    // Two cases return -1: no line found, and a line that is in no box. laidOut tells them apart,
    // and EvaluatePageRef depends on that.
    if (laidOut)
        *laidOut = line >= 0;
    if (line < 0 || !par->Lines()[line]->Box)
        return -1;
    return par->Lines()[line]->Box->RootPage().Index;
}

WideString PageNumberOfPage(TDoc &doc, int32_t page)
{
    const std::vector<TSection *> &sections = doc.Sections();
    TSection *section = doc.SectionOfPage(page);
    auto at = std::find(sections.begin(), sections.end(), section);
    // The number format is taken from the section where the numbering last restarted, while
    // PageNumberText uses the format of the section it is given.
    while (at != sections.end() && at != sections.begin() && (*at)->PageNumberStart == -1)
        --at;
    const uint8_t style =
        at != sections.end() ? StyleOfPageFormat((*at)->PageNumberFormat) : nsDecimal;
    return NumberToText(ApplyPageRestart(doc, section, page + 1), style);
}

int32_t ApplyPageRestart(TDoc &doc, TSection *section, int32_t number)
{
    const std::vector<TSection *> &sections = doc.Sections();
    auto at = std::find(sections.begin(), sections.end(), section);
    if (at == sections.end())
        return number;
    // A section without a start of its own (-1) continues the numbering, so the nearest earlier
    // section with a start decides.
    while (at != sections.begin() && (*at)->PageNumberStart == -1)
        --at;
    const int32_t restart = (*at)->PageNumberStart;
    if (restart == -1)
        return number;
    const int32_t first = PageIndexAt(doc, {(*at)->FirstPar, 0});
    // With a restart at 1 and the section's first page at index 4, page 6 becomes 6 + 1 - 4 - 1 =
    // 2. When the first page is unknown, a number that itself fell back to the page count gives
    // the restart value: 12 + 5 - 12 = 5.
    return first >= 0 ? number + restart - first - 1 : number + restart - PageCountOf(doc);
}

std::optional<FieldValue> EvaluateField(TDoc &doc, ObjectHandle handle, const TTextRange &range,
                                        const FieldEvaluationContext &context)
{
    const TField *field = doc.Field(handle);
    if (!field)
        return std::nullopt;
    std::optional<FieldValue> value;
    // Style references return before the case switch is applied; their text is just cut to length.
    if (field->Type == ftStyleRef) {
        value = EvaluateStyleRef(doc, *field, range, context);
        value->Text.resize(std::min(value->Text.size(), kMaxFieldResult));
        return value;
    }
    if (field->Type == ftNoteRef) {
        value = EvaluateNoteRef(doc, *field, range);
    } else if (std::optional<WideString> text = EvaluateText(doc, *field, range, context)) {
        value = FieldValue{std::move(*text), {}};
        ClearCharAttrs(value->Attrs);
    }
    if (!value)
        return std::nullopt;
    // The cut comes after the case switch, so the limit holds for the final text. Taking the
    // minimum keeps resize from lengthening it.
    value->Text = ApplyCaseSwitchOf(*field, value->Text);
    value->Text.resize(std::min(value->Text.size(), kMaxFieldResult));
    return value;
}
