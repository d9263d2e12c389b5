/*
 * Forms the texts that fields show, reading what it needs from the code text at each call. Numbers
 * and dates are first formatted by the style or picture in the code, or by a default, and then
 * pass through ApplyCaseSwitchOf. References are followed from the code's bookmark name to the
 * bookmark's range and on to the note reference there. Only UpdateNoteMarkText writes to a field,
 * and it tells the caller whether the shown text changed.
 */
#include "document/fields/FieldResults.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/text/TDateTimeFormatInfo.h"
#include "platform/DateTimePicture.h"
#include "platform/Unicode.h"

#include <array>

namespace {

struct TypeName
{
    uint8_t type;
    const char16_t *name;
};

// Types left out of this table, such as ftIndex, are shown by the first word of their code.
constexpr TypeName kTypeNames[] = {
    {ftStyleRef, u"Style Reference"},
    {ftToc, u"TOC"},
    {ftTitle, u"Document Title"},
    {ftSubject, u"Document Subject"},
    {ftAuthor, u"Document Author"},
    {ftKeywords, u"Document Keywords"},
    {ftComments, u"Document Comments"},
    {ftLastSavedBy, u"Last Saved By"},
    {ftCreateDate, u"Creation Date"},
    {ftSaveDate, u"Last Save Date"},
    {ftPrintDate, u"Print Date"},
    {ftNumPages, u"Page Count"},
    {ftNumWords, u"Word Count"},
    {ftNumChars, u"Character Count"},
    {ftFileName, u"Document Filename"},
    {ftDate, u"Current Date"},
    {ftTime, u"Current Time"},
    {ftPage, u"Current Page Number"},
    {ftPageRef, u"Page Reference"},
    {ftSymbol, u"Symbol"},
    {ftSection, u"Number of Current Section"},
    {ftSectionPages, u"Section Page Count"},
    {ftFileSize, u"Document File Size"},
    {ftNoteRef, u"Note Reference"},
    {ftHyperlink, u"Hyperlink"},
    {ftListElement, u"List Element"},
};

// Searched in this order: the first found wins, wherever it stands.
constexpr std::array<std::u16string_view, 4> kCaseWords = {u"Upper", u"Lower", u"FirstCap",
                                                           u"Caps"};

WideString FirstFormat(int32_t language, int32_t kind)
{
    // The list may be empty for a kind, and the picture is then empty too.
    const TLangDateTimeFormatInfo formats(language, {}, -1, -1, -1, language);
    const auto list = formats.GetFormats(kind);
    return list.empty() ? WideString() : list.front().first;
}

} // namespace

WideString GetFieldTypeName(const TField &field)
{
    for (const TypeName &entry : kTypeNames)
        if (entry.type == field.Type)
            return entry.name;
    // A code "SEQ Figure" gives "SEQ". Without a space, find returns npos and the whole text is
    // taken. A code that starts with a space gives an empty word, so the full code text is
    // returned instead.
    WideString word = field.CodeText.substr(0, field.CodeText.find(u' '));
    return word.empty() ? field.CodeText : word;
}

WideString ApplyCaseSwitchOf(const TField &field, std::u16string_view text)
{
    // The place in the list plus one is the case number, from 1 for Upper to 4 for Caps. A code
    // holding both "Caps" and "Lower" gets 2, as Lower is tried first. The search minds case and
    // looks at the whole code, not just its switches.
    for (size_t i = 0; i < kCaseWords.size(); ++i)
        if (field.CodeText.find(kCaseWords[i]) != WideString::npos)
            return ApplyCaseSwitch(text, static_cast<uint8_t>(i + 1));
    return WideString(text);
}

WideString FormatNumberResult(const TField &field, int32_t number, uint8_t defaultStyle)
{
    return ApplyCaseSwitchOf(field,
                             NumberToText(number, FindCaseSwitch(field.CodeText, defaultStyle)));
}

WideString FormatDateResult(const TField &field, int32_t language, double value)
{
    if (value == 0)
        return {};
    WideString picture = GetDatePictureSwitch(field.CodeText);
    // Only ftTime falls back to a time format; every other type gets a date format.
    if (picture.empty())
        picture =
            FirstFormat(language, field.Type == ftTime ? TLangDateTimeFormatInfo::kTimeFormats
                                                       : TLangDateTimeFormatInfo::kDateFormats);
    const AnsiString tag = LanguageTagFromId(language);
    return ApplyCaseSwitchOf(field, platform::FormatDateTimePicture(value, picture, tag));
}

bool IsHyperlinkedRef(const TField &field)
{
    // Fields of other types are not parsed and keep this false.
    bool hyperlink = false;
    WideString bookmark;
    if (field.Type == ftPageRef)
        ParsePageRefCode(field.CodeText, &hyperlink, nullptr, bookmark);
    else if (field.Type == ftNoteRef)
        ParseNoteRefCode(field.CodeText, &hyperlink, nullptr, bookmark);
    return hyperlink;
}

ObjectHandle FindReferencedNote(TDoc &doc, const TField &field)
{
    // The bookmark's range is read from stored positions, so these must be brought up to date
    // first.
    UpdateFieldPositions(doc);
    WideString name;
    ParseNoteRefCode(field.CodeText, nullptr, nullptr, name);
    const ObjectHandle bookmark = FindBookmark(doc, name);
    TTextRange range;
    if (bookmark == kNoHandle || !GetFieldRange(doc, bookmark, range))
        return kNoHandle;
    ObjectHandle mark = FindFieldAt(doc, range.Start, fkNoteReference);
    // The bookmark may begin in front of the note reference, so the last character inside it is
    // tried next. For a bookmark over 4 to 9, offset 4 is tried and then 8. An end at offset 0 has
    // no character before it in its paragraph, and a reference elsewhere inside the bookmark is
    // not looked for.
    if (mark == kNoHandle && !IsRangeEmpty(range) && range.End.Offset > 0) {
        TTextPos before = range.End;
        --before.Offset;
        mark = FindFieldAt(doc, before, fkNoteReference);
    }
    return mark;
}

bool UpdateNoteMarkText(TDoc &doc, TField &mark, const TSection &section, int32_t number)
{
    // The number is stored even when the text turns out the same and the function returns false.
    mark.NoteNumber = number;
    const TField *note = doc.Field(mark.Note);
    // A mark whose note cannot be found is numbered in the footnote format.
    const bool endnote = note && note->Type == kEndnoteClass;
    const WideString text = FormatNumberByNumberingType(
        number, endnote ? section.Endnotes.NumberFormat : section.Footnotes.NumberFormat);
    if (text == mark.MarkText)
        return false;
    mark.MarkText = text;
    return true;
}

bool EndsBeforeRangeEnd(const TDoc &doc, const TSection &section, const TTextRange &range)
{
    if (section.LastPar < range.End.Par)
        return true;
    const TPar *par = doc.ParagraphAt(range.End.Par);
    // In the section's own last paragraph the range must reach its full Length. With LastPar 6, a
    // range end in paragraph 7 gives true, one at offset 3 of a longer paragraph 6 gives false.
    return section.LastPar == range.End.Par && par && range.End.Offset == par->Length();
}
