/*
 * Runs property lists through one loop, ForEachEffect, which maps each SPRM code to an effect and
 * hands over its operand; the callers send it to the character or the paragraph record by the
 * effect's range. A PAPX starts from the style's resolved format and lays its own SPRMs over it,
 * while a modifier changes the records as they stand. Borders gather in the shared state, so
 * DocApplyPapx resets them before the list and interns them after it.
 */
#include "wordformats/doc/DocPropertyLists.h"

#include "document/BorderLineType.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocSprmSize.h"
#include "wordformats/doc/DocStyleSheet.h"
#include "wordformats/doc/DocTabSprms.h"

namespace {

constexpr size_t kPapxStyleSize = 2;
// The picture scale's operand: a count byte, then the horizontal and vertical scale.
constexpr size_t kPictureScaleXAt = 1;
constexpr size_t kPictureScaleYAt = 3;

// Depends on the order of TDocSprm: a character effect declared outside this range would be sent
// to the paragraph side.
bool IsCharEffect(TDocSprm effect)
{
    return effect >= TDocSprm::CDeleted && effect <= TDocSprm::CPictureScale;
}

// Codes take two bytes in Word 97 and one before it; the operand is the rest of the SPRM. It is a
// view into list, so it must not outlive it. Codes without an effect are skipped.
template <typename Apply>
void ForEachEffect(const DocReadState &state, std::string_view list, size_t start, Apply apply)
{
    const platform::LittleEndianView v(list);
    const size_t codeSize = state.word97 ? 2 : 1;
    DocForEachSprm(list, start, state.word97, [&](size_t at, size_t size) {
        const uint16_t code = state.word97 ? v.U16(at) : v.U8(at);
        const TDocSprm effect = DocSprmEffect(code, state.word97);
        if (effect != TDocSprm::None)
            apply(effect, list.substr(at + codeSize, size - codeSize));
    });
}

// The left line alone decides: if its type is Blank the whole set becomes 0. When the list gave no
// borders, the style's set stays.
void ApplyBorders(DocReadState &state, TDocParProps &record)
{
    if (!state.bordersGiven)
        return;
    record.attrs.BorderSet = static_cast<int16_t>(
        TBorderLineType(state.borders.Lines[bsLeft].Type) != TBorderLineType::Blank
            ? InternBorderSet(state.borders)
            : 0);
}

// The style's resolved paragraph format, resolved once per style.
const TParAttrs &StyleParAttrs(DocReadState &state, int32_t index)
{
    // Growing the container may move its entries, so the returned reference should be copied
    // before the next call, as DocApplyPapx does.
    if (static_cast<size_t>(index) >= state.styleParAttrs.size())
        state.styleParAttrs.resize(static_cast<size_t>(index) + 1);
    std::optional<TParAttrs> &cached = state.styleParAttrs[static_cast<size_t>(index)];
    if (!cached) {
        cached.emplace();
        ResolveStyleFormat(state.doc.Styles()[index], nullptr, &*cached, 0);
    }
    return *cached;
}

} // namespace

void DocApplyChpx(DocReadState &state, std::string_view list, TDocCharProps &record)
{
    DocClearCharProps(record);
    ForEachEffect(state, list, 0, [&](TDocSprm effect, std::string_view operand) {
        if (IsCharEffect(effect))
            DocCharSprm(state, effect, operand, record);
    });
}

void DocApplyParSprms(DocReadState &state, std::string_view list, size_t start,
                      TDocParProps &record, bool styleMode)
{
    ForEachEffect(state, list, start, [&](TDocSprm effect, std::string_view operand) {
        if (!IsCharEffect(effect))
            DocParSprm(state, effect, operand, record, styleMode);
    });
}

void DocApplyPapx(DocReadState &state, std::string_view papx, TDocParProps &record, bool styleMode,
                  bool hasBase)
{
    DocClearParProps(record);
    if (styleMode) {
        if (hasBase)
            record.attrs.TabTable = static_cast<int16_t>(state.styleBaseTabs);
        else
            record.attrs.WidowControl = 1;
    } else {
        const platform::LittleEndianView v(papx);
        const uint16_t number = state.word97 ? v.U16(0) : v.U8(0);
        const TStyleList &styles = state.doc.Styles();
        const int32_t index = RtfFindStyleIndex(styles, number);
        // A number that matches no style brings no formatting, but its index is still recorded
        // below.
        if (index < styles.Count())
            record.attrs = StyleParAttrs(state, index);
        // Set after the copy above, which overwrites the whole of attrs.
        record.attrs.Style = static_cast<int16_t>(index);
    }
    // Borders left from the paragraph before would otherwise be taken for this one's.
    ResetBorderSet(state.borders);
    state.bordersGiven = false;
    DocApplyParSprms(state, papx, kPapxStyleSize, record, styleMode);
    // A first-line indent without a left indent needs a definite left value, so unset becomes 0; a
    // style keeps it unset.
    if (!styleMode && record.attrs.FirstIndent != kUnsetParWord &&
        record.attrs.LeftIndent == kUnsetParWord)
        record.attrs.LeftIndent = 0;
    ApplyBorders(state, record);
}

void DocApplyModifier(DocReadState &state, std::string_view list, TDocParProps &par,
                      TDocCharProps &chars)
{
    state.modifierMode = true;
    // The paragraph's current tabs are loaded first, so that the modifier starts from them and not
    // from those of an earlier paragraph.
    DocLoadTabs(state, par.attrs.TabTable);
    ForEachEffect(state, list, 0, [&](TDocSprm effect, std::string_view operand) {
        if (IsCharEffect(effect))
            DocCharSprm(state, effect, operand, chars);
        else
            DocParSprm(state, effect, operand, par, false);
    });
    state.modifierMode = false;
}

TDocPictureScale DocModifierPictureScale(const DocReadState &state, std::string_view modifier)
{
    TDocPictureScale scale;
    // If the effect occurs twice, the last one wins. The operand 04 F4 01 E8 03 gives x 500 and y
    // 1000: half width, full height.
    ForEachEffect(state, modifier, 0, [&](TDocSprm effect, std::string_view operand) {
        if (effect != TDocSprm::CPictureScale)
            return;
        const platform::LittleEndianView v(operand);
        scale = {v.U16(kPictureScaleXAt), v.U16(kPictureScaleYAt)};
    });
    return scale;
}
