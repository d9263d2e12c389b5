/*
 * Encodes character, paragraph and border attributes as SPRM bytes appended to a string. Character
 * attributes go through a table indexed by attribute, paragraph attributes field by field with
 * helpers for tabs, spacing and borders. An unset attribute writes nothing, which leaves the
 * style's value in force. Several properties go out twice, first in an older or coarser form and
 * then in a fuller one, so a reader that knows both ends with the fuller. DocMoveHugePapx works on
 * a finished block, because it replaces the SPRMs with a pointer to them.
 */
#include "wordformats/doc/DocWriteProps.h"

#include "document/BorderLineType.h"
#include "document/StyleListRefusal.h"
#include "document/TDoc.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "files/UsedLists.h"
#include "foundation/TTabManager.h"
#include "foundation/colors/HighlightColors.h"
#include "platform/LengthUnits.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocWriteStyles.h"

#include <algorithm>

namespace {

constexpr uint32_t kNoBrc80 = 0xFFFFFFFF;
// 14 points, written as the distance when spacing is automatic, for readers that pass over the
// automatic flag.
constexpr int32_t kAutoSpaceTwips = 280;
constexpr size_t kMaxOperand = 255;
constexpr uint8_t kBrcSize = 8;

// The line width in eighths of a point, in the low byte of a border record.
uint32_t BrcWidth(const TBorderLine &line)
{
    // Twips times 8 over 20, with the fraction dropped: a line of 15 twips gives 6, three quarters
    // of a point.
    return static_cast<uint32_t>(line.Width * kEighthsPerPoint / kTwipsPerPoint) & 0xFF;
}

// How an attribute is written: one SPRM with the value's low byte, word or long, or a
// form of its own.
enum class CharForm : uint8_t
{
    Byte,
    Word,
    Long,
    Font,
    Color,
    Highlight,
    Raise,
    Language,
    None
};

// One row of the table below, found by attribute number, so the rows must stay in step with the
// attributes and one that is not written still needs its None row. The code is read only for Byte,
// Word, Long and Raise; the other forms name their SPRMs themselves.
struct CharSprm
{
    CharForm form;
    uint16_t sprm;
};

// By TCharAttr.
constexpr CharSprm kCharSprms[kCharAttrCount] = {
    {CharForm::Font, kSprmCRgFtc0},
    {CharForm::Word, kSprmCHps},
    {CharForm::Byte, kSprmCFBold},
    {CharForm::Byte, kSprmCFItalic},
    {CharForm::Byte, kSprmCFStrike},
    {CharForm::Byte, kSprmCDStrike},
    {CharForm::Byte, kSprmCKul},
    {CharForm::Long, kSprmCCvUl},
    {CharForm::None, 0},
    {CharForm::Byte, kSprmCFSmallCaps},
    {CharForm::Byte, kSprmCFCaps},
    {CharForm::Byte, kSprmCFShadow},
    {CharForm::Byte, kSprmCFOutline},
    {CharForm::Byte, kSprmCFEmboss},
    {CharForm::Byte, kSprmCFImprint},
    {CharForm::Color, kSprmCIco},
    {CharForm::Highlight, kSprmCHighlight},
    {CharForm::Byte, kSprmCIss},
    {CharForm::Word, kSprmCCharScale},
    {CharForm::Word, kSprmCDxaSpace},
    {CharForm::Raise, kSprmCHpsPos},
    {CharForm::Word, kSprmCHpsKern},
    {CharForm::Language, kSprmCRgLid0_80},
};

// The nearest palette index goes first and the exact colour second, since later SPRMs override
// earlier ones.
void PutColors(std::string &out, int32_t color)
{
    const auto value = static_cast<uint32_t>(color);
    PutValue(out, kSprmCIco, 1, static_cast<uint32_t>(NearestHighlightColor(value)));
    PutValue(out, kSprmCCv, 4, value);
}

void PutHighlight(std::string &out, int32_t color)
{
    const auto value = static_cast<uint32_t>(color);
    const int32_t index = NearestHighlightColor(value, kDocWhite);
    // A highlight can hold only palette colours. Any other colour would change, so it becomes
    // character shading, which keeps the full value.
    if (value == kAutomaticColor || HighlightColor(index) == value) {
        PutValue(out, kSprmCHighlight, 1, static_cast<uint32_t>(index));
        return;
    }
    PutWord(out, kSprmCShd);
    DocAppendShd(out, value);
}

const TStyle *StyleAt(const TDocWriter &writer, int32_t index)
{
    const TStyleList &styles = writer.Doc.Styles();
    return IsStyleIndex(writer.Doc, index) ? &styles[index] : nullptr;
}

// An unset number counts as table 0, the one that stands for no stops, so callers can pass an
// attribute straight from GetParAttr.
const TTabTable &TabsOf(int32_t number)
{
    return TabManager().Table(static_cast<int16_t>(number == kUnsetParAttr ? 0 : number));
}

// Gives 0 without a style. The result may also be unset, which TabsOf accepts.
int32_t ResolvedTabNumber(const TStyle *style)
{
    if (style == nullptr)
        return 0;
    TParAttrs resolved;
    ResolveStyleFormat(*style, nullptr, &resolved, 0);
    return GetParAttr(resolved, pfTabTable);
}

// styleTabs: for a paragraph, the tab table its style resolves to.
void PutTabs(const TDocWriter &writer, std::string &out, const TParAttrs &attrs, bool forStyle,
             int32_t styleTabs)
{
    const int32_t own = GetParAttr(attrs, pfTabTable);
    const int32_t styleIndex = GetParAttr(attrs, pfStyle);
    TTabTable deleted;
    TTabTable added;
    // A style's table replaces those of its bases as a whole: every stop found along the chain is
    // deleted, even one that is added again, and then all its own stops are added.
    if (forStyle) {
        std::vector<int32_t> chain;
        writer.Doc.Styles().GetBaseChain(styleIndex, chain);
        for (int32_t base : chain)
            if (const TStyle *b = StyleAt(writer, base))
                for (TTabWord w : TabsOf(GetParAttr(b->ParAttrs, pfTabTable)))
                    deleted.push_back(w);
        added = TabsOf(own);
        if (deleted.empty() && added.empty())
            return;
    } else {
        // A paragraph writes only its difference from the style. If the style has left stops at
        // 720 and 1440 and the paragraph a right stop at 720 and a left one at 2160, then 1440 is
        // deleted and both of the paragraph's stops are added. The stop at 720 is not deleted,
        // because its position is still in use; adding it with another type replaces it.
        const TTabTable &mine = TabsOf(own);
        const TTabTable &styles = TabsOf(styleTabs);
        if (mine.empty() && styles.empty())
            return;
        for (TTabWord w : styles)
            if (!TabListHasPosition(mine, TabWordPosition(w)))
                deleted.push_back(w);
        for (TTabWord w : mine)
            if (std::find(styles.begin(), styles.end(), w) == styles.end())
                added.push_back(w);
    }
    PutWord(out, kSprmPChgTabsPapx);
    DocAppendTabsOperand(out, deleted, added);
}

void PutTwoSprms(std::string &out, uint16_t first, uint16_t second, uint8_t size, uint32_t value)
{
    PutValue(out, first, size, value);
    PutValue(out, second, size, value);
}

// The flag is written even when it is 0, as otherwise a fixed distance would not switch off
// automatic spacing inherited from the style.
void PutSpace(std::string &out, uint16_t sprm, uint16_t autoSprm, int32_t value)
{
    const bool automatic = value == kAutoSpacing;
    PutValue(out, sprm, 2, static_cast<uint32_t>(automatic ? kAutoSpaceTwips : value));
    PutValue(out, autoSprm, 1, automatic ? 1 : 0);
}

void PutBorders(std::string &out, int32_t number)
{
    const TBorderSet &set = *GetBorderSet(number);
    // Written top, left, bottom, right, between.
    constexpr int kOrder[] = {bsTop, bsLeft, bsBottom, bsRight, bsBetween};
    constexpr uint16_t k80[] = {kSprmPBrcTop80, kSprmPBrcLeft80, kSprmPBrcBottom80,
                                kSprmPBrcRight80, kSprmPBrcBetween80};
    constexpr uint16_t kFull[] = {kSprmPBrcTop, kSprmPBrcLeft, kSprmPBrcBottom, kSprmPBrcRight,
                                  kSprmPBrcBetween};
    // All five lines are written as BRC80s, which hold only a palette colour. One visible line
    // with a colour outside the palette is enough to write the full records as well; lines of type
    // None add nothing in that second pass and keep their empty BRC80.
    bool exact = true;
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        const TBorderLine &line = set.Lines[kOrder[i]];
        PutValue(out, k80[i], 4, DocBrc80(line));
        if (TBorderLineType(line.Type) != TBorderLineType::None &&
            IsNonHighlightColor(static_cast<uint32_t>(line.Color)))
            exact = false;
    }
    if (exact)
        return;
    for (size_t i = 0; i < std::size(kOrder); ++i)
        DocAppendBrcSprm(out, set.Lines[kOrder[i]], kFull[i]);
}

bool IsSet(const TParAttrs &attrs, int field)
{
    return !IsParAttrUnset(attrs, field);
}

struct ParByteSprm
{
    int field;
    uint16_t sprm;
};

constexpr ParByteSprm kParFlags[] = {
    {pfKeepWithNext, kSprmPFKeepFollow},         {pfKeepTogether, kSprmPFKeep},
    {pfPageBreakBefore, kSprmPFPageBreakBefore}, {pfWidowControl, kSprmPFWidowControl},
    {pfNoHyphenation, kSprmPFNoAutoHyph},
};

void PutIndentsAndSpacing(std::string &out, const TParAttrs &a)
{
    // Negative distances go out as the low word of their two's complement: a first line indent of
    // -360 becomes 0xFE98.
    if (IsSet(a, pfFirstIndent))
        PutTwoSprms(out, kSprmPDxaLeft1_80, kSprmPDxaLeft1, 2, GetParAttr(a, pfFirstIndent));
    if (IsSet(a, pfLeftIndent))
        PutTwoSprms(out, kSprmPDxaLeft80, kSprmPDxaLeft, 2, GetParAttr(a, pfLeftIndent));
    if (IsSet(a, pfLineSpacing)) {
        PutWord(out, kSprmPDyaLine);
        PutWord(out, static_cast<uint32_t>(GetParAttr(a, pfLineSpacing)));
        // The second word of the operand says whether the first is a multiple of lines or a
        // distance; an unset field counts as a distance.
        PutWord(out, IsSet(a, pfLineMultiple) && GetParAttr(a, pfLineMultiple) == 1 ? 1 : 0);
    }
    if (IsSet(a, pfRightIndent))
        PutTwoSprms(out, kSprmPDxaRight80, kSprmPDxaRight, 2, GetParAttr(a, pfRightIndent));
    if (IsSet(a, pfAlignment))
        PutTwoSprms(out, kSprmPJc80, kSprmPJc, 1, GetParAttr(a, pfAlignment));
    for (const ParByteSprm &flag : kParFlags)
        if (IsSet(a, flag.field))
            PutValue(out, flag.sprm, 1, GetParAttr(a, flag.field));
    if (IsSet(a, pfSpaceBefore))
        PutSpace(out, kSprmPDyaBefore, kSprmPFDyaBeforeAuto, GetParAttr(a, pfSpaceBefore));
    if (IsSet(a, pfSpaceAfter))
        PutSpace(out, kSprmPDyaAfter, kSprmPFDyaAfterAuto, GetParAttr(a, pfSpaceAfter));
    if (IsSet(a, pfContextualSpacing))
        PutValue(out, kSprmPFContextualSpacing, 1, GetParAttr(a, pfContextualSpacing));
    if (IsSet(a, pfNoLineNumbers))
        PutValue(out, kSprmPFNoLineNumb, 1, GetParAttr(a, pfNoLineNumbers));
}

} // namespace

int32_t DocStyleIstd(const TDocWriter &writer, int32_t docStyle)
{
    // The writer's style entries are indexed like the document's style list and must have their
    // numbers before any property list is built.
    return IsStyleIndex(writer.Doc, docStyle) ? writer.Styles[static_cast<size_t>(docStyle)].istd
                                              : 0;
}

std::string DocBuildChpx(const TDocWriter &writer, const TCharAttrs &attrs)
{
    std::string out;
    // The reference style comes before the run's attributes. SPRMs apply in order, so after them
    // it would undo the run's own formatting.
    if (writer.Markers.InNoteReference)
        PutValue(out, kSprmCIstd, 2,
                 static_cast<uint32_t>(writer.Markers.EndnoteReference
                                           ? kDocEndnoteReferenceIstd
                                           : kDocFootnoteReferenceIstd));
    for (int attr = 0; attr < kCharAttrCount; ++attr) {
        const int32_t value = attrs[attr];
        if (value == kUnsetCharAttr)
            continue;
        const CharSprm &row = kCharSprms[attr];
        const auto bits = static_cast<uint32_t>(value);
        switch (row.form) {
        case CharForm::Byte:
            PutValue(out, row.sprm, 1, bits);
            break;
        case CharForm::Word:
            PutValue(out, row.sprm, 2, bits);
            break;
        case CharForm::Long:
            PutValue(out, row.sprm, 4, bits);
            break;
        // The attribute holds a font's handle, which the writer's font numbers translate into its
        // place in the written font table. A handle that is not there falls back to font 0. The
        // same number goes to both character ranges, so text does not change font between them.
        case CharForm::Font: {
            const auto it = writer.FontNumbers.find(static_cast<ObjectHandle>(value));
            const uint32_t ftc =
                it == writer.FontNumbers.end() ? 0 : static_cast<uint32_t>(it->second);
            PutTwoSprms(out, kSprmCRgFtc0, kSprmCRgFtc2, 2, ftc);
            break;
        }
        case CharForm::Color:
            PutColors(out, value);
            break;
        case CharForm::Highlight:
            PutHighlight(out, value);
            break;
        case CharForm::Raise:
            // The attribute counts points and the SPRM half points, with the sign kept: 3 becomes
            // 6 and -2 becomes -4.
            PutValue(out, row.sprm, 2, static_cast<uint32_t>(value * 2));
            break;
        case CharForm::Language:
            PutTwoSprms(out, kSprmCRgLid0_80, kSprmCRgLid0, 2, bits);
            break;
        case CharForm::None:
            break;
        }
    }
    return out;
}

std::string DocBuildPapx(const TDocWriter &writer, const TParAttrs &a, bool forStyle)
{
    std::string out;
    const int32_t style = GetParAttr(a, pfStyle);
    // The istd is bare, without an SPRM code, and has to be the first two bytes. With the style
    // unset the block starts directly with SPRMs, and DocMoveHugePapx would not find the istd it
    // keeps there.
    if (IsSet(a, pfStyle))
        PutWord(out, static_cast<uint32_t>(DocStyleIstd(writer, style)));
    // List number 0 takes the paragraph out of the list its style would give it. Writing nothing
    // would let the style's list through.
    if (RefusesStyleList(a))
        PutValue(out, kSprmPIlfo, 2, 0);
    else if (IsSet(a, pfListLevel) && GetParAttr(a, pfListLevel) >= 0)
        PutValue(out, kSprmPIlvl, 1, GetParAttr(a, pfListLevel));
    // The file numbers only the lists in use, so the document's list has to be translated through
    // the writer's table; 0 means no list and writes nothing here.
    if (IsSet(a, pfList) && GetParAttr(a, pfList) != 0)
        PutValue(out, kSprmPIlfo, 2, UsedListNumber(writer.Lists, GetParAttr(a, pfList)));
    PutIndentsAndSpacing(out, a);
    const TStyle *own = StyleAt(writer, style);
    // A heading style brings its own outline level, so the field is skipped for paragraphs in such
    // a style and for the style itself.
    if (IsSet(a, pfOutlineLevel) && !(own && own->IsHeading()))
        PutValue(out, kSprmPOutLvl, 1, GetParAttr(a, pfOutlineLevel));
    // No stops of its own clear the style's, when it has any.
    if (IsSet(a, pfTabTable)) {
        const int32_t tabs = GetParAttr(a, pfTabTable);
        const int32_t styleTabs = forStyle ? 0 : ResolvedTabNumber(own);
        // Table 0 in a style writes nothing. In a paragraph it matters when the style has stops,
        // because those must then be deleted.
        if (tabs != 0 || (!forStyle && !TabsOf(styleTabs).empty()))
            PutTabs(writer, out, a, forStyle, styleTabs);
    }
    // Other readers take the flag's presence, whatever its value, for a table paragraph,
    // and a style cannot be a table: it is written only for table paragraphs.
    if (!forStyle && GetParAttr(a, pfInTable) == 1 && writer.Context.TableWidthsFixed)
        PutValue(out, kSprmPFInTable, 1, 1);
    if (IsSet(a, pfBorderSet))
        PutBorders(out, GetParAttr(a, pfBorderSet));
    if (IsSet(a, pfShading)) {
        PutWord(out, kSprmPShd);
        DocAppendShd(out, static_cast<uint32_t>(GetParAttr(a, pfShading)));
    }
    return out;
}

uint32_t DocBrc80(const TBorderLine &line)
{
    auto type = TBorderLineType(line.Type);
    if (type == TBorderLineType::None)
        return kNoBrc80;
    // A BRC80 has no outset or inset, so each becomes the closest thin and thick pair. The real
    // type is in line.Type still, for the records that can hold it.
    if (type == TBorderLineType::Outset)
        type = TBorderLineType::ThinThickMediumGap;
    else if (type == TBorderLineType::Inset)
        type = TBorderLineType::ThickThinMediumGap;
    const auto ico =
        static_cast<uint32_t>(NearestHighlightColor(static_cast<uint32_t>(line.Color)));
    const auto space = static_cast<uint32_t>(line.Spacing / kTwipsPerPoint) & 0xFF;
    // From the low byte up: width, type, palette index, spacing in points. A 15-twip line of type
    // number 1 in palette colour 6 with 20 twips of spacing gives 0x01060106.
    return BrcWidth(line) | (static_cast<uint32_t>(BorderTypeNumber(type)) & 0xFF) << 8 |
           ico << 16 | space << 24;
}

bool DocBrc80LacksType(const TBorderLine &line)
{
    const auto type = TBorderLineType(line.Type);
    return type == TBorderLineType::Outset || type == TBorderLineType::Inset;
}

// The eight bytes are the full colour, a word with width and type, and a word with the spacing.
// The type goes in as stored, so outset and inset survive here. A line of type None writes not
// even the SPRM code.
void DocAppendBrcSprm(std::string &out, const TBorderLine &line, uint16_t sprm)
{
    if (TBorderLineType(line.Type) == TBorderLineType::None)
        return;
    PutWord(out, sprm);
    PutByte(out, kBrcSize);
    PutLong(out, static_cast<uint32_t>(line.Color));
    PutWord(out, BrcWidth(line) | (static_cast<uint32_t>(line.Type) & 0xFF) << 8);
    PutWord(out, static_cast<uint32_t>(line.Spacing / kTwipsPerPoint));
}

void DocAppendShd(std::string &out, uint32_t color)
{
    PutByte(out, kDocShdSize);
    DocAppendShdBody(out, color);
}

// Two colours of four bytes and a pattern word make the 10 bytes of kDocShdSize; callers with
// arrays of shadings multiply that size themselves, so the two must agree.
void DocAppendShdBody(std::string &out, uint32_t color)
{
    PutLong(out, kAutomaticColor);
    PutLong(out, color);
    PutWord(out, 0);
}

// Deletions get the room first: up to 126 of them, as 253 / 2 rounds down. Additions share the
// rest at three bytes each, so after 10 deletions 233 bytes remain and 77 stops fit. Both counts
// must be settled before anything is written, because the length byte leads.
void DocAppendTabsOperand(std::string &out, const TTabTable &deleted, const TTabTable &added)
{
    constexpr size_t kCountBytes = 2;
    constexpr size_t kDeletedSize = 2;
    constexpr size_t kAddedSize = 3;
    const size_t deletedCount =
        std::min(deleted.size(), (kMaxOperand - kCountBytes) / kDeletedSize);
    const size_t room = kMaxOperand - kCountBytes - deletedCount * kDeletedSize;
    const size_t addedCount = std::min(added.size(), room / kAddedSize);
    PutByte(out, kCountBytes + deletedCount * kDeletedSize + addedCount * kAddedSize);
    PutByte(out, deletedCount);
    for (size_t i = 0; i < deletedCount; ++i)
        PutWord(out, static_cast<uint32_t>(TabWordPosition(deleted[i])));
    PutByte(out, addedCount);
    for (size_t i = 0; i < addedCount; ++i)
        PutWord(out, static_cast<uint32_t>(TabWordPosition(added[i])));
    // The descriptors follow all the added positions as an array of their own, in the same order.
    // Type 1 with leader 2 packs to 1 + (2 << 3) = 17.
    for (size_t i = 0; i < addedCount; ++i) {
        const TTabStop stop = UnpackTabWord(added[i]);
        PutByte(out, (static_cast<uint32_t>(stop.Type) & 7) |
                         (static_cast<uint32_t>(stop.Leader) & 7) << 3);
    }
}

void DocMoveHugePapx(TDocWriter &writer, std::string &block)
{
    constexpr size_t kIstdSize = 2;
    if (block.size() <= kDocMaxFkpPapx)
        return;
    // The key leaves out the istd, so paragraphs in different styles but with equal SPRMs share
    // one record.
    const std::string sprms = block.substr(kIstdSize);
    auto [it, added] = writer.HugePapx.try_emplace(sprms, 0);
    if (added) {
        platform::CompoundWriteStream &data = DocDataStream(writer);
        // The position must be read before the write, as it is where the record starts. The 0
        // given to try_emplace is only a placeholder until then.
        it->second = static_cast<uint32_t>(data.Position());
        std::string record;
        PutWord(record, static_cast<uint32_t>(sprms.size()));
        record += sprms;
        data.Write(record);
    }
    // What remains is 8 bytes: the istd, the SPRM code and the record's offset. A block of 600
    // bytes puts a length word and 598 bytes of SPRMs in the Data stream.
    block.resize(kIstdSize);
    PutWord(block, kSprmPHugePapx);
    PutLong(block, it->second);
}
