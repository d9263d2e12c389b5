#include "dialogs/insert/FieldCodeBuilder.h"

#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t C = fofCase, N = fofNumber, D = fofDate, T = fofTime, S = fofStyle,
                  B = fofBookmark;

constexpr std::array<FieldKindRow, kFieldKindRowCount> kRows = {{
    {ftTitle, "TITLE", "", C, "The document title as found in the \"File | Properties...\" dialog"},
    {ftSubject, "SUBJECT", "", C,
     "The document subject as found in the \"File | Properties...\" dialog"},
    {ftComments, "COMMENTS", "", C, "The comments found in the \"File | Properties...\" dialog"},
    {ftKeywords, "KEYWORDS", "", C, "The keywords found in the \"File | Properties...\" dialog"},
    {ftAuthor, "AUTHOR", "", C,
     "The author's name as found in the \"File | Properties...\" dialog"},
    {ftLastSavedBy, "LASTSAVEDBY", "", C, "The name of the user who last saved the document"},
    {ftFileName, "FILENAME", "", C, "The document filename (not including path)"},
    {ftFileName, "Document Filename (including path)", "\\p", C,
     "The document filename (including path)"},
    {ftFileSize, "Document File Size (in bytes)", "", C | N, "The document size in bytes"},
    {ftFileSize, "Document File Size (in kilobytes)", "\\k", C | N,
     "The document size in kilobytes"},
    {ftCreateDate, "CREATEDATE", "", C | D,
     "The date and time when the document was first saved (\"Created\" item in the \"Tools | "
     "Word Count...\" dialog)"},
    {ftSaveDate, "SAVEDATE", "", C | D,
     "The date and time when the document was last saved (\"Modified\" item in the \"Tools | "
     "Word Count...\" dialog)"},
    {ftPrintDate, "PRINTDATE", "", C | D,
     "The date and time when the document was last printed (\"Last printed\" item in the "
     "\"Tools | Word Count...\" dialog)"},
    {ftDate, "DATE", "", C | D, "The system current date"},
    {ftTime, "TIME", "", C | T, "The system current time"},
    {ftNumPages, "NUMPAGES", "", C | N,
     "The document total number of pages (as found in the \"Tools | Word Count...\" dialog)"},
    {ftNumWords, "NUMWORDS", "", C | N,
     "The document total number of words (as found in the \"Tools | Word Count...\" dialog)"},
    {ftNumChars, "NUMCHARS", "", C | N,
     "The document total number of characters (as found in the \"Tools | Word Count...\" "
     "dialog)"},
    {ftPage, "PAGE", "", C | N, "The number of the corresponding page"},
    {ftSection, "SECTION", "", C | N, "The number of the corresponding section"},
    {ftSectionPages, "SECTIONPAGES", "", C | N, "The total number of pages in the current section"},
    {ftPageRef, "PAGEREF", "", C | N | B,
     "Number of the page containing the bookmark specified below"},
    {ftStyleRef, "Style Reference (without numbering)", "", C | S,
     "Contents of the closest paragraph with style as specified below (without its automatic "
     "number, if any)"},
    {ftStyleRef, "Style Reference (numbering only)", "\\n", C | S,
     "Number of the closest paragraph with style as specified below (without its trailing "
     "periods, if any)"},
    {ftNoteRef, "NOTEREF", "", 0, "Number of a footnote or endnote"},
}};

constexpr const char *kNumberTexts[kNumberFormatCount] = {
    "1, 2, 3, ...", "a, b, c, ...", "A, B, C, ...", "i, ii, iii, ...", "I, II, III, ..."};
constexpr const char *kNumberWords[kNumberFormatCount] = {"Arabic", "alphabetic", "ALPHABETIC",
                                                          "roman", "ROMAN"};
constexpr const char16_t *kCaseWords[] = {u"", u"Upper", u"Lower", u"FirstCap", u"Caps"};

WideString Wide(const char *text)
{
    return platform::Utf8ToWide(text);
}

bool HasSwitch(const std::vector<WideString> &tokens, std::u16string_view name)
{
    return std::find(tokens.begin(), tokens.end(), WideString(name)) != tokens.end();
}

// The first argument of the code that is no switch: the style or bookmark it names.
WideString FirstArgument(std::u16string_view code)
{
    for (const WideString &token : TokenizeFieldCode(u"X " + WideString(code)))
        if (!token.empty() && token.front() != u'\\')
            return token;
    return {};
}

void Append(WideString &code, const WideString &part)
{
    if (part.empty())
        return;
    if (!code.empty())
        code += u' ';
    code += part;
}

} // namespace

const std::array<FieldKindRow, kFieldKindRowCount> &FieldKindRows()
{
    return kRows;
}

const char *NumberFormatText(int32_t format)
{
    return format >= 0 && format < kNumberFormatCount ? kNumberTexts[format]
                                                      : "Use Default Numbering";
}

const char *NumberFormatSwitchWord(int32_t format)
{
    return format >= 0 && format < kNumberFormatCount ? kNumberWords[format] : "";
}

bool OffersDefaultNumbering(int32_t row)
{
    return kRows[row].Kind == ftPage || kRows[row].Kind == ftPageRef;
}

WideString BuildFieldCode(const FieldCodeChoices &choices, std::u16string_view existingCode)
{
    const FieldKindRow &row = kRows[std::clamp(choices.Row, 0, kFieldKindRowCount - 1)];
    // A code of the dialog's own (switches only) or a whole field code: the arguments
    // start after the type's name when it is there.
    std::u16string_view arguments = existingCode;
    if (!arguments.empty() && arguments.front() != u'\\' && arguments.front() != u'"') {
        const size_t blank = arguments.find(u' ');
        arguments = blank == std::u16string_view::npos ? std::u16string_view()
                                                       : arguments.substr(blank + 1);
    }
    WideString code = Wide(row.FixedSwitch);
    if (row.Flags & fofStyle) {
        const WideString style = choices.Style.empty() ? FirstArgument(arguments) : choices.Style;
        Append(code, QuoteFieldArg(style));
        if (choices.FromBottom)
            Append(code, u"\\l");
    }
    const bool noteRef = row.Kind == ftNoteRef;
    if ((row.Flags & fofBookmark) || noteRef) {
        const WideString bookmark =
            choices.Bookmark.empty() ? FirstArgument(arguments) : choices.Bookmark;
        Append(code, QuoteFieldArg(bookmark));
        if (noteRef && choices.Formatted)
            Append(code, u"\\f");
        if (choices.Hyperlink)
            Append(code, u"\\h");
        if (!noteRef && choices.RelativePosition)
            Append(code, u"\\p");
    }
    if (row.Flags & (fofDate | fofTime))
        Append(code, u"\\@ " + QuoteFieldArg(choices.Picture));
    if ((row.Flags & fofCase) && choices.CaseIndex > 0 && choices.CaseIndex <= 4)
        Append(code, WideString(u"\\* ") + kCaseWords[choices.CaseIndex]);
    if ((row.Flags & fofNumber) && choices.NumberFormat >= 0 &&
        choices.NumberFormat < kNumberFormatCount)
        Append(code, u"\\* " + Wide(kNumberWords[choices.NumberFormat]));
    Append(code, u"\\* MERGEFORMAT");
    return code;
}

int32_t FieldKindRowOfCode(uint8_t type, std::u16string_view code)
{
    const std::vector<WideString> tokens = TokenizeFieldCode(u"X " + WideString(code));
    for (int32_t i = 0; i < kFieldKindRowCount; ++i) {
        if (kRows[i].Kind != type)
            continue;
        // The row with a fixed switch wins when the code has it.
        if (i + 1 < kFieldKindRowCount && kRows[i + 1].Kind == type &&
            HasSwitch(tokens, Wide(kRows[i + 1].FixedSwitch)))
            return i + 1;
        return i;
    }
    return -1;
}

WideString FirstFreeReferenceName(const std::vector<WideString> &bookmarks)
{
    auto lower = [](WideString text) {
        for (char16_t &c : text)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        return text;
    };
    std::vector<WideString> taken;
    for (const WideString &name : bookmarks)
        taken.push_back(lower(name));
    for (int32_t n = 1;; ++n) {
        const std::string name = "_Ref" + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), lower(Wide(name.c_str()))) == taken.end())
            return Wide(name.c_str());
    }
}
