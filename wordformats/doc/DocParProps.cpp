/*
 * Applies single paragraph SPRMs to a paragraph record. DocParSprm sends each one to the first
 * group that knows it: table row properties, plain attributes, borders, and then those that need
 * styles, lists, tabs or the data stream. Values overwrite earlier ones, so SPRMs must arrive in
 * file order. Not all results go into the record: borders, the style change and switched-off
 * numbering are left in the shared DocReadState for the caller.
 */
#include "wordformats/doc/DocParProps.h"

#include "document/StyleListRefusal.h"
#include "files/LoadStateFlags.h"
#include "files/StyleInheritance.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocBorderLines.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocLists.h"
#include "wordformats/doc/DocPropertyLists.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/DocStyleSheet.h"
#include "wordformats/doc/DocTabSprms.h"

namespace {

constexpr int32_t kWord97Alignments = 4;
constexpr int32_t kLastListLevel = 8;
constexpr int32_t kNumberingOffLevel = 12;
constexpr int32_t kWord6Levels = 9;
constexpr size_t kBrc80Size = 4;
constexpr uint16_t kIcoMask = 0x1F;
constexpr int32_t kLastIco = 16;

// The attribute a toggle SPRM sets, or -1 for other SPRMs, which lets ApplyAttr try one group
// after another. SignedField does the same for attributes with a signed 16-bit operand.
int ToggleField(TDocSprm effect)
{
    switch (effect) {
    case TDocSprm::PKeepTogether:
        return pfKeepTogether;
    case TDocSprm::PKeepWithNext:
        return pfKeepWithNext;
    case TDocSprm::PPageBreakBefore:
        return pfPageBreakBefore;
    case TDocSprm::PNoLineNumbers:
        return pfNoLineNumbers;
    case TDocSprm::PNoHyphenation:
        return pfNoHyphenation;
    case TDocSprm::PContextualSpacing:
        return pfContextualSpacing;
    default:
        return -1;
    }
}

int SignedField(TDocSprm effect)
{
    switch (effect) {
    case TDocSprm::PRightIndent:
        return pfRightIndent;
    case TDocSprm::PLeftIndent:
        return pfLeftIndent;
    case TDocSprm::PFirstIndent:
        return pfFirstIndent;
    case TDocSprm::PSpaceBefore:
        return pfSpaceBefore;
    case TDocSprm::PSpaceAfter:
        return pfSpaceAfter;
    default:
        return -1;
    }
}

// Border SPRMs: the side, and whether the operand is a 64-bit BRC.
int BorderSide(TDocSprm effect, bool &brc)
{
    // Relies on the enumerators from PBorderTopBrc to PBorderBetweenBrc standing together; one of
    // another kind placed among them would be decoded as a 64-bit border.
    brc = effect >= TDocSprm::PBorderTopBrc && effect <= TDocSprm::PBorderBetweenBrc;
    switch (effect) {
    case TDocSprm::PBorderTop:
    case TDocSprm::PBorderTopBrc:
        return bsTop;
    case TDocSprm::PBorderLeft:
    case TDocSprm::PBorderLeftBrc:
        return bsLeft;
    case TDocSprm::PBorderBottom:
    case TDocSprm::PBorderBottomBrc:
        return bsBottom;
    case TDocSprm::PBorderRight:
    case TDocSprm::PBorderRightBrc:
        return bsRight;
    case TDocSprm::PBorderBetween:
    case TDocSprm::PBorderBetweenBrc:
        return bsBetween;
    default:
        return -1;
    }
}

// Stores the border in the state, not in the record, and marks that borders were given. The
// operand's layout depends on the SPRM and on the file's version.
void SetBorder(DocReadState &state, int side, bool brc, std::string_view operand)
{
    TBorderLine &line = state.borders.Lines[side];
    // The operand begins with a count byte, which is skipped; the minimum keeps substr from
    // throwing on an empty operand.
    if (brc)
        line = DocBrc(operand.substr(std::min<size_t>(1, operand.size())));
    else
        line = state.word97 ? DocBrc80(operand) : DocWord6Brc(operand);
    state.bordersGiven = true;
}

// While a style is being read, the file's own style number is kept. For a paragraph it is
// translated into an index of the document's styles, and the change is flagged unless the SPRM
// comes from a piece's modifier.
void SetStyle(DocReadState &state, uint16_t number, TDocParProps &record, bool styleMode)
{
    if (styleMode) {
        record.attrs.Style = static_cast<int16_t>(number);
        return;
    }
    record.attrs.Style = static_cast<int16_t>(RtfFindStyleIndex(state.doc.Styles(), number));
    if (!state.modifierMode)
        state.styleChanged = true;
}

// Operand 1 switches automatic spacing on. Operand 0 clears the field only if it was automatic, so
// an explicit spacing of 240 survives it; other operands change nothing.
void SetAutoSpacing(TParAttrs &attrs, int field, uint8_t operand)
{
    if (operand == 1)
        SetParAttr(attrs, field, kAutoSpacing);
    else if (operand == 0 && GetParAttr(attrs, field) == kAutoSpacing)
        SetParAttr(attrs, field, 0);
}

// Operands 1 to 9 become levels 0 to 8 and all others level 0. Operand 12 also switches numbering
// off, and any other operand switches it back on, since the flag is written each time.
void SetWord6Level(DocReadState &state, uint8_t operand, TParAttrs &attrs)
{
    attrs.ListLevel = static_cast<int8_t>(operand >= 1 && operand <= kWord6Levels
                                              ? std::min<int32_t>(operand - 1, kLastListLevel)
                                              : 0);
    state.numberingOff = operand == kNumberingOffLevel;
}

void SetShading(DocReadState &state, std::string_view operand, TParAttrs &attrs)
{
    const platform::LittleEndianView v(operand);
    if (state.word97) {
        const TDocShading shading =
            DocReadShading(operand.substr(std::min<size_t>(1, operand.size())));
        // Only a clear pattern with automatic foreground amounts to one plain colour, the
        // background. Other shadings leave the attribute as it was.
        if (shading.foreground == kAutoColor && shading.pattern == kClearPattern)
            attrs.Shading = shading.background;
        return;
    }
    // The older form packs foreground, background and pattern into 5, 5 and 6 bits. 0x00E0 has
    // foreground 0, pattern 0 and background 7 and is taken; 0x0400 has pattern 1 and is ignored.
    const uint16_t shd = v.U16(0);
    const uint32_t background = shd >> 5 & kIcoMask;
    if ((shd & kIcoMask) == 0 && shd >> 10 == 0 && background <= kLastIco)
        attrs.Shading = DocIcoColor(background);
}

// The list of SPRMs at an offset of the data stream; one inside it is not followed.
void ApplyHugeList(DocReadState &state, uint32_t offset, TDocParProps &record, bool styleMode)
{
    // The list is applied through DocApplyParSprms, which can lead back here, so without this flag
    // a list that names itself would recurse without end.
    if (state.inHugeList)
        return;
    if (!state.data)
        throw DocFileDamaged("a huge property list without a data stream");
    // The list is preceded by its length, low byte first: 0x2C 0x01 means 300 bytes. Two bytes
    // also bound the allocation to 65535.
    uint8_t size[2] = {};
    DocStreamRead(*state.data, offset, size, sizeof size);
    std::string list(size_t{size[0]} | size_t{size[1]} << 8, '\0');
    DocStreamRead(*state.data, uint64_t{offset} + sizeof size, list.data(), list.size());
    state.inHugeList = true;
    DocApplyParSprms(state, list, 0, record, styleMode);
    state.inHugeList = false;
}

// Handles the SPRMs that need little more than their operand. True means the SPRM was recognised,
// even when its value was not taken, so that DocParSprm looks no further.
bool ApplyAttr(DocReadState &state, TDocSprm effect, const platform::LittleEndianView &v,
               TParAttrs &attrs)
{
    if (const int field = ToggleField(effect); field >= 0) {
        SetParAttr(attrs, field, DocMapToggleValue(v.U8(0)));
        return true;
    }
    if (const int field = SignedField(effect); field >= 0) {
        SetParAttr(attrs, field, v.S16(0));
        return true;
    }
    switch (effect) {
    case TDocSprm::PAlignment:
        // In a Word 97 file an alignment of 4 or more falls back to 0; older files keep the value
        // as read.
        attrs.Alignment =
            static_cast<int8_t>(!state.word97 || v.U8(0) < kWord97Alignments ? v.U8(0) : 0);
        return true;
    case TDocSprm::PWidowControl:
        attrs.WidowControl = static_cast<int8_t>(v.U8(0));
        return true;
    case TDocSprm::PInTable:
        // In a document that may not hold tables the SPRM has no effect but still counts as
        // handled.
        if (!state.doc.StateFlag(sfNoTables)) {
            attrs.InTable = static_cast<int8_t>(v.U8(0));
            state.doc.SetStateFlag(sfHoldsTables, true);
        }
        return true;
    case TDocSprm::PSpaceBeforeAuto:
        SetAutoSpacing(attrs, pfSpaceBefore, v.U8(0));
        return true;
    case TDocSprm::PSpaceAfterAuto:
        SetAutoSpacing(attrs, pfSpaceAfter, v.U8(0));
        return true;
    case TDocSprm::PListLevel:
        // A paragraph that has refused its style's list keeps its level untouched. Otherwise
        // levels above 8 become 0.
        if (!RefusesStyleList(attrs))
            attrs.ListLevel = static_cast<int8_t>(v.U8(0) <= kLastListLevel ? v.U8(0) : 0);
        return true;
    case TDocSprm::PNumberingLevel:
        SetWord6Level(state, v.U8(0), attrs);
        return true;
    case TDocSprm::POutlineLevel:
        attrs.OutlineLevel = static_cast<int8_t>(v.U8(0));
        return true;
    case TDocSprm::PLineSpacing:
        // The operand holds two words, the spacing and then the multiple flag at byte 2.
        attrs.LineSpacing = v.S16(0);
        attrs.LineMultiple = v.S16(2);
        return true;
    default:
        return false;
    }
}

} // namespace

// Puts a record into the state where nothing is given. The drop cap values get the unset mark
// because 0 is a value a SPRM can supply.
void DocClearParProps(TDocParProps &record)
{
    ClearParAttrs(record.attrs);
    record.row.Reset();
    record.dropCap = kWordUnset;
    record.dropCapDistance = kWordUnset;
}

// Character and paragraph attributes mark "the opposite of the style" with different values, so
// that one is translated and the rest pass unchanged.
int32_t DocMapToggleValue(int32_t value)
{
    return value == kOppositeCharToggle ? kOppositeParToggle : value;
}

void DocParSprm(DocReadState &state, TDocSprm effect, std::string_view operand,
                TDocParProps &record, bool styleMode)
{
    const platform::LittleEndianView v(operand);
    // Depends on the table SPRMs standing last in the enumeration, from TAlignment on; a paragraph
    // SPRM added after them would end up in the row properties.
    if (effect >= TDocSprm::TAlignment) {
        DocRowSprm(effect, operand, state.word97, record.row);
        return;
    }
    if (ApplyAttr(state, effect, v, record.attrs))
        return;
    bool brc = false;
    if (const int side = BorderSide(effect, brc); side >= 0) {
        SetBorder(state, side, brc, operand);
        return;
    }
    switch (effect) {
    case TDocSprm::PStyle:
        SetStyle(state, v.U16(0), record, styleMode);
        break;
    case TDocSprm::PRowEnd:
        // Marks the row properties as given even when the operand is 0.
        record.row.touched = true;
        record.row.rowEnd = v.U8(0);
        break;
    case TDocSprm::PDropCap:
        record.dropCap = v.U16(0);
        break;
    case TDocSprm::PDropCapDistance:
        record.dropCapDistance = v.S16(0);
        break;
    case TDocSprm::PListOverride:
        // Override 0 in a paragraph means it takes no list from its style. In a style it goes to
        // DocApplyListOverride, which finds no list for 0 and changes nothing.
        if (v.U16(0) == 0 && !styleMode)
            RefuseStyleList(record.attrs);
        else
            DocApplyListOverride(state, v.U16(0), record.attrs);
        break;
    case TDocSprm::PNumbering:
        DocApplyAnld(state, operand, record.attrs);
        break;
    case TDocSprm::PHugeList:
        ApplyHugeList(state, v.U32(0), record, styleMode);
        break;
    case TDocSprm::PTabsStored:
        DocStoredTabs(state, operand, record, styleMode);
        break;
    case TDocSprm::PTabsChange:
        DocChangedTabs(state, operand, record, styleMode);
        break;
    case TDocSprm::PShading:
        SetShading(state, operand, record.attrs);
        break;
    // SPRMs without a case here leave the record as it is.
    default:
        break;
    }
}
