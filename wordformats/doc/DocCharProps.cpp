/*
 * Collects the character properties of a DOC file in a record and lays them over other attributes.
 * DocClearCharProps starts a record with everything unset, then DocCharSprm applies one property
 * at a time, as a toggle, a one-byte extra or a value with its own rule. Their order matters:
 * later values replace earlier ones, and toggles combine with what the record holds.
 * DocMergeCharAttrs resolves the special toggle operands, which the record keeps as they are.
 */
#include "wordformats/doc/DocCharProps.h"

#include "document/UnderlineStyle.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "files/ReaderToolkit.h"
#include "foundation/UnderlineStyles.h"
#include "platform/LengthUnits.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocBorderLines.h"
#include "wordformats/doc/DocStyleSheet.h"

namespace {

// The same attributes that ToggleAttr returns. One missing here would have its special operands
// merged as plain numbers.
constexpr int kToggles[] = {caBold,    caItalic, caStrike,  caDoubleStrike, caSmallCaps,
                            caAllCaps, caShadow, caOutline, caEmboss,       caEngrave};
constexpr uint32_t kHighlightIcoMask = 0x1F;
constexpr int32_t kMinSize = 2;
constexpr int32_t kMaxSize = 2000;
constexpr int32_t kMinKerning = 2;
constexpr int32_t kMaxScale = 600;
constexpr TBuiltInStyleId kHyperlinkStyle = 85;

int ToggleAttr(TDocSprm effect)
{
    switch (effect) {
    case TDocSprm::CBold:
        return caBold;
    case TDocSprm::CItalic:
        return caItalic;
    case TDocSprm::CStrike:
        return caStrike;
    case TDocSprm::COutline:
        return caOutline;
    case TDocSprm::CShadow:
        return caShadow;
    case TDocSprm::CSmallCaps:
        return caSmallCaps;
    case TDocSprm::CAllCaps:
        return caAllCaps;
    case TDocSprm::CEngrave:
        return caEngrave;
    case TDocSprm::CEmboss:
        return caEmboss;
    case TDocSprm::CDoubleStrike:
        return caDoubleStrike;
    default:
        // No attribute, so DocCharSprm tries the next kind of effect.
        return -1;
    }
}

int ExtraOf(TDocSprm effect)
{
    switch (effect) {
    case TDocSprm::CDeleted:
        return dxDeleted;
    case TDocSprm::CData:
        return dxData;
    case TDocSprm::COle2:
        return dxOle2;
    case TDocSprm::CSpecial:
        return dxSpecial;
    case TDocSprm::CObject:
        return dxObject;
    case TDocSprm::CFontHint:
        return dxFontHint;
    default:
        return -1;
    }
}

// Font number n of the file, or the default font with character set 0.
void SetFont(const DocReadState &state, uint32_t n, TDocCharProps &record)
{
    // The number comes from the file, so it is checked before it indexes the font table.
    if (n < state.fonts.size()) {
        record.attrs[caFont] = state.fonts[n].font;
        record.extras[dxCharSet] = state.fonts[n].charSet;
    } else {
        record.attrs[caFont] = DefaultFontHandle();
        record.extras[dxCharSet] = 0;
    }
}

// Unset attributes leave the record as it is; toggles go through DocSetCharToggle so that two
// opposites cancel here too.
void StoreWithToggleRule(TDocCharProps &record, const TCharAttrs &attrs)
{
    for (int n = 0; n < kCharAttrCount; ++n) {
        if (attrs[n] == kUnsetCharAttr)
            continue;
        if (DocIsCharToggle(n))
            DocSetCharToggle(record.attrs[n], attrs[n]);
        else
            record.attrs[n] = attrs[n];
    }
}

void ApplyCharStyle(DocReadState &state, uint16_t number, TDocCharProps &record)
{
    const TStyle *style = DocFindFileStyle(state.context.FileStyles, number);
    // Inside a table of contents the hyperlink style is dropped whole: neither its attributes nor
    // its number reach the record.
    if (style && style->BuiltInId == kHyperlinkStyle && state.inTocField)
        return;
    if (style) {
        TCharAttrs attrs = style->CharAttrs;
        const TStyleList &styles = state.doc.Styles();
        if (state.knownParStyle >= 0 && state.knownParStyle < styles.Count()) {
            // The paragraph style is resolved first and the character style laid over it, so the
            // latter wins where both set an attribute. With no known paragraph style, only the
            // character style's own attributes are stored.
            ResolveStyleFormat(styles[state.knownParStyle], &attrs, nullptr, rsStartUnset);
            OverlayCharAttrs(attrs, style->CharAttrs);
        }
        StoreWithToggleRule(record, attrs);
    }
    // Kept even when the file has no style of this number.
    record.attrs[caCharStyle] = number;
}

void ApplySymbol(DocReadState &state, const platform::LittleEndianView &v, TDocCharProps &record)
{
    uint32_t font = 0;
    // Both forms end up packed alike, font number in the low 16 bits and character above: font 3
    // with character 0xB7 gives 0x00B70003. The older operand has one byte ahead of the font and a
    // one-byte character.
    if (state.word97) {
        record.extras[dxSymbol] = v.S32(0);
        font = v.U16(0);
    } else {
        font = v.U16(1);
        record.extras[dxSymbol] = static_cast<int32_t>(font | uint32_t{v.U8(3)} << 16);
    }
    record.extras[dxSpecial] = 1;
    // A font number outside the table keeps the current font here, where SetFont alone would
    // switch to the default.
    if (font < state.fonts.size())
        SetFont(state, font, record);
}

void ApplyValue(DocReadState &state, TDocSprm effect, const platform::LittleEndianView &v,
                TDocCharProps &record)
{
    TCharAttrs &a = record.attrs;
    switch (effect) {
    case TDocSprm::CHighlightIco:
        a[caHighlight] = DocIcoColor(v.U8(0) & kHighlightIcoMask);
        // Remembered so that shading read later does not replace a real highlight; an automatic
        // colour does not count.
        record.highlightMarked = a[caHighlight] != kAutoColor;
        break;
    case TDocSprm::CUnderline:
        // An unknown underline code still underlines, with a single line.
        a[caUnderline] =
            UnderlineStyleIndex(v.U8(0)) >= 0 ? v.U8(0) : UnderlineNumber(TUnderlineStyle::Single);
        break;
    case TDocSprm::CColorIco:
        a[caColor] = DocIcoColor(v.U8(0));
        break;
    case TDocSprm::CVerticalPos:
        a[caVerticalPos] = v.U8(0);
        break;
    case TDocSprm::CRaise: // Word 6 keeps it in one byte
        // The cast restores the sign: byte 0xFA is -6 half-points, so -3 points. Odd values round
        // towards zero, 5 giving 2.
        a[caRaise] = (state.word97 ? v.S16(0) : static_cast<int8_t>(v.U8(0))) / kHalfPointsPerPoint;
        break;
    case TDocSprm::CKerning:
        // Zero is accepted although it lies below the minimum; other values out of range leave the
        // earlier setting.
        if (v.U16(0) == 0 || (v.U16(0) >= kMinKerning && v.U16(0) <= kMaxSize))
            a[caKerning] = v.U16(0);
        break;
    case TDocSprm::CScale:
        if (v.U16(0) >= 1 && v.U16(0) <= kMaxScale)
            a[caScale] = v.U16(0);
        break;
    case TDocSprm::CLanguage:
        a[caLanguage] = NormalizeLanguageId(v.U16(0));
        break;
    case TDocSprm::CSize:
        // A size out of range, such as 1 or 3000, is ignored and the earlier one stays.
        if (v.U16(0) >= kMinSize && v.U16(0) <= kMaxSize)
            a[caSize] = v.U16(0);
        break;
    case TDocSprm::CSpacing:
        a[caSpacing] = v.S16(0);
        break;
    case TDocSprm::CColor:
        a[caColor] = v.S32(0);
        break;
    case TDocSprm::CUnderlineColor:
        a[caUnderlineColor] = v.S32(0);
        break;
    case TDocSprm::CFont:
        SetFont(state, v.U16(0), record);
        break;
    case TDocSprm::CEastAsianFont:
        record.extras[dxEastAsianFont] =
            v.U16(0) < state.fonts.size() ? state.fonts[v.U16(0)].font : DefaultFontHandle();
        break;
    case TDocSprm::CCharStyle:
        ApplyCharStyle(state, v.U16(0), record);
        break;
    case TDocSprm::CObjectLocation:
        record.extras[dxObjectLocation] = v.S32(0);
        break;
    case TDocSprm::CPictureBulletFlag:
        record.pictureBulletFlag = v.U16(0) & 1;
        break;
    case TDocSprm::CPictureBulletIndex:
        record.pictureBulletIndex = v.S32(0);
        break;
    case TDocSprm::CPictureLocation:
        // Before Word 97 the location follows a leading byte.
        record.extras[dxPictureLocation] = v.S32(state.word97 ? 0 : 1);
        record.extras[dxSpecial] = 1;
        break;
    case TDocSprm::CSymbol:
        ApplySymbol(state, v, record);
        break;
    case TDocSprm::CHighlightShd: {
        // The record starts after the operand's first byte. The size test keeps an empty operand
        // from wrapping the length below zero.
        const TDocShading shading = DocReadShading(v.Sub(1, v.Size() > 0 ? v.Size() - 1 : 0));
        // Only plain shading, a clear pattern with automatic foreground, can be shown as a
        // highlight, and its background is then the colour.
        if (shading.foreground == kAutoColor && shading.pattern == kClearPattern &&
            !record.highlightMarked)
            a[caHighlight] = shading.background;
        break;
    }
    default:
        break;
    }
}

} // namespace

void DocClearCharProps(TDocCharProps &record)
{
    ClearCharAttrs(record.attrs);
    record.extras.fill(kWordUnset);
    record.pictureBulletFlag = kWordUnset;
    record.pictureBulletIndex = kWordUnset;
    record.highlightMarked = false;
}

bool DocIsCharToggle(int attr)
{
    for (int toggle : kToggles)
        if (toggle == attr)
            return true;
    return false;
}

void DocSetCharToggle(int32_t &value, int32_t operand)
{
    // Opposite after opposite cancels to unset. In other cases the new operand replaces the old:
    // opposite after 1 is stored as opposite, to be resolved in the merge.
    value = operand == kOppositeToggle && value == kOppositeToggle ? kUnsetCharAttr : operand;
}

void DocCharSprm(DocReadState &state, TDocSprm effect, std::string_view operand,
                 TDocCharProps &record)
{
    const platform::LittleEndianView v(operand);
    // Attribute and extra numbers may be 0, so only a negative result means no match.
    if (const int toggle = ToggleAttr(effect); toggle >= 0)
        DocSetCharToggle(record.attrs[toggle], v.U8(0));
    else if (const int extra = ExtraOf(effect); extra >= 0)
        record.extras[static_cast<size_t>(extra)] = v.U8(0);
    else
        ApplyValue(state, effect, v, record);
}

// The destination should already hold plain toggle values, since an opposite operand is worked out
// from them.
void DocMergeCharAttrs(TCharAttrs &dest, const TCharAttrs &source, const TCharAttrs &style)
{
    for (int n = 0; n < kCharAttrCount; ++n) {
        const int32_t value = source[n];
        if (value == kUnsetCharAttr)
            continue;
        if (DocIsCharToggle(n) && value == kAsStyleToggle)
            dest[n] = style[n];
        else if (DocIsCharToggle(n) && value == kOppositeToggle)
            dest[n] = (dest[n] & 0x7F) ^ 1;
        else
            dest[n] = value;
    }
}
