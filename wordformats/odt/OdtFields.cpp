/*
 * Turns field elements of the body into fields: a begin code, the text the element shows, and an
 * end code with the same handle, while the field's code text is built from its type name and
 * switches. OdtReadFieldOrMeta chooses the reader, but while ReadingMeta is set it stores document
 * properties instead. The field readers call BeginField, then AppendCode where there are switches,
 * then EndField, which walks the element for its shown text.
 */
#include "wordformats/odt/OdtFields.h"

#include "document/TInlineCode.h"
#include "document/fields/FieldNames.h"
#include "editing/fields/FieldEvaluation.h"
#include "foundation/text/IsoDateTime.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtKeywords.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::string_view kReadUnlisted[] = {
    "text:alphabetical-index", "text:bibliography", "text:expression",   "text:illustration-index",
    "text:object-index",       "text:user-index",   "text:variable-get", "text:variable-set",
};

// The code text starts as the bare type name. The handle returned has to be passed to EndField, or
// the begin code in the paragraph is left without its end.
ObjectHandle BeginField(uint8_t type, TOdtReadState &state)
{
    auto field = NewTypedMarker(type);
    field->CodeText = platform::Utf8ToWide(FieldTypeName(type));
    const ObjectHandle handle = state.Doc.AddField(std::move(field));
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
    return handle;
}

void EndField(TXML *element, ObjectHandle field, TOdtReadState &state)
{
    const TPar *par = state.Context.Par;
    const int32_t length = par->Length();
    OdtWalk(element, state);
    if (state.Context.Par == par && par->Length() == length)
        OdtAppendText(u" ", state);
    // If the walk ended on a fresh, empty paragraph, the field closes in the one before, so that
    // it does not reach into the text that follows. With a count of 5 the current paragraph has
    // index 4 and the end code goes to index 3. A lone paragraph takes the code itself.
    const int32_t count = OdtParCount(state);
    TPar &target = state.Context.Par->Length() == 0 && count > 1 ? OdtParAt(count - 2, state)
                                                                 : *state.Context.Par;
    target.AppendCode(icFieldEnd, static_cast<uint32_t>(field));
}

// Nothing is put between the parts, so callers begin the text with a space.
void AppendCode(ObjectHandle field, std::u16string_view text, TOdtReadState &state)
{
    state.Doc.Field(field)->CodeText += text;
}

void ReadNumberField(TXML *element, uint8_t type, TOdtReadState &state)
{
    const ObjectHandle field = BeginField(type, state);
    AnsiString format;
    if (TXML::GetAttribute(element, "style:num-format", format)) {
        // The order has to match the numbers from OdtNumberLetterCode, which must lie in 0 to 4;
        // 3, say, adds \* roman to the code.
        constexpr std::u16string_view kNames[] = {u"Arabic", u"alphabetic", u"ALPHABETIC", u"roman",
                                                  u"ROMAN"};
        AppendCode(field, u" \\* ", state);
        AppendCode(field, kNames[OdtNumberLetterCode(format)], state);
    }
    EndField(element, field, state);
}

// The picture switch of a number:date-style or number:time-style.
WideString DatePicture(const WideString &name, const TOdtReadState &state)
{
    // The empty node stands for "not found". The content root is searched before the styles root,
    // and date styles before time styles within each; once a match is found, the later lookups are
    // passed over.
    TXML *style = TXML::EmptyNode();
    for (TXML *root : {state.ContentRoot, state.StylesRoot}) {
        TXML *automatic = TXML::FindChild(root, "office:automatic-styles");
        for (std::string_view kind : {"number:date-style", "number:time-style"})
            if (style == TXML::EmptyNode())
                style = TXML::FindChildWithAttribute(automatic, kind, "style:name", name);
    }
    // Looked up ahead of the loop, since the hours can come before the am-pm part but need h or H
    // according to it. Long hours, the text ":", long minutes and am-pm give hh:mmtt; without
    // am-pm the result is HH:mm.
    const bool twelveHours = TXML::FindChild(style, "number:am-pm") != TXML::EmptyNode();
    WideString picture;
    for (TXML *child : style->Children) {
        const bool shortForm = TXML::AttributeEquals(child, "number:style", "short");
        switch (OdtKeywordIndex(child->Name)) {
        case OdtKeyword("number:day"):
            picture += shortForm ? u"d" : u"dd";
            break;
        case OdtKeyword("number:day-of-week"):
            picture += shortForm ? u"ddd" : u"dddd";
            break;
        case OdtKeyword("number:month"):
            if (TXML::AttributeEquals(child, "number:textual", "true"))
                picture += shortForm ? u"MMM" : u"MMMM";
            else
                picture += shortForm ? u"M" : u"MM";
            break;
        case OdtKeyword("number:year"):
            picture += shortForm ? u"yy" : u"yyyy";
            break;
        case OdtKeyword("number:hours"):
            picture += WideString(shortForm ? 1 : 2, twelveHours ? u'h' : u'H');
            break;
        case OdtKeyword("number:minutes"):
            picture += shortForm ? u"m" : u"mm";
            break;
        case OdtKeyword("number:seconds"):
            picture += shortForm ? u"s" : u"ss";
            break;
        case OdtKeyword("number:am-pm"):
            picture += u"tt";
            break;
        case OdtKeyword("number:text"):
            picture += OdtElementText(child);
            break;
        default:
            break;
        }
    }
    return picture;
}

void ReadDateField(TXML *element, uint8_t type, TOdtReadState &state)
{
    const ObjectHandle field = BeginField(type, state);
    WideString style;
    // The picture is quoted because it can hold spaces from number:text parts.
    if (TXML::GetAttributeWide(element, "style:data-style-name", style))
        AppendCode(field, u" \\@ \"" + DatePicture(style, state) + u"\"", state);
    EndField(element, field, state);
}

void ReadTableOfContents(TXML *element, TOdtReadState &state)
{
    const ObjectHandle field = BeginField(ftToc, state);
    AppendCode(field, u" \\h \\o \"1-9\"", state);
    const AnsiString level = OdtAttribute(TXML::FindChild(element, "text:table-of-content-source"),
                                          "text:outline-level");
    // The level and InToc are set before EndField, whose walk reads the links inside: a link
    // records TocLevel, and InToc keeps the hyperlink format off it.
    state.TocLevel = OdtClampedInt(level, kOdtBodyLevel, 0, kOdtBodyLevel);
    state.InToc = true;
    EndField(element, field, state);
    state.InToc = false;
}

void ReadChapter(TXML *element, TOdtReadState &state)
{
    const ObjectHandle field = BeginField(ftStyleRef, state);
    // Level 1 stands when the element names none. A level of 2 adds "Heading 2", which
    // OdtResolveChapterFields can later replace by the name of a style in the document.
    AnsiString level = "1";
    TXML::GetAttribute(element, "text:outline-level", level);
    AppendCode(field, u" \"Heading " + platform::Utf8ToWide(level) + u"\"", state);
    EndField(element, field, state);
    state.ChapterFieldSeen = true;
}

void ReadFileName(TXML *element, TOdtReadState &state)
{
    const ObjectHandle field = BeginField(ftFileName, state);
    if (TXML::AttributeEquals(element, "text:display", "full"))
        AppendCode(field, u" \\p", state);
    EndField(element, field, state);
}

// Returns the old time if the text cannot be parsed, so a malformed date does not overwrite what
// the document has.
double MetaTime(const TXML *element, double old)
{
    double value = 0;
    return ParseIsoDateTime(platform::WideToUtf8(OdtElementText(element)), value) ? value : old;
}

// The keyword of a field type read the same way, and its type.
struct TFieldKeyword
{
    int32_t Keyword;
    uint8_t Type;
};

constexpr TFieldKeyword kNumberFields[] = {
    {OdtKeyword("text:page-number"), ftPage},
    {OdtKeyword("text:page-count"), ftNumPages},
    {OdtKeyword("text:word-count"), ftNumWords},
    {OdtKeyword("text:character-count"), ftNumChars},
};

constexpr TFieldKeyword kInfoFields[] = {
    {OdtKeyword("text:title"), ftTitle},
    {OdtKeyword("text:subject"), ftSubject},
    {OdtKeyword("text:initial-creator"), ftAuthor},
    {OdtKeyword("text:keywords"), ftKeywords},
    {OdtKeyword("text:description"), ftComments},
    {OdtKeyword("text:creator"), ftLastSavedBy},
};

// The date and time elements of one event share a type, such as ftCreateDate; the picture from the
// data style tells them apart.
constexpr TFieldKeyword kDateFields[] = {
    {OdtKeyword("text:date"), ftDate},
    {OdtKeyword("text:time"), ftTime},
    {OdtKeyword("text:creation-date"), ftCreateDate},
    {OdtKeyword("text:creation-time"), ftCreateDate},
    {OdtKeyword("text:modification-date"), ftSaveDate},
    {OdtKeyword("text:modification-time"), ftSaveDate},
    {OdtKeyword("text:print-date"), ftPrintDate},
    {OdtKeyword("text:print-time"), ftPrintDate},
};

const TFieldKeyword *Find(std::span<const TFieldKeyword> table, int32_t keyword)
{
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const TFieldKeyword &row) { return row.Keyword == keyword; });
    return it == table.end() ? nullptr : &*it;
}

// A repeated text element overwrites the value before it, except for keywords, which are joined:
// "a" and then "b" give "a, b".
bool ReadMeta(TXML *element, int32_t keyword, TOdtReadState &state)
{
    TDoc &doc = state.Doc;
    TDocProps &props = doc.Properties;
    switch (keyword) {
    case OdtKeyword("dc:title"):
        props.Title = OdtElementText(element);
        return true;
    case OdtKeyword("dc:subject"):
        props.Subject = OdtElementText(element);
        return true;
    case OdtKeyword("dc:description"):
        props.Description = OdtElementText(element);
        return true;
    case OdtKeyword("meta:initial-creator"):
        props.Author = OdtElementText(element);
        return true;
    case OdtKeyword("dc:creator"):
        doc.LastSavedBy = OdtElementText(element);
        return true;
    case OdtKeyword("meta:keyword"):
        props.Keywords += (props.Keywords.empty() ? u"" : u", ") + OdtElementText(element);
        return true;
    case OdtKeyword("meta:creation-date"):
        doc.Created = MetaTime(element, doc.Created);
        return true;
    case OdtKeyword("dc:date"):
        doc.Revised = MetaTime(element, doc.Revised);
        return true;
    case OdtKeyword("meta:print-date"):
        doc.Printed = MetaTime(element, doc.Printed);
        return true;
    default:
        return false;
    }
}

} // namespace

void OdtReadFieldOrMeta(TXML *element, int32_t keyword, TOdtReadState &state)
{
    if (state.ReadingMeta) {
        ReadMeta(element, keyword, state);
        return;
    }
    // BeginField is called as an argument of EndField for the information fields, so the begin
    // code is in place before the walk starts. A keyword that matches no branch is skipped
    // together with its children.
    if (const TFieldKeyword *row = Find(kNumberFields, keyword))
        ReadNumberField(element, row->Type, state);
    else if (const TFieldKeyword *info = Find(kInfoFields, keyword))
        EndField(element, BeginField(info->Type, state), state);
    else if (const TFieldKeyword *date = Find(kDateFields, keyword))
        ReadDateField(element, date->Type, state);
    else if (keyword == OdtKeyword("text:file-name"))
        ReadFileName(element, state);
    else if (keyword == OdtKeyword("text:table-of-content"))
        ReadTableOfContents(element, state);
    else if (keyword == OdtKeyword("text:chapter"))
        ReadChapter(element, state);
}

// Compared by name, since these elements have no keyword: ReadChild asks here when the index is 0.
bool OdtReadsUnlistedElement(std::string_view name)
{
    return std::find(std::begin(kReadUnlisted), std::end(kReadUnlisted), name) !=
           std::end(kReadUnlisted);
}
