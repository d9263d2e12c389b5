/*
 * Turns the document's styles and used lists into the styles and numbering parts, and works out
 * the complete formats that other text is compared with. DocxPrepareStyles comes first: it settles
 * the style indexes, the style ids and the links from list levels to styles that both parts use.
 * DocxWriteStyles then sets the reference formats, resolves the styles along their bases and
 * writes them with inherited values removed. DocxStyleChars and DocxStylePar hand out the resolved
 * formats afterwards. Results pass through TDocxWriterState, where the note reference styles take
 * the indexes after the document's own styles.
 */
#include "wordformats/docx/DocxWriterStyles.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "editing/lists/DocListIndents.h"
#include "files/UsedLists.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxWriterDrawing.h"
#include "wordformats/docx/DocxWriterFormats.h"
#include "wordformats/docx/DocxWriterPackage.h"

#include <set>

namespace {

constexpr TBuiltInStyleId kFootnoteReferenceId = 38;
constexpr TBuiltInStyleId kEndnoteReferenceId = 42;
constexpr int32_t kDefaultSize = 20; // half-points
// Together with the line multiple flag this is single spacing, as DOCX counts such heights in
// 240ths of a line.
constexpr int32_t kSingleLine = 240;
constexpr int kRunToggleCodes[] = {caBold,    caItalic, caStrike,  caDoubleStrike, caSmallCaps,
                                   caAllCaps, caShadow, caOutline, caEmboss,       caEngrave};

struct TFormatName
{
    TNumberFormat Format;
    const char *Name;
};

// Searched by value, so the order of the rows is free.
constexpr TFormatName kNumberFormats[] = {
    {nfFirstBullet, "bullet"},
    {nfCardinalText, "cardinalText"},
    {nfDecimal, "decimal"},
    {nfDecimalLeadingZero, "decimalZero"},
    {nfLowerLetter, "lowerLetter"},
    {nfLowerRoman, "lowerRoman"},
    {nfNone, "none"},
    {nfOrdinal, "ordinal"},
    {nfOrdinalText, "ordinalText"},
    {nfUpperLetter, "upperLetter"},
    {nfUpperRoman, "upperRoman"},
};

// Indexed by the level's loAlignment option, as kFollowChars is by loFollow.
constexpr const char *kLevelAligns[] = {"left", "center", "right"};
constexpr const char *kFollowChars[] = {"tab", "space", "nothing"};

bool IsNoteStyle(const TDocxWriterState &state, int32_t index)
{
    // A note style that isn't written has the index -1, which matches no real style.
    return index == state.FootnoteStyle || index == state.EndnoteStyle;
}

WideString StyleName(const TDocxWriterState &state, int32_t index)
{
    // The note styles have no entry in Styles(), so their indexes must be caught before the
    // lookup: with five document styles, index 5 is already past the end.
    if (index == state.FootnoteStyle)
        return u"Footnote Reference";
    if (index == state.EndnoteStyle)
        return u"Endnote Reference";
    return state.Context.Doc.Styles()[index].Name;
}

TBuiltInStyleId BuiltInIdOf(const TDocxWriterState &state, int32_t index)
{
    if (index == state.FootnoteStyle)
        return kFootnoteReferenceId;
    if (index == state.EndnoteStyle)
        return kEndnoteReferenceId;
    return state.Context.Doc.Styles()[index].BuiltInId;
}

AnsiString LettersAndDigits(const WideString &name)
{
    AnsiString id;
    // Spaces, signs and letters beyond ASCII drop out: "Heading 1" gives "Heading1", while a name
    // in Cyrillic letters gives an empty id.
    for (char16_t unit : name)
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
            (unit >= u'0' && unit <= u'9'))
            id += static_cast<char>(unit);
    return id;
}

struct IgnoreCaseLess
{
    // Makes ids that differ just in case equivalent, so "Body" and "body" collide in the set.
    bool operator()(const AnsiString &a, const AnsiString &b) const
    {
        return platform::CompareIgnoreCase(platform::Utf8ToWide(a), platform::Utf8ToWide(b)) < 0;
    }
};

// Later styles keep their plain ids; an id that would repeat one, regardless of case,
// becomes "Style<n>".
void MakeStyleIds(TDocxWriterState &state)
{
    const int32_t count = DocxStyleCount(state);
    state.StyleIds.assign(static_cast<size_t>(count), {});
    std::set<AnsiString, IgnoreCaseLess> used;
    int32_t counter = 0;
    for (int32_t i = count - 1; i >= 0; --i) {
        AnsiString id = LettersAndDigits(StyleName(state, i));
        // A generated id may be taken as well, hence the loop: if a style named "Style 0" already
        // holds "Style0", the next nameless style goes on to "Style1". The counter runs on across
        // styles, so no number is tried twice.
        while (id.empty() || used.count(id))
            id = "Style" + std::to_string(counter++);
        used.insert(id);
        state.StyleIds[static_cast<size_t>(i)] = id;
    }
}

// The numbering part's pictures: one id per level with a picture bullet.
void WritePictureBullets(TDocxWriterState &state, TXML *root)
{
    TDoc &doc = state.Context.Doc;
    int32_t next = 0;
    for (auto it = state.Lists.rbegin(); it != state.Lists.rend(); ++it) {
        const TAutoList &list = *doc.List(*it);
        for (int32_t level = 0; level < list.UsedLevelCount(); ++level) {
            TShape *shape = doc.Shape(list.Levels[level].PictureBullet);
            // A level without a picture bullet uses up no id, so the ids run from 0 without gaps
            // across the lists.
            if (shape == nullptr)
                continue;
            const int32_t id = next++;
            // Keyed by list and level, which is how WriteLevel finds the id again.
            state.PictureBullets[{*it, level}] = id;
            TXML *bullet = TXML::AddWordElement(root, "numPicBullet");
            TXML::AddWordAttributeInt(bullet, "numPicBulletId", id);
            DocxWriteVmlPicture(state, *shape, bullet);
        }
    }
}

WideString LevelText(const WideString &text)
{
    WideString out;
    for (char16_t unit : text) {
        // Code units below kListLevelCount are placeholders for level numbers counted from 0,
        // where DOCX wants a percent sign and a digit counted from 1. Unit 0, a dot and unit 1
        // become "%1.%2".
        if (unit < kListLevelCount) {
            out += u'%';
            out += static_cast<char16_t>(u'1' + unit);
        } else
            out += unit;
    }
    return out;
}

const char *NumberFormatName(TNumberFormat format)
{
    for (const TFormatName &row : kNumberFormats)
        if (row.Format == format)
            return row.Name;
    return nullptr;
}

void WriteLevel(TDocxWriterState &state, ObjectHandle list, int32_t index, const TListLevel &level,
                TXML *abstract)
{
    TXML *lvl = TXML::AddWordElement(abstract, "lvl");
    TXML::AddWordAttributeInt(lvl, "ilvl", index);
    DocxAddValInt(lvl, "start", level.StartNumber);
    // Without a matching name numFmt is left out, and DOCX then assumes decimal.
    if (const char *name = NumberFormatName(level.NumberFormat))
        DocxAddVal(lvl, "numFmt", name);
    if (const auto bullet = state.PictureBullets.find({list, index});
        bullet != state.PictureBullets.end())
        DocxAddValInt(lvl, "lvlPicBulletId", bullet->second);
    DocxWriteRunProps(state, level.LabelFormat, lvl);
    DocxWriteParProps(state, level.ParFormat, lvl);
    const uint8_t align = level.Option(loAlignment);
    // An option beyond the table leaves the element out instead of reading past the end; the
    // follow character below is handled alike.
    if (align < std::size(kLevelAligns))
        DocxAddVal(lvl, "lvlJc", kLevelAligns[align]);
    TXML::AddWordValWide(TXML::AddWordElement(lvl, "lvlText"), LevelText(level.LevelText));
    const uint8_t follow = level.Option(loFollow);
    if (follow < std::size(kFollowChars))
        DocxAddVal(lvl, "suff", kFollowChars[follow]);
    // A value of 0 tells a reader not to restart this level after a higher one, which it would do
    // without the element.
    if (level.Option(loNoRestart))
        DocxAddValInt(lvl, "lvlRestart", 0);
    if (level.Option(loLegal))
        TXML::AddWordElement(lvl, "isLgl");
    // Ties the level to the paragraph style recorded by DocxPrepareStyles. The id comes from the
    // same StyleIds entry that WriteStyle writes as styleId, so the two match.
    if (const auto style = state.LevelStyles.find({list, index}); style != state.LevelStyles.end())
        DocxAddVal(lvl, "pStyle", state.StyleIds[static_cast<size_t>(style->second)]);
}

void WriteAbstractNumbering(TDocxWriterState &state, TXML *root, ObjectHandle handle,
                            int32_t saveNumber)
{
    const TAutoList &list = *state.Context.Doc.List(handle);
    TXML *abstract = TXML::AddWordElement(root, "abstractNum");
    TXML::AddWordAttributeInt(abstract, "abstractNumId", saveNumber);
    DocxAddVal(abstract, "multiLevelType", list.SingleLevel ? "singleLevel" : "multilevel");
    for (int32_t level = 0; level < list.UsedLevelCount(); ++level)
        WriteLevel(state, handle, level, list.Levels[level], abstract);
}

void ComputeEffectiveFormats(TDocxWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    const DocListIndents indents(doc);
    const size_t count = static_cast<size_t>(DocxStyleCount(state));
    state.EffectiveChars.assign(count, state.ReferenceChars);
    state.EffectivePar.assign(count, DefaultParAttrs());
    state.InheritedFormats.assign(count, {});
    for (int32_t i = static_cast<int32_t>(count) - 1; i >= 0; --i) {
        TCharAttrs &chars = state.EffectiveChars[static_cast<size_t>(i)];
        TParAttrs &par = state.EffectivePar[static_cast<size_t>(i)];
        // Note styles are character styles without a base. Their format is laid over the reference
        // characters, the paragraph format stays at the defaults and the inherited entry stays as
        // assigned above.
        if (IsNoteStyle(state, i)) {
            OverlayCharAttrs(chars, i == state.FootnoteStyle ? doc.FootnoteReferenceFormat
                                                             : doc.EndnoteReferenceFormat);
            continue;
        }
        ResolveStyleFormat(doc.Styles()[i], &chars, &par, rsStartUnset | rsListIndents, &indents);
        // Saved before the gaps are filled, because PruneAgainstBase must see what the style chain
        // itself sets. After the fill, a size set nowhere in the chain would look like an
        // inherited one.
        state.InheritedFormats[static_cast<size_t>(i)] = {chars, par};
        FillUnsetCharAttrs(chars, state.ReferenceChars);
        FillUnsetParFields(par, DefaultParAttrs());
    }
}

void WriteDocDefaults(TDocxWriterState &state, TXML *root)
{
    TXML *defaults = TXML::AddWordElement(root, "docDefaults");
    TCharAttrs chars;
    // Starting from cleared attributes limits the character defaults to the font, size and
    // language set here.
    ClearCharAttrs(chars);
    chars[caFont] = state.ReferenceChars[caFont];
    chars[caSize] = kDefaultSize;
    // The body writes its languages against this one, so the package must say it.
    chars[caLanguage] = state.ReferenceChars[caLanguage];
    DocxWriteRunProps(state, chars, TXML::AddWordElement(defaults, "rPrDefault"));
    TParAttrs par;
    ClearParAttrs(par);
    SetParAttr(par, pfLineSpacing, kSingleLine);
    SetParAttr(par, pfLineMultiple, 1);
    SetParAttr(par, pfWidowControl, 0);
    DocxWriteParProps(state, par, TXML::AddWordElement(defaults, "pPrDefault"));
    if (const int32_t language = state.Context.Doc.DefaultLanguage; language != 0) {
        TXML *comment = TXML::AddElement(defaults, "qmr:defLang");
        comment->Text = platform::Utf8ToWide(std::to_string(language));
        comment->Tag = 1;
    }
}

// A reader gives a package without paragraph styles its default Normal style with the
// program's default formats, whatever the defaults part says; the body is written
// against those then.
void SetFallbackFormats(TDocxWriterState &state)
{
    if (state.Context.Doc.Styles().Count() > 0) {
        state.FallbackChars = state.ReferenceChars;
        state.FallbackPar = DefaultParAttrs();
        return;
    }
    SetDefaultCharAttrs(state.FallbackChars);
    SetDefaultParAttrs(state.FallbackPar);
}

bool HasLowerCaseName(TBuiltInStyleId id)
{
    // Relies on the order of the enumerators: bsToc1 + 8 is the ninth contents level. DOCX spells
    // such built-in names in lower case, as in "heading 1" and "toc 1".
    return (id >= bsHeading1 && id <= bsToc1 + 8) || (id > bsNormalIndent && id <= bsToaHeading);
}

// Only differences from the base stay: a toggle repeated in a derived style would switch
// it off, and what a style inherits would be written into it (a package read and written
// again would grow, as the reader completes every style along its bases).
void PruneAgainstBase(const TDocxWriterState &state, int32_t base, TCharAttrs &chars,
                      TParAttrs &par)
{
    const TCharAttrs &baseChars = state.EffectiveChars[static_cast<size_t>(base)];
    // The base's effective value is used, so bold set further up the chain counts too.
    for (int code : kRunToggleCodes)
        if (chars[code] == 1 && baseChars[code] == 1)
            chars[code] = kUnsetCharAttr;
    const auto &[inheritedChars, inheritedPar] = state.InheritedFormats[static_cast<size_t>(base)];
    RemoveEqualCharAttrs(chars, inheritedChars);
    // RemoveEqualParFields may clear a list that equals the inherited one. The copy brings it
    // back, so a style's own list stays written even when its base has the same.
    const TParAttrs own = par;
    RemoveEqualParFields(par, inheritedPar);
    CopyParAttr(par, pfList, own); // the list rule below decides
    // List 0 means no list. It is dropped if the base has none either, but kept over a base with,
    // say, list 3, where it has to switch the numbering off.
    if (GetParAttr(par, pfList) == 0 &&
        GetParAttr(state.EffectivePar[static_cast<size_t>(base)], pfList) == 0)
        ClearParAttr(par, pfList);
}

void AddComment(TXML *parent, const AnsiString &name, const AnsiString &value)
{
    TXML *comment = TXML::AddElement(parent, name);
    comment->Text = platform::Utf8ToWide(value);
    comment->Tag = 1;
}

void WriteStyle(TDocxWriterState &state, TXML *root, int32_t index)
{
    const TDoc &doc = state.Context.Doc;
    const bool noteStyle = IsNoteStyle(state, index);
    TXML *node = TXML::AddWordElement(root, "style");
    TXML::AddWordAttribute(node, "type", noteStyle ? "character" : "paragraph");
    if (index == 0)
        TXML::AddWordAttribute(node, "default", "1");
    TXML::AddWordAttribute(node, "styleId", state.StyleIds[static_cast<size_t>(index)]);
    WideString name = StyleName(state, index);
    // Lowering covers A to Z, so "Heading 1" is written as "heading 1". The style id was made from
    // the unchanged name and keeps its capitals.
    if (HasLowerCaseName(BuiltInIdOf(state, index)))
        for (char16_t &unit : name)
            if (unit >= u'A' && unit <= u'Z')
                unit = static_cast<char16_t>(unit - u'A' + u'a');
    TXML::AddWordValWide(TXML::AddWordElement(node, "name"), name);
    if (noteStyle) {
        DocxWriteRunProps(state,
                          index == state.FootnoteStyle ? doc.FootnoteReferenceFormat
                                                       : doc.EndnoteReferenceFormat,
                          node);
        // Note styles must leave here, because Styles() has no entry for their index.
        return;
    }
    const TStyle &style = doc.Styles()[index];
    state.ParagraphStyle = index; // whose base chain the tab stops clear
    TCharAttrs chars = style.CharAttrs;
    TParAttrs par = style.ParAttrs;
    ClearParAttr(par, pfStyle); // its own index
    // The base may be written later than this style, which works because MakeStyleIds has already
    // settled the ids. A base out of range counts as none, and a list 0 is then dropped, as there
    // is nothing to switch off.
    if (style.Base >= 0 && style.Base < doc.Styles().Count()) {
        DocxAddVal(node, "basedOn", state.StyleIds[static_cast<size_t>(style.Base)]);
        PruneAgainstBase(state, style.Base, chars, par);
    } else if (GetParAttr(par, pfList) == 0)
        ClearParAttr(par, pfList);
    // Without a next element a style is followed by itself, so that case isn't written; an index
    // out of range is skipped too.
    if (style.Next != index && style.Next >= 0 && style.Next < doc.Styles().Count())
        DocxAddVal(node, "next", state.StyleIds[static_cast<size_t>(style.Next)]);
    DocxWriteRunProps(state, chars, node);
    DocxWriteParProps(state, par, node);
    if (style.HotKey != 0)
        AddComment(node, "qmr:hotKey", std::to_string(style.HotKey));
}

} // namespace

int32_t DocxStyleCount(const TDocxWriterState &state)
{
    // Five document styles with footnotes but no endnotes give 6.
    return state.Context.Doc.Styles().Count() + (state.FootnoteStyle >= 0 ? 1 : 0) +
           (state.EndnoteStyle >= 0 ? 1 : 0);
}

void DocxPrepareStyles(TDocxWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    state.Lists = CollectUsedLists(state.Context);
    state.LevelStyles.clear();
    // With five document styles, footnotes get index 5 and endnotes 6; without footnotes, endnotes
    // get 5. MakeStyleIds needs both indexes and therefore follows.
    int32_t next = doc.Styles().Count();
    state.FootnoteStyle = state.Context.WriteFootnotes ? next++ : -1;
    state.EndnoteStyle = state.Context.WriteEndnotes ? next++ : -1;
    MakeStyleIds(state);
    for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
        const TParAttrs &par = doc.Styles()[i].ParAttrs;
        const int32_t list = GetParAttr(par, pfList);
        const int32_t level = GetParAttr(par, pfListLevel);
        // List 0 is an explicit "no list" and kUnsetParAttr a missing value, and neither links a
        // level. If two styles name the same level the later one replaces the earlier, as a level
        // holds one pStyle.
        if (list > 0 && list != kUnsetParAttr && level != kUnsetParAttr)
            state.LevelStyles[{static_cast<ObjectHandle>(list), level}] = i;
    }
}

void DocxWriteNumbering(TDocxWriterState &state)
{
    if (state.Lists.empty())
        return;
    DocxAddOverride(state, "/word/numbering.xml", MakeWordprocessingContentType("numbering"));
    DocxAddRelationship(state, state.Document, "/numbering", u"numbering.xml", false);
    TXML *root = DocxNewPart(state, "w:numbering", u"word/numbering.xml");
    DocxAddNamespaces(root, nsNumbering);
    // DocxAddPicture relates an image to CurrentPart, so the numbering part must be current while
    // its picture bullets are written.
    state.CurrentPart = root;
    // The schema wants picture bullets first, then the abstract definitions, then the num
    // elements. WriteLevel also looks up the ids given here, so the bullets cannot come later.
    WritePictureBullets(state, root);
    const auto count = static_cast<int32_t>(state.Lists.size());
    // The number is the list's position plus one, because numId 0 means no numbering in DOCX.
    // Three lists are written as 3, 2 and 1.
    for (int32_t i = count - 1; i >= 0; --i)
        WriteAbstractNumbering(state, root, state.Lists[static_cast<size_t>(i)], i + 1);
    // One num per abstract definition, with the same number, so a list's position leads to both.
    for (int32_t i = count; i >= 1; --i) {
        TXML *num = TXML::AddWordElement(root, "num");
        TXML::AddWordAttributeInt(num, "numId", i);
        DocxAddValInt(num, "abstractNumId", i);
    }
    state.CurrentPart = nullptr;
}

void DocxWriteStyles(TDocxWriterState &state)
{
    TDoc &doc = state.Context.Doc;
    // Stays set while the shared run and paragraph writers work on styles, and is reset at the
    // end.
    state.InStyles = true;
    DocxAddOverride(state, "/word/styles.xml", MakeWordprocessingContentType("styles"));
    DocxAddRelationship(state, state.Document, "/styles", u"styles.xml", false);
    TXML *root = DocxNewPart(state, "w:styles", u"word/styles.xml");
    DocxAddNamespaces(root, nsStyles);
    // The reference formats must be complete before the calls below: WriteDocDefaults writes their
    // font and language, and ComputeEffectiveFormats fills gaps from them.
    state.ReferenceChars = DefaultCharAttrs();
    state.ReferenceChars[caFont] = DefaultFontHandle();
    state.ReferenceChars[caSize] = kDefaultSize;
    if (doc.ParagraphCount() > 0) {
        TCharAttrs first;
        // The language at the very start of the text becomes the package default; a document
        // without paragraphs keeps the one from DefaultCharAttrs.
        doc.ParagraphAt(0)->GetCharFormatAt(0, first);
        state.ReferenceChars[caLanguage] = first[caLanguage];
    }
    WriteDocDefaults(state, root);
    SetFallbackFormats(state);
    // Must precede the loop, since WriteStyle prunes a style against the computed formats of its
    // base.
    ComputeEffectiveFormats(state);
    for (int32_t i = 0; i < DocxStyleCount(state); ++i)
        WriteStyle(state, root, i);
    state.InStyles = false;
}

const TCharAttrs &DocxStyleChars(const TDocxWriterState &state, int32_t style)
{
    // Text without a valid style gets the fallback, as do calls made before DocxWriteStyles has
    // filled the vector. The returned reference points into the state and holds until the formats
    // are computed anew.
    if (style < 0 || static_cast<size_t>(style) >= state.EffectiveChars.size())
        return state.FallbackChars;
    return state.EffectiveChars[static_cast<size_t>(style)];
}

const TParAttrs &DocxStylePar(const TDocxWriterState &state, int32_t style)
{
    // Both vectors are sized together, so an index is valid here exactly when it is in
    // DocxStyleChars.
    if (style < 0 || static_cast<size_t>(style) >= state.EffectivePar.size())
        return state.FallbackPar;
    return state.EffectivePar[static_cast<size_t>(style)];
}
