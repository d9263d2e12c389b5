/*
 * Converts the saved-search list to and from a single settings string by way of a windowless
 * document. Writing appends five paragraphs per search, adds styles for the non-empty formats,
 * saves the document as RTF to memory and folds it into one line. Reading loads that string as a
 * document and takes the paragraphs and styles apart again. Both directions depend on the same
 * paragraph order and on numbering the searches from 1 in stored order.
 */
#include "sideboard/find/SavedSearchStorage.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/styles/TStyleList.h"
#include "document/words/WordUnits.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/find/SearchSettings.h"

#include <cctype>
#include <limits>
#include <string>

namespace {

constexpr int32_t kParsPerSearch = 5;
constexpr char16_t kFlagCountWritten = u'4';
// A larger count than the one written is accepted as well: ReadHeader uses the flags it knows and
// skips the others by the count.
constexpr char16_t kLeastFlagCount = u'4';
constexpr char16_t kMostFlagCount = u'9';
// The count digit, four flags and at least one character of the name.
constexpr size_t kShortestHeader = 6;
constexpr char16_t kFindStylePrefix = u'f';
constexpr char16_t kReplaceStylePrefix = u'r';

// The header's flag characters, in their order.
struct TFlagChar
{
    uint8_t bit;
};
constexpr uint8_t kReplaceIncludedFlag = 0x80;
constexpr TFlagChar kFlagChars[] = {
    {kFindExactMatch}, {kFindWholeWords}, {kFindWildcards}, {kReplaceIncludedFlag}};

WideString StyleName(char16_t prefix, size_t n)
{
    const std::string digits = std::to_string(n);
    return prefix + WideString(digits.begin(), digits.end());
}

// A search named "Tabs" with exact match and wildcards on, and no replacement included, gives
// "41010Tabs".
WideString Header(const TSavedSearch &search)
{
    const uint8_t flags = search.Options | (search.ReplaceIncluded ? kReplaceIncludedFlag : 0);
    WideString header(1, kFlagCountWritten);
    for (const TFlagChar &flag : kFlagChars)
        header += (flags & flag.bit) != 0 ? u'1' : u'0';
    return header + search.Name;
}

void AddFormatStyle(TDoc &doc, const TFindFormat &format, char16_t prefix, size_t n)
{
    // An empty format gets no style; ReadFormat then finds none under that name and leaves the
    // attributes as they are.
    if (IsCharAttrsEmpty(format.Chars) && IsParAttrsEmpty(format.Pars))
        return;
    TStyleList &styles = doc.Styles();
    auto style = std::make_unique<TStyle>(&styles);
    style->Name = style->DisplayName = StyleName(prefix, n);
    style->CharAttrs = format.Chars;
    style->ParAttrs = format.Pars;
    // These two attributes belong to the style and not to the search format, and ReadFormat clears
    // them again. Count() is read before AddStyle, while the new style is not yet in the list.
    SetParAttr(style->ParAttrs, pfList, 0);
    SetParAttr(style->ParAttrs, pfStyle, styles.Count());
    style->Next = styles.Count();
    styles.AddStyle(std::move(style));
}

void AppendLine(TDoc &doc, const WideString &text)
{
    // Only the first line goes into the paragraph the document already has. Every line ends with a
    // paragraph mark, so even an empty text leaves a length above 0 and the next line gets its own
    // paragraph. That keeps the count at five per search.
    TPar *par = doc.ParagraphAt(doc.ParagraphCount() - 1);
    if (par->Length() > 0)
        par = &doc.AppendParagraph(spMain, NewPar(doc));
    par->AppendText(text);
    par->AppendCode(icSpecialChar, scParMark);
}

WideString ParText(TDoc &doc, int32_t i)
{
    // Leaves out the closing paragraph mark; the lower bound covers a paragraph of length 0.
    const int32_t end = std::max(doc.ParagraphAt(i)->Length() - 1, 0);
    return WordUnits(doc, nullptr).GetText({{i, 0}, {i, end}}, rtPlain);
}

// The format's style name, and the attributes of the style that holds them when present.
void ReadFormat(TDoc &doc, TFindFormat &format, const WideString &styleName, char16_t prefix,
                size_t n)
{
    format.StyleName = styleName;
    const TStyleList &styles = doc.Styles();
    const int32_t index = styles.FindByName(StyleName(prefix, n));
    if (index < 0)
        return;
    format.Chars = styles[index].CharAttrs;
    format.Pars = styles[index].ParAttrs;
    ClearParAttr(format.Pars, pfList);
    ClearParAttr(format.Pars, pfStyle);
}

// false when the header is refused.
bool ReadHeader(const WideString &header, TSavedSearch &search)
{
    if (header.size() < kShortestHeader || header[0] < kLeastFlagCount ||
        header[0] > kMostFlagCount)
        return false;
    uint8_t flags = 0;
    // Anything but "1" counts as off. Flag i sits at position i + 1, behind the count digit.
    for (size_t i = 0; i < std::size(kFlagChars); ++i)
        if (header[i + 1] == u'1')
            flags |= kFlagChars[i].bit;
    search.Options = flags & kSavedSearchOptions;
    search.ReplaceIncluded = (flags & kReplaceIncludedFlag) != 0;
    // The name starts after the digit and as many flags as it announces: at 5 for "4", at 7 for
    // "6". The min keeps substr within a header shorter than that, which gives an empty name.
    search.Name = header.substr(std::min(header.size(), size_t(header[0] - u'0') + 1));
    return true;
}

// Whether text ends in a control word ("\par", "\fs20"): a line end after it is its
// delimiter.
bool EndsInControlWord(const AnsiString &text)
{
    // Scans backwards over an optional number, then the letters, then the backslashes. The casts
    // are needed because the character tests are undefined for negative char values.
    size_t i = text.size();
    while (i > 0 && (std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '-'))
        --i;
    const size_t lettersEnd = i;
    while (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1])))
        --i;
    if (i == lettersEnd || i == 0 || text[i - 1] != '\\')
        return false;
    size_t backslashes = 0;
    while (i > 0 && text[i - 1] == '\\') {
        ++backslashes;
        --i;
    }
    // An even run is made of escaped backslashes: "\par" ends in a control word, while "\\par" is
    // a literal backslash followed by the text "par".
    return backslashes % 2 == 1;
}

// RTF ignores line ends but for the one after a "\", a paragraph mark, and the one that
// ends a control word: the value is one settings line with the same meaning.
AnsiString OneLine(const TMemory &buffer)
{
    const std::string_view rtf(reinterpret_cast<const char *>(buffer.Data()),
                               static_cast<size_t>(buffer.Size()));
    AnsiString out;
    out.reserve(rtf.size());
    for (size_t i = 0; i < rtf.size(); ++i) {
        // "ab\r\ncd" becomes "abcd", while "\fs20\r\nab" becomes "\fs20 ab". In the second case
        // the "\r" turns into a space, after which the text no longer ends in a control word and
        // the "\n" is dropped.
        const bool lineEnd = rtf[i] == '\r' || rtf[i] == '\n';
        if (rtf[i] == '\\' && i + 1 < rtf.size() && (rtf[i + 1] == '\r' || rtf[i + 1] == '\n')) {
            out += "\\par ";
            ++i;
        } else if (!lineEnd)
            out += rtf[i];
        else if (EndsInControlWord(out))
            out += ' ';
    }
    return out;
}

} // namespace

AnsiString SavedSearchesToValue(const TSavedSearchList &list)
{
    if (list.empty())
        return {};
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    doc->Styles().AddDefaultNormal();
    for (size_t i = 0; i < list.size(); ++i) {
        const TSavedSearch &search = list[i];
        AppendLine(*doc, Header(search));
        AppendLine(*doc, search.FindText);
        AppendLine(*doc, search.FindFormat.StyleName);
        AppendLine(*doc, search.ReplaceText);
        AppendLine(*doc, search.ReplaceFormat.StyleName);
        // Styles are numbered from 1, matching the number SavedSearchesFromValue derives from the
        // entries it has read so far.
        AddFormatStyle(*doc, search.FindFormat, kFindStylePrefix, i + 1);
        AddFormatStyle(*doc, search.ReplaceFormat, kReplaceStylePrefix, i + 1);
    }
    TMemory buffer;
    TDocSavingOptions options;
    options.Target = kSaveToMemory;
    options.Format = dfRtf;
    options.Flags = SaveFlagCopy | SaveFlagNoInformation;
    options.Range = MainTextRange(*doc);
    options.TargetBuffer = &buffer;
    if (!SaveDocument(*doc, options))
        return {};
    return OneLine(buffer);
}

TSavedSearchList SavedSearchesFromValue(const AnsiString &value)
{
    TSavedSearchList list;
    // The loader takes the size as int32_t, so a longer value is turned down before the cast.
    if (value.empty() || value.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return list;
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(value.data()),
                 static_cast<int32_t>(value.size()));
    options.Format = dfDetect;
    if (!LoadDocument(*doc, options))
        return list;
    const int32_t count = doc->MainCount();
    // 10 paragraphs make two searches, starting at 0 and 5; with 11 the grouping cannot be relied
    // on and nothing is read.
    if (count % kParsPerSearch != 0)
        return list;
    for (int32_t first = 0; first < count; first += kParsPerSearch) {
        TSavedSearch search;
        if (!ReadHeader(ParText(*doc, first), search))
            break;
        // Reading stops at the first refused header, so the list size plus one is still the stored
        // position of this search and finds its own styles.
        const size_t n = list.size() + 1;
        search.FindText = ParText(*doc, first + 1);
        ReadFormat(*doc, search.FindFormat, ParText(*doc, first + 2), kFindStylePrefix, n);
        search.ReplaceText = ParText(*doc, first + 3);
        ReadFormat(*doc, search.ReplaceFormat, ParText(*doc, first + 4), kReplaceStylePrefix, n);
        list.push_back(std::move(search));
    }
    SortSavedSearches(list);
    return list;
}

void LoadSavedSearches()
{
    TSavedSearches &searches = SavedSearches();
    // Later calls must not read the value again, or they would replace the live entries with the
    // stored ones.
    if (searches.Loaded)
        return;
    searches.Entries = SavedSearchesFromValue(GetOptionsHolder().General.SavedSearches);
    searches.Loaded = true;
}

// Writes the live list without looking at Loaded, so LoadSavedSearches has to run first; otherwise
// a list not yet read would replace the stored value.
void StoreSavedSearches()
{
    GetOptionsHolder().General.SavedSearches = SavedSearchesToValue(SavedSearches().Entries);
}
