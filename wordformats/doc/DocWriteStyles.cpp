/*
 * Gives each style a number (istd) and writes the style sheet that uses those numbers.
 * DocAssignStyleNumbers must run before DocWriteStyleSheet: it fills the entries, and Std then
 * looks up base and next styles by their numbers. Paragraph styles are stored as differences from
 * their base style, character styles with the attributes held in their entry.
 */
#include "wordformats/doc/DocWriteStyles.h"

#include "document/TDoc.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "foundation/text/BuiltInStyleNames.h"
#include "platform/Unicode.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocWriteProps.h"

#include <algorithm>
#include <set>

namespace {

constexpr int32_t kDefaultParagraphFontId = 65;
constexpr int32_t kFootnoteReferenceId = 38;
constexpr int32_t kEndnoteReferenceId = 42;
constexpr int32_t kFirstUserIstd = 15; // 13 and 14 stay unused
constexpr int32_t kMinStyleCount = 15;
constexpr int32_t kLastBuiltInWithUpe = 90;
constexpr uint16_t kHasUpe = 0x4000;
constexpr uint16_t kUserSti = 0x0FFE;
constexpr uint16_t kNoBase = 0x0FFF;
constexpr uint16_t kParagraphStk = 1;
constexpr uint16_t kCharacterStk = 2;
constexpr uint16_t kParagraphUpxCount = 2;
constexpr uint16_t kCharacterUpxCount = 1;
constexpr int kIstdShift = 4;
constexpr uint16_t kStshiSize = 20;
constexpr uint16_t kStdBaseSize = 10;
constexpr uint16_t kMaxStiWhenSaved = 105;
constexpr uint16_t kBuiltInNamesVersion = 3;
constexpr int kStandardFontCount = 4;
constexpr int32_t kSingleLine = 240;

// The fixed number of a built-in id, -1 for those without one.
int32_t FixedIstd(int32_t builtInId)
{
    if (builtInId >= bsNormal && builtInId <= bsHeading1 + 8)
        return builtInId;
    switch (builtInId) {
    case kDefaultParagraphFontId:
        return 10;
    case kFootnoteReferenceId:
        return kDocFootnoteReferenceIstd;
    case kEndnoteReferenceId:
        return kDocEndnoteReferenceIstd;
    default:
        return -1;
    }
}

TDocWriteStyle CharacterStyle(int32_t builtInId, int32_t base, const TCharAttrs &chars)
{
    TDocWriteStyle style;
    style.builtInId = builtInId;
    style.name = platform::Utf8ToWide(BuiltInStyleName(builtInId));
    style.base = base;
    style.character = true;
    style.chars = chars;
    return style;
}

// The paragraph format a style without a base is written against.
const TParAttrs &WritingDefaultPar()
{
    static const TParAttrs defaults = [] {
        TParAttrs par;
        ClearParAttrs(par);
        for (int f = 0; f < kParAttrsFieldCount; ++f)
            SetParAttr(par, f, 0);
        // These four are left unset in the baseline while other fields hold 0; the loop must come
        // after the one that fills every field.
        for (int f : {pfFirstIndent, pfLeftIndent, pfRightIndent, pfAlignment})
            ClearParAttr(par, f);
        SetParAttr(par, pfLineSpacing, kSingleLine);
        SetParAttr(par, pfLineMultiple, 1);
        SetParAttr(par, pfOutlineLevel, kBodyTextOutlineLevel);
        return par;
    }();
    return defaults;
}

void PadToEven(std::string &out)
{
    if (out.size() % 2)
        PutByte(out, 0);
}

void PutUpx(std::string &std, const std::string &upx)
{
    // The padding goes before the length word and is not counted in it, so a UPX starts at an even
    // offset: after 25 bytes one zero is added and the length stands at 26.
    PadToEven(std);
    PutWord(std, static_cast<uint32_t>(upx.size()));
    std += upx;
}

void PutParagraphUpxs(const TDocWriter &writer, std::string &std, int32_t docIndex)
{
    const TStyle &style = writer.Doc.Styles()[docIndex];
    TCharAttrs chars;
    TParAttrs par;
    // Both formats are resolved in full, and then only the fields that differ from the base are
    // kept. A style without a valid base is compared with the writing defaults instead.
    ResolveStyleFormat(style, &chars, &par, 0);
    const TParAttrs own = par;
    if (IsStyleIndex(writer.Doc, style.Base)) {
        TCharAttrs baseChars;
        TParAttrs basePar;
        ResolveStyleFormat(writer.Doc.Styles()[style.Base], &baseChars, &basePar, 0);
        RemoveEqualCharAttrs(chars, baseChars);
        RemoveEqualParFields(par, basePar);
    } else {
        RemoveEqualCharAttrs(chars, DefaultCharAttrsWithoutFont());
        RemoveEqualParFields(par, WritingDefaultPar());
    }
    // Puts back the list even where it equals the base's and was removed above, which is why a
    // copy was kept.
    CopyParAttr(par, pfList, own);
    SetParAttr(par, pfStyle, docIndex);
    chars[caCharStyle] = kUnsetCharAttr;
    PutUpx(std, DocBuildPapx(writer, par, true));
    PutUpx(std, DocBuildChpx(writer, chars));
}

std::string Std(const TDocWriter &writer, const TDocWriteStyle &style)
{
    std::string std;
    PutWord(std, 0); // cbStd
    const bool builtIn =
        !style.userStyle && style.builtInId >= 0 && style.builtInId <= kLastBuiltInWithUpe;
    PutWord(std, builtIn ? static_cast<uint32_t>(style.builtInId) | kHasUpe : kUserSti);
    const uint32_t base =
        style.base >= 0 ? static_cast<uint32_t>(writer.Styles[static_cast<size_t>(style.base)].istd)
                        : kNoBase;
    // The kind fills the low 4 bits and the base number the 12 above: a paragraph style based on
    // number 0 gives 0x0001, one without a base 0xFFF1.
    PutWord(std, (style.character ? kCharacterStk : kParagraphStk) | base << kIstdShift);
    int32_t next = style.istd;
    if (!style.character) {
        const int32_t nextDoc = writer.Doc.Styles()[style.docIndex].Next;
        if (IsStyleIndex(writer.Doc, nextDoc))
            next = DocStyleIstd(writer, nextDoc);
    }
    PutWord(std, (style.character ? kCharacterUpxCount : kParagraphUpxCount) |
                     static_cast<uint32_t>(next) << kIstdShift);
    PutWord(std, 0); // bchUpe
    PutWord(std, 0);
    PutWord(std, static_cast<uint32_t>(style.name.size()));
    for (char16_t unit : style.name)
        PutWord(std, unit);
    PutWord(std, 0);
    if (style.character)
        PutUpx(std, DocBuildChpx(writer, style.chars));
    else
        PutParagraphUpxs(writer, std, style.docIndex);
    PadToEven(std);
    // The count leaves out its own two bytes and includes the last padding. It goes over the zeros
    // at offset 0 and at offset 8, the bchUpe word, so it can only be set once the whole record is
    // built.
    const auto length = static_cast<uint32_t>(std.size() - 2);
    platform::WriteLittleEndian16(&std[0], static_cast<uint16_t>(length));
    platform::WriteLittleEndian16(&std[2 + 6], static_cast<uint16_t>(length));
    return std;
}

} // namespace

void DocAssignStyleNumbers(TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    writer.Styles.clear();
    for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
        const TStyle &style = doc.Styles()[i];
        TDocWriteStyle entry;
        entry.docIndex = i;
        entry.builtInId = style.BuiltInId;
        entry.name = style.DisplayName.empty() ? style.Name : style.DisplayName;
        // Kept as an index, not a number, because the base may come later in the list and has no
        // number yet.
        entry.base = IsStyleIndex(doc, style.Base) ? style.Base : -1;
        writer.Styles.push_back(entry);
    }
    const auto defaultFont = static_cast<int32_t>(writer.Styles.size());
    TCharAttrs none;
    ClearCharAttrs(none);
    writer.Styles.push_back(CharacterStyle(kDefaultParagraphFontId, -1, none));
    writer.Styles.push_back(
        CharacterStyle(kFootnoteReferenceId, defaultFont, doc.FootnoteReferenceFormat));
    writer.Styles.push_back(
        CharacterStyle(kEndnoteReferenceId, defaultFont, doc.EndnoteReferenceFormat));
    std::set<int32_t> taken;
    int32_t counter = kFirstUserIstd;
    // The first style to claim a fixed number keeps it, and document styles come before the three
    // added ones. A second style with built-in id 65 finds 10 taken, gets the next number from 15
    // up and is written as a user style.
    for (TDocWriteStyle &style : writer.Styles) {
        const int32_t fixed = FixedIstd(style.builtInId);
        if (fixed >= 0 && taken.insert(fixed).second) {
            style.istd = fixed;
            continue;
        }
        style.userStyle = fixed >= 0;
        style.istd = counter++;
    }
    int32_t highest = 0;
    for (const TDocWriteStyle &style : writer.Styles)
        highest = std::max(highest, style.istd);
    // Counts slots, not styles: a highest number of 17 gives 18, and 15 is the least.
    writer.StyleCount = std::max(kMinStyleCount, highest + 1);
}

void DocWriteStyleSheet(TDocWriter &writer)
{
    DocAlignStream(*writer.Table);
    std::vector<const TDocWriteStyle *> byIstd(static_cast<size_t>(writer.StyleCount), nullptr);
    for (const TDocWriteStyle &style : writer.Styles)
        byIstd[static_cast<size_t>(style.istd)] = &style;
    std::string sheet;
    // The size covers the six values and the four font words after it, ten words of 2 bytes, but
    // not this word itself.
    PutWord(sheet, kStshiSize);
    for (uint32_t value :
         {static_cast<uint32_t>(writer.StyleCount), uint32_t{kStdBaseSize}, 1u,
          uint32_t{kMaxStiWhenSaved}, uint32_t{kFirstUserIstd}, uint32_t{kBuiltInNamesVersion}})
        PutWord(sheet, value);
    for (int i = 0; i < kStandardFontCount; ++i)
        PutWord(sheet, 0);
    for (const TDocWriteStyle *style : byIstd) {
        // A number with no style still needs its slot, a zero length word, since a style is found
        // by its place in the sheet.
        if (style == nullptr) {
            PadToEven(sheet);
            PutWord(sheet, 0);
            continue;
        }
        sheet += Std(writer, *style);
    }
    DocWriteTableBlock(writer, DocFibBlockOffset(fbStshf), sheet);
}
