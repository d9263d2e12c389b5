// The reader core's own control words and destinations.
#include "document/TInlineCode.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

namespace {

void AppendSpecial(RtfReader &reader, uint8_t kind)
{
    if (!reader.SkippingText())
        LoaderAppendSpecialChar(kind, reader.Context);
}

void OnPar(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (!reader.BeginParagraphEnd())
        return;
    LoaderAppendSpecialChar(scParMark, reader.Context);
    reader.StartNewParagraph();
}

void OnCell(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (!reader.BeginParagraphEnd())
        return;
    reader.Context.Par->AppendCode(icCellEnd, 0);
    reader.StartNewParagraph();
}

void OnRow(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (!reader.BeginParagraphEnd())
        return;
    const ObjectHandle row = reader.Doc.AddTableRow(std::make_unique<TTableRow>());
    reader.Context.Par->AppendCode(icRowEnd, row);
    reader.StartNewParagraph();
}

void OnSpecialChar(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr struct
    {
        int32_t keyword;
        uint8_t kind;
    } kinds[] = {{RtfKeyword("tab"), scTab},
                 {RtfKeyword("line"), scLineBreak},
                 {RtfKeyword("page"), scPageBreak},
                 {RtfKeyword("column"), scColumnBreak}};
    for (const auto &entry : kinds)
        if (entry.keyword == keyword)
            AppendSpecial(reader, entry.kind);
}

void OnCharWord(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr struct
    {
        int32_t keyword;
        char16_t c;
    } chars[] = {{RtfKeyword("emdash"), u'\u2014'},   {RtfKeyword("endash"), u'\u2013'},
                 {RtfKeyword("bullet"), u'\u2022'},   {RtfKeyword("lquote"), u'\u2018'},
                 {RtfKeyword("rquote"), u'\u2019'},   {RtfKeyword("ldblquote"), u'\u201C'},
                 {RtfKeyword("rdblquote"), u'\u201D'}};
    if (reader.SkippingText())
        return;
    for (const auto &entry : chars)
        if (entry.keyword == keyword)
            LoaderAppendChar(entry.c, reader.Context);
}

void OnUnicode(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    const int32_t value = reader.ReadUnicodeValue(token);
    if (!reader.SkippingText())
        reader.AppendUnicode(value);
}

void OnUc(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    reader.UcCount = std::max(RtfParamValue(token), 0);
}

void OnDeleted(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    if (RtfParamOrOne(token))
        reader.Flags |= rfSkipText;
    else
        reader.Flags &= ~rfSkipText;
}

void OnFont(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    auto found = reader.FontCharsets.find(RtfParamValue(token));
    reader.FontCharset = found == reader.FontCharsets.end() ? 0 : found->second;
}

void OnPlain(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &chars, TParAttrs &)
{
    chars = reader.Context.DefaultCharAttrs;
    reader.FontCharset = 0;
}

void OnAnsiCodePage(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    reader.DocCodePage = RtfParamValue(token);
}

void OnMac(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    reader.Flags |= rfMac;
}

// Only our own clipboard data, which arrives in memory, may mark the document as the
// Revove Zedu's: a file claiming it would take over the clipboard collector's document.
void OnRevoveZedu(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (reader.Context.IsMemorySource())
        reader.Doc.SetStateFlag(sfRevoveZedu, true);
}

// Font numbers and their character sets; the rest of each entry is the font Part's.
void ReadFontCharsets(RtfReader &reader, int32_t)
{
    constexpr int32_t kwF = RtfKeyword("f");
    constexpr int32_t kwFcharset = RtfKeyword("fcharset");
    TLoadContext &context = reader.Context;
    int32_t number = -1;
    int32_t charset = 0;
    int32_t depth = 0;
    auto commit = [&] {
        if (number >= 0 && !reader.FontCharsets.contains(number))
            reader.FontCharsets[number] = charset;
        number = -1;
        charset = 0;
    };
    while (context.ReadPos < context.End) {
        uint8_t *p = context.ReadPos;
        if (IsRtfControlWordStart(p)) {
            LexRtfControlWord(p + 1, reader.Token);
            reader.Advance(1 + reader.Token.Length);
            const int32_t keyword = LookupRtfKeyword(reader.Token);
            if (keyword == kwF) {
                commit();
                number = RtfParamValue(reader.Token);
            } else if (keyword == kwFcharset)
                charset = RtfParamValue(reader.Token);
        } else if (IsRtfStarGroup(p))
            reader.SkipGroup();
        else if (*p == '{') {
            if (depth >= MaxRtfGroupDepth)
                throw RtfLimitError("RTF groups nested too deeply");
            reader.Advance(1);
            ++depth;
        } else if (*p == '}') {
            reader.Advance(1);
            if (depth == 0)
                break;
            if (--depth == 0)
                commit();
        } else if (*p == ';') {
            commit();
            reader.Advance(1);
        } else
            reader.Advance(*p == '\\' ? 2 : 1);
        LoaderRefillIfNeeded(context);
    }
    commit();
}

void ReadPlainGroup(RtfReader &reader, int32_t)
{
    reader.ReadGroupRest(false);
}

void ReadGroupWithState(RtfReader &reader, int32_t)
{
    reader.ReadGroupRest(true);
}

void ReadObject(RtfReader &reader, int32_t)
{
    if (reader.Flags & (rfSkipText | rfFieldInstruction))
        reader.SkipToGroupEnd();
    else
        reader.ReadGroupRest(true);
}

void ReadUpr(RtfReader &reader, int32_t)
{
    reader.ReadUpr();
}

void ReadUd(RtfReader &reader, int32_t)
{
    reader.ReadUd();
}

} // namespace

void AddRtfCoreHandlers(RtfHandlerTable &table)
{
    auto &words = table.Words;
    words[RtfKeyword("par")] = OnPar;
    words[RtfKeyword("sect")] = OnPar; // until sections are read, a section ends a paragraph
    words[RtfKeyword("cell")] = OnCell;
    words[RtfKeyword("row")] = OnRow;
    for (const char *word : {"tab", "line", "page", "column"})
        words[LookupRtfKeyword(word)] = OnSpecialChar;
    for (const char *word :
         {"emdash", "endash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote"})
        words[LookupRtfKeyword(word)] = OnCharWord;
    words[RtfKeyword("u")] = OnUnicode;
    words[RtfKeyword("uc")] = OnUc;
    words[RtfKeyword("deleted")] = OnDeleted;
    words[RtfKeyword("f")] = OnFont;
    words[RtfKeyword("plain")] = OnPlain;
    words[RtfKeyword("ansicpg")] = OnAnsiCodePage;
    words[RtfKeyword("mac")] = OnMac;
    words[RtfKeyword("revovezedu")] = OnRevoveZedu;

    auto &destinations = table.Destinations;
    destinations[RtfKeyword("fonttbl")] = ReadFontCharsets;
    destinations[RtfKeyword("fldrslt")] = ReadGroupWithState;
    // Until fields are read, a field shows its result.
    destinations[RtfKeyword("field")] = ReadGroupWithState;
    destinations[RtfKeyword("object")] = ReadObject;
    for (const char *word :
         {"info", "listoverridetable", "picprop", "result", "shpinst", "shppict", "sp"})
        destinations[LookupRtfKeyword(word)] = ReadPlainGroup;
    destinations[RtfKeyword("upr")] = ReadUpr;
    destinations[RtfKeyword("ud")] = ReadUd;
}
