/*
 * Works out the formatting in force at a point of the text and writes it into paragraphs as inline
 * codes. SetParRun and SetCharRun decode the properties of the current runs; Reset then layers
 * them over the defaults and the style, with a piece's modifier last. EmitInto writes only what
 * differs from the attributes last written, which emitted_ remembers. Paragraph properties have to
 * be reset before character ones, because the character layers start from the current paragraph's
 * style.
 */
#include "wordformats/doc/DocFormatting.h"

#include "document/TInlineCode.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "files/rtf/RtfTextDecoder.h"
#include "wordformats/doc/DocPropertyLists.h"
#include "wordformats/doc/WordFormatDefaults.h"

namespace {

constexpr int32_t kSymbolCharSet = 2;
constexpr int32_t kAnsiCharSet = 0;
constexpr int32_t kEastAsianCharSets[] = {128, 134, 136};
constexpr int kLastStyleCodeAttr = caKerning; // the language stays

bool IsEastAsianCharSet(int32_t charSet)
{
    for (int32_t set : kEastAsianCharSets)
        if (set == charSet)
            return true;
    return false;
}

void OverlayExtras(TWordCharExtras &dest, const TWordCharExtras &source)
{
    for (size_t i = 0; i < dest.size(); ++i)
        if (source[i] != kWordUnset)
            dest[i] = source[i];
}

} // namespace

DocFormatting::DocFormatting(DocReadState &state)
    : state_(state), codePage_(CodePageOfRtfCharset(kAnsiCharSet))
{
    DocClearParProps(parRun_);
    DocClearCharProps(charRun_);
    DocClearParProps(cur_);
    DocClearParProps(scratchPar_);
    SetDefaultCharAttrs(defaults_);
    defaults_[caSize] = kWordDefaultHalfPoints;
    defaults_[caLanguage] = state.language;
    chars_ = defaults_;
    // Starts from the loader's defaults, not defaults_, so that the first emit writes out where
    // the two differ.
    emitted_ = state.context.DefaultCharAttrs;
    extras_ = WordDefaultCharExtras();
    styleChars_.resize(static_cast<size_t>(state.doc.Styles().Count()));
}

void DocFormatting::SetParRun(std::string_view papx)
{
    // Cleared before each papx, so that a style change noted for an earlier one does not carry
    // over.
    state_.styleChanged = false;
    DocApplyPapx(state_, papx, parRun_, false);
}

void DocFormatting::SetCharRun(std::string_view chpx)
{
    DocApplyChpx(state_, chpx, charRun_);
}

void DocFormatting::Reset(bool par, bool chars, std::string_view modifier)
{
    if (par) {
        cur_.attrs = DefaultParAttrs();
        OverlayParFields(cur_.attrs, parRun_.attrs);
        // The row is copied also when only cur_ was touched, which clears what an earlier
        // paragraph left there; when neither was, the copy is spared.
        if (parRun_.row.touched || cur_.row.touched)
            cur_.row = parRun_.row;
        cur_.dropCap = parRun_.dropCap;
        cur_.dropCapDistance = parRun_.dropCapDistance;
        if (!modifier.empty()) {
            // The modifier's character properties are thrown away here; ResetChars applies the
            // modifier again for them.
            TDocCharProps ignored;
            DocClearCharProps(ignored);
            DocApplyModifier(state_, modifier, cur_, ignored);
        }
    }
    if (chars)
        ResetChars(modifier);
}

void DocFormatting::ResetPictureScale(std::string_view modifier)
{
    pictureScale_ = DocModifierPictureScale(state_, modifier);
}

const TCharAttrs &DocFormatting::StyleChars(int32_t style)
{
    const TStyleList &styles = state_.doc.Styles();
    // An unknown style number falls back to style 0.
    if (style < 0 || style >= styles.Count())
        style = 0;
    if (static_cast<size_t>(style) >= styleChars_.size())
        styleChars_.resize(static_cast<size_t>(style) + 1);
    // Each style is resolved on first use and then served from here. The returned reference points
    // into the vector, so a later call that enlarges it makes the reference invalid.
    std::optional<TCharAttrs> &cached = styleChars_[static_cast<size_t>(style)];
    if (!cached) {
        cached.emplace();
        ResolveStyleFormat(styles[style], &*cached, nullptr, rsStartUnset);
    }
    return *cached;
}

void DocFormatting::ResetChars(std::string_view modifier)
{
    chars_ = defaults_;
    OverlayCharAttrs(chars_, StyleChars(cur_.attrs.Style));
    // Both merges below get this same copy, so the modifier is merged against the style and not
    // against the run's result.
    const TCharAttrs styled = chars_;
    DocMergeCharAttrs(chars_, charRun_.attrs, styled);
    extras_ = WordDefaultCharExtras();
    OverlayExtras(extras_, charRun_.extras);
    if (!modifier.empty()) {
        TDocCharProps fresh;
        DocClearCharProps(fresh);
        // The scratch paragraph takes up the modifier's paragraph properties, leaving cur_ as it
        // is.
        scratchPar_.attrs = cur_.attrs;
        state_.knownParStyle = cur_.attrs.Style;
        DocApplyModifier(state_, modifier, scratchPar_, fresh);
        state_.knownParStyle = -1;
        DocMergeCharAttrs(chars_, fresh.attrs, styled);
        OverlayExtras(extras_, fresh.extras);
    }
    // The hint can change the font, so it has to come before the character set is looked up.
    ApplyFontHint();
    const int32_t charSet = CharSetOfFont(chars_[caFont]);
    // A symbol font has no code page of its own here and uses the ANSI one.
    codePage_ = CodePageOfRtfCharset(charSet == kSymbolCharSet ? kAnsiCharSet : charSet);
}

// The character set the run's font number gave, else that of the first font of the
// table with this registry entry.
int32_t DocFormatting::CharSetOfFont(int32_t font) const
{
    // The run's character set holds only while its font is still in force; a modifier or the font
    // hint may have replaced it.
    if (charRun_.extras[dxCharSet] != kWordUnset && font == charRun_.attrs[caFont])
        return charRun_.extras[dxCharSet];
    for (const TDocFont &entry : state_.fonts)
        if (entry.font == font)
            return entry.charSet;
    return kAnsiCharSet;
}

void DocFormatting::ApplyFontHint()
{
    if (extras_[dxFontHint] != kEastAsianHint)
        return;
    const int32_t eastAsian = extras_[dxEastAsianFont];
    // The run's own East Asian font wins. Without one, a current font that is already East Asian
    // stays, else the first such font of the table is taken, if there is one.
    if (eastAsian != -1 && eastAsian != kWordUnset) {
        chars_[caFont] = eastAsian;
        return;
    }
    if (IsEastAsianCharSet(CharSetOfFont(chars_[caFont])))
        return;
    for (const TDocFont &entry : state_.fonts)
        if (IsEastAsianCharSet(entry.charSet)) {
            chars_[caFont] = entry.font;
            return;
        }
}

bool DocFormatting::Deleted() const
{
    return extras_[dxDeleted] != kWordUnset && extras_[dxDeleted] != 0;
}

void DocFormatting::StoreParAttrs(TPar &par) const
{
    // Once the paragraph has text, its page break setting is kept instead of the one in cur_.
    const int8_t pageBreak = par.Attrs().PageBreakBefore;
    const bool hasText = par.Length() > 0;
    par.Attrs() = cur_.attrs;
    if (hasText)
        par.Attrs().PageBreakBefore = pageBreak;
}

void DocFormatting::EmitChanges(TPar &par)
{
    for (int n = 0; n < kCharAttrCount; ++n)
        if (chars_[n] != emitted_[n] && chars_[n] != kUnsetCharAttr)
            par.AppendCode(static_cast<uint8_t>(n), static_cast<uint32_t>(chars_[n]));
    // An unset value is remembered though it wrote no code, so the next set value differs from it
    // and is written.
    emitted_ = chars_;
}

void DocFormatting::EmitInto(TPar &par)
{
    // An empty paragraph starts from the loader's defaults, so attributes written in the paragraph
    // before are written again where they differ from these.
    if (par.Text().Size() == 0)
        emitted_ = state_.context.DefaultCharAttrs;
    EmitChanges(par);
}

void DocFormatting::RewriteStyleCodes(TPar &par)
{
    TCharAttrs style = defaults_;
    OverlayCharAttrs(style, StyleChars(cur_.attrs.Style));
    TMemory rewritten;
    // The style's full set goes in front, and emitted_ follows it, so the next emit writes only
    // what departs from the style.
    for (int n = 0; n <= kLastStyleCodeAttr; ++n) {
        AppendInlineCode(rewritten, static_cast<uint8_t>(n), static_cast<uint32_t>(style[n]));
        emitted_[n] = style[n];
    }
    // One pass: the text and every code but the old attribute codes.
    TMemory &text = par.MutableText();
    ParTextItem item;
    // The items are positions in the old text, which is why it is cleared only after the loop.
    for (int32_t pos = 0; NextTextItem(text, pos, item);)
        if (!item.IsCode || item.Code > kLastStyleCodeAttr)
            rewritten.Append(text.Data() + item.Pos, item.Bytes);
    text.Clear();
    text.AppendMemory(rewritten);
}
