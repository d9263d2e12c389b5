/*
 * Writes the style sheet and the list tables of the RTF header. Each paragraph style is described
 * twice in its entry: by its effective formats, less what a reader assumes, and by the formats it
 * sets itself. Lists are numbered by their place in state.Lists, and that number ties each \list
 * to its \listoverride. RtfWriteStyleSheet also sets DefaultParagraphFontStyle, from which the
 * character styles take their numbers. The flags InStyleSheet and ListTable are up only while
 * their table is being written.
 */
#include "files/rtf/RtfWriterStyles.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterPrimitives.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Added to a list's save number to make its \listid: list 1 gets 65536 in both tables.
constexpr int32_t kListIdOffset = 65535;
constexpr uint32_t kFirstFunctionKey = 0x70; // F1
constexpr uint32_t kLastFunctionKey = 0x87;  // F24

// What a reader assumes for a style entry before its words.
TCharAttrs StyleReferenceChars()
{
    TCharAttrs attrs{};
    // Unset differs from any real font or size, so a resolved style has both written even when
    // they are ordinary values.
    attrs[caFont] = attrs[caSize] = kUnsetCharAttr;
    attrs[caColor] = attrs[caHighlight] = attrs[caUnderlineColor] = kAutoColor;
    attrs[caCharStyle] = -1;
    attrs[caScale] = 100;
    return attrs;
}

TParAttrs StyleReferencePar()
{
    TParAttrs attrs{};
    // Left unset for the same reason as the font above: an indent of 0 in the resolved style is
    // still written.
    for (int field : {pfFirstIndent, pfLeftIndent, pfRightIndent, pfAlignment})
        SetParAttr(attrs, field, kUnsetParAttr);
    // 240 with a multiple of 1 is single line spacing in RTF.
    SetParAttr(attrs, pfLineSpacing, 240);
    SetParAttr(attrs, pfLineMultiple, 1);
    SetParAttr(attrs, pfOutlineLevel, kBodyTextOutlineLevel);
    return attrs;
}

void WriteHotKey(TRtfWriterState &state, THotKeyValue hotKey)
{
    // The low byte holds the modifier bits and the next byte the key. 0x4105 has bits 1 and 4 and
    // the key 0x41, and comes out as \shift\ctrl A.
    const uint32_t shift = hotKey & 0xFF;
    const uint32_t key = hotKey >> 8 & 0xFF;
    RtfOpenDestination(state, RtfKeyword("keycode"));
    RtfWriteLiteral(state, " ");
    constexpr std::pair<uint32_t, int32_t> shiftWords[] = {
        {1, RtfKeyword("shift")}, {4, RtfKeyword("ctrl")}, {2, RtfKeyword("alt")}};
    for (auto [bit, word] : shiftWords)
        if (shift & bit)
            RtfWriteWord(state, word);
    RtfWriteLiteral(state, " ");
    // The function keys run from 112 to 135, so subtracting 111 gives \fn1 to \fn24. Any other key
    // is written as its own character.
    if (key >= kFirstFunctionKey && key <= kLastFunctionKey)
        RtfWriteWordInt(state, RtfKeyword("fn"), static_cast<int32_t>(key) - 111);
    else
        RtfWriteLiteral(state, std::string(1, static_cast<char>(key)));
    RtfCloseGroup(state);
}

// A heading style's outline level is its heading level: it is never written.
void WriteSetParFields(TRtfWriterState &state, const TStyle &style, TParAttrs attrs)
{
    // The style field is no format of the entry, whose number WriteStyle puts out as \s. Clearing
    // works on a copy, as attrs is passed by value.
    ClearParAttr(attrs, pfStyle);
    if (style.IsHeading())
        ClearParAttr(attrs, pfOutlineLevel);
    RtfWriteParAttrs(state, attrs, AllUnsetParAttrs());
}

void WriteEffectiveFormats(TRtfWriterState &state, const TStyle &style)
{
    TCharAttrs chars;
    TParAttrs par;
    // Resolving takes in what the style inherits, so a reader that doesn't follow \sbasedon still
    // gets the full look.
    ResolveStyleFormat(style, &chars, &par, 0);
    RemoveEqualCharAttrs(chars, StyleReferenceChars());
    const TParAttrs reference = StyleReferencePar();
    // A field equal to the reference is cleared, and WriteSetParFields then passes it over because
    // it compares with a set in which nothing is set.
    for (int field = 0; field < kParAttrsFieldCount; ++field)
        if (GetParAttr(par, field) == GetParAttr(reference, field))
            ClearParAttr(par, field);
    if (GetParAttr(par, pfOutlineLevel) == kBodyTextOutlineLevel)
        ClearParAttr(par, pfOutlineLevel);
    RtfWriteSetCharAttrs(state, chars);
    WriteSetParFields(state, style, par);
}

void WriteStyleName(TRtfWriterState &state, const TStyle &style)
{
    WideString name = style.Name;
    // Changes only A to Z, and only in the local copy: "Heading 1" is written as "heading 1" while
    // the document keeps its name.
    if (style.HasLowerCaseRtfName())
        for (char16_t &unit : name)
            if (unit >= u'A' && unit <= u'Z')
                unit = static_cast<char16_t>(unit - u'A' + u'a');
    RtfWriteEscapedText(state, std::u16string_view(name));
    // The semicolon ends the name, and the brace closes the group that WriteStyle opened.
    RtfWriteLiteral(state, ";}");
}

void WriteStyle(TRtfWriterState &state, int32_t index)
{
    const TStyle &style = state.Context.Doc.Styles()[index];
    RtfWriteLiteral(state, "{");
    // An entry without \s is style 0 to a reader, so the first style needs no number.
    if (index > 0)
        RtfWriteWordInt(state, RtfKeyword("s"), index);
    if (style.HotKey != 0)
        WriteHotKey(state, style.HotKey);
    // A negative base means that the style rests on no other.
    if (style.Base >= 0)
        RtfWriteWordInt(state, RtfKeyword("sbasedon"), style.Base);
    RtfWriteWordInt(state, RtfKeyword("snext"), style.Next);
    WriteEffectiveFormats(state, style);
    // Holds just what the style sets itself, unlike the resolved formats before it, so inherited
    // and own values can be told apart on reading. Other readers skip the group because of its \*.
    RtfOpenDestination(state, RtfKeyword("stloverrides"));
    RtfWriteSetCharAttrs(state, style.CharAttrs);
    WriteSetParFields(state, style, style.ParAttrs);
    RtfWriteLiteral(state, "} ");
    WriteStyleName(state, style);
}

void WriteNoteReferenceStyle(TRtfWriterState &state, int32_t number, const TCharAttrs &format,
                             std::string_view name)
{
    char head[64];
    std::snprintf(head, sizeof head, "{\\*\\cs%d\\additive\\sbasedon%d", number,
                  state.DefaultParagraphFontStyle);
    // The head ends in the number of the base style, so the delimiter stays pending until a format
    // word or the space below ends it.
    RtfWriteLiteralPending(state, head);
    RtfWriteSetCharAttrs(state, format);
    RtfWriteLiteral(state, " ");
    RtfWriteLiteral(state, name);
    RtfWriteLiteral(state, ";}");
}

void WriteCharacterStyles(TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    // Paragraph styles use 0 to n-1, so the character styles take the numbers after them: with 20
    // styles they are \cs20, \cs21 and \cs22.
    const int32_t n = state.DefaultParagraphFontStyle;
    char text[64];
    std::snprintf(text, sizeof text, "{\\*\\cs%d\\additive Default Paragraph Font;}", n);
    RtfWriteLiteral(state, text);
    WriteNoteReferenceStyle(state, n + 1, doc.FootnoteReferenceFormat, "Footnote Reference");
    WriteNoteReferenceStyle(state, n + 2, doc.EndnoteReferenceFormat, "Endnote Reference");
}

void WriteLevelText(TRtfWriterState &state, const WideString &text)
{
    RtfOpenGroupWord(state, RtfKeyword("leveltext"));
    RtfWriteLiteral(state, " ");
    // The text is preceded by its length in units. Units below 32 are placeholders for level
    // numbers, so the number of level 0 and a full stop come out as \'02\'00. and the closing
    // semicolon.
    RtfWriteHexByte(state, static_cast<uint8_t>(text.size()));
    for (char16_t unit : text) {
        if (unit < 32)
            RtfWriteHexByte(state, static_cast<uint8_t>(unit));
        else if (unit >= 128)
            RtfWriteUnicodeChar(state, unit);
        else
            RtfWriteEscapedText(state, std::u16string_view(&unit, 1));
    }
    RtfWriteLiteral(state, ";}");
}

void WriteLevelNumbers(TRtfWriterState &state, const WideString &text)
{
    RtfOpenGroupWord(state, RtfKeyword("levelnumbers"));
    RtfWriteLiteral(state, " ");
    std::string positions;
    // Lists where each level's placeholder stands in the text, counted from 1. For level 0, full
    // stop, level 1, full stop, the positions are 1 and 3, written as \'01\'03. The limit of 255
    // keeps the position plus one within a byte.
    for (char16_t level = 0; level < kListLevelCount; ++level)
        if (size_t at = text.find(level); at != WideString::npos && at < 255)
            positions.push_back(static_cast<char>(at + 1));
    RtfWriteEscapedText(state, std::string_view(positions));
    RtfWriteLiteral(state, ";}");
}

// The picture-bullet shapes of the used lists, in list and level order, each once; a
// level's \levelpicture is its shape's position here.
std::vector<ObjectHandle> CollectListPictures(const TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    std::vector<ObjectHandle> shapes;
    for (ObjectHandle handle : state.Lists) {
        const TAutoList &list = *doc.List(handle);
        for (int32_t level = 0; level < list.UsedLevelCount(); ++level) {
            const ObjectHandle shape = list.Levels[level].PictureBullet;
            // Skips a handle whose shape isn't in the document and a shape that is already listed,
            // as a second copy would shift the positions of those after it.
            if (shape != kNoHandle && doc.Shape(shape) &&
                std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
                shapes.push_back(shape);
        }
    }
    return shapes;
}

// Written in native form whatever the document's pictures use: the reader of the list
// table takes its bullets from these groups only.
void WriteListPictures(TRtfWriterState &state, const std::vector<ObjectHandle> &shapes)
{
    if (shapes.empty())
        return;
    // Kept so that the document's own choice is back in force for the pictures of the body.
    const bool native = state.NativePictures;
    state.NativePictures = true;
    RtfOpenDestination(state, RtfKeyword("listpicture"));
    for (ObjectHandle shape : shapes) {
        RtfOpenDestination(state, RtfKeyword("shppict"));
        RtfWritePicture(state, *state.Context.Doc.Shape(shape));
        RtfCloseGroup(state);
    }
    RtfCloseGroup(state);
    state.NativePictures = native;
}

void WriteListLevel(TRtfWriterState &state, const TListLevel &level,
                    const std::vector<ObjectHandle> &pictures)
{
    RtfOpenGroupWord(state, RtfKeyword("listlevel"));
    RtfWriteWordInt(state, RtfKeyword("levelstartat"), level.StartNumber);
    RtfWriteWordInt(state, RtfKeyword("levelnfc"), level.NumberFormat);
    // The number is the position in the collected shapes, counted from 0; a level whose shape
    // wasn't collected gets no word.
    if (auto at = std::find(pictures.begin(), pictures.end(), level.PictureBullet);
        level.PictureBullet != kNoHandle && at != pictures.end())
        RtfWriteWordInt(state, RtfKeyword("levelpicture"), int32_t(at - pictures.begin()));
    RtfWriteWordInt(state, RtfKeyword("leveljc"), level.Option(loAlignment));
    // Compact output would write a position above 127 as a raw byte; with it off, \levelnumbers
    // gets the \'hh form. The old setting returns before the formats are written.
    const bool compact = state.Compact;
    state.Compact = false;
    WriteLevelText(state, level.LevelText);
    WriteLevelNumbers(state, level.LevelText);
    state.Compact = compact;
    RtfWriteWordInt(state, RtfKeyword("levelfollow"), level.Option(loFollow));
    if (level.Option(loNoRestart))
        RtfWriteWord(state, RtfKeyword("levelnorestart"));
    if (level.Option(loLegal))
        RtfWriteWord(state, RtfKeyword("levellegal"));
    RtfWriteSetCharAttrs(state, level.LabelFormat);
    TParAttrs par = level.ParFormat;
    // Unset fields are given the defaults first. Otherwise they would differ from the defaults in
    // the comparison below and be written as if the level had set them.
    FillUnsetParFields(par, DefaultParAttrs());
    RtfWriteParAttrs(state, par, DefaultParAttrs());
    RtfCloseGroup(state);
}

void WriteList(TRtfWriterState &state, const TAutoList &list, int32_t saveNumber,
               const std::vector<ObjectHandle> &pictures)
{
    RtfOpenGroupWord(state, RtfKeyword("list"));
    if (list.SingleLevel)
        RtfWriteWord(state, RtfKeyword("listsimple"));
    for (int32_t level = 0; level < list.UsedLevelCount(); ++level)
        WriteListLevel(state, list.Levels[level], pictures);
    // Has to be formed exactly as in WriteListOverride, because the \listid is the only link
    // between the two tables.
    RtfWriteWordInt(state, RtfKeyword("listid"), saveNumber + kListIdOffset);
    RtfCloseGroup(state);
}

void WriteListOverride(TRtfWriterState &state, int32_t saveNumber)
{
    RtfOpenGroupWord(state, RtfKeyword("listoverride"));
    RtfWriteWordInt(state, RtfKeyword("listid"), saveNumber + kListIdOffset);
    // 0 says that the override changes no level; it only ties the \ls number used by paragraphs to
    // the list.
    RtfWriteWordInt(state, RtfKeyword("listoverridecount"), 0);
    RtfWriteWordInt(state, RtfKeyword("ls"), saveNumber);
    RtfCloseGroup(state);
}

} // namespace

void RtfWriteStyleSheet(TRtfWriterState &state)
{
    const TStyleList &styles = state.Context.Doc.Styles();
    state.InStyleSheet = true;
    // Set before the styles and even when the character styles are left out, since it doesn't
    // depend on the save flags.
    state.DefaultParagraphFontStyle = styles.Count();
    RtfOpenGroupWord(state, RtfKeyword("stylesheet"));
    for (int32_t i = 0; i < styles.Count(); ++i)
        WriteStyle(state, i);
    if (!(state.Context.Options.Flags & SaveFlagNoInformation))
        WriteCharacterStyles(state);
    RtfCloseGroup(state);
    state.InStyleSheet = false;
}

void RtfWriteListTables(TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    // While this is up, a tab is written as \'09 instead of \tab. A placeholder in ninth position
    // needs that, as its position is the byte 9.
    state.ListTable = true;
    RtfOpenDestination(state, RtfKeyword("listtable"));
    // Collected before any level is written, because the levels refer to the pictures by their
    // position in this result.
    const std::vector<ObjectHandle> pictures = CollectListPictures(state);
    WriteListPictures(state, pictures);
    for (size_t i = 0; i < state.Lists.size(); ++i)
        WriteList(state, *doc.List(state.Lists[i]), static_cast<int32_t>(i) + 1, pictures);
    // Closes the list table and opens the override table, whose word follows directly.
    RtfWriteLiteral(state, "}{\\*");
    RtfWriteWord(state, RtfKeyword("listoverridetable"));
    // Runs over the same lists in the same order as the loop above, so each override gets the
    // number its list was written with, starting at 1.
    for (size_t i = 0; i < state.Lists.size(); ++i)
        WriteListOverride(state, static_cast<int32_t>(i) + 1);
    RtfCloseGroup(state);
    state.ListTable = false;
}
