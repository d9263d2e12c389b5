/*
 * Numbers a document's list paragraphs and keeps their hidden label paragraphs in step with the
 * numbers. UpdateListLabels runs one pass from the first paragraph to the last; for a list
 * paragraph the pass finds its level, turns the level's pattern into text, builds the label in a
 * scratch paragraph and copies it to the real label when the two differ. Numbers come from walking
 * back over the same list's paragraphs visited earlier in the pass, so document order is
 * essential. The paragraph's stored level and number are what later items read. FormatNumberByType
 * turns a value into text and also serves callers outside the pass.
 */
#include "editing/lists/ListLabels.h"

#include "document/ParLineLayout.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/shapes/TShape.h"
#include "document/tables/TTableRowFormat.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "foundation/Geometry.h"
#include "foundation/ScreenUnits.h"
#include "foundation/text/NumberFormatting.h"
#include "foundation/text/NumberWords.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The low ten bits of a language identifier are its primary language, so regional variants of one
// language share their ordinals and words.
constexpr int32_t kPrimaryLanguageMask = 0x3FF;
// A picture bullet stands as high as this share of its label's text.
constexpr int32_t kPictureBulletHeightPercent = 85;
constexpr int32_t kFullScale = 100;

// The attributes a bullet never takes from the paragraph it stands in front of.
constexpr TCharAttr kAttrsClearedForBullets[] = {caBold,         caItalic,    caStrike,
                                                 caDoubleStrike, caSmallCaps, caAllCaps,
                                                 caVerticalPos,  caSpacing,   caKerning};

WideString Widened(const AnsiString &utf8)
{
    return platform::Utf8ToWide(utf8);
}

// Changes only A to Z; other characters pass through as they are.
WideString Lowered(WideString text)
{
    for (char16_t &ch : text)
        if (ch >= u'A' && ch <= u'Z')
            ch = static_cast<char16_t>(ch - u'A' + u'a');
    return text;
}

// Ordinals and words show the size of the number.
int32_t Magnitude(int32_t value)
{
    // INT32_MIN has no positive counterpart in 32 bits, so it becomes INT32_MAX instead of
    // overflowing in abs.
    return value == INT32_MIN ? INT32_MAX : std::abs(value);
}

WideString TwoDigitDecimal(int32_t value)
{
    char digits[16];
    // The precision sets a minimum of two digits: 7 gives "07", 12 gives "12" and 123 gives "123".
    // Sixteen bytes hold the longest 32-bit value with its sign and terminator.
    std::snprintf(digits, sizeof digits, "%.2d", value);
    return Widened(digits);
}

// A level text stores a reference to a level as a character whose code is that level's index, so
// low codes are not literal text.
bool IsPlaceholder(char16_t ch)
{
    return ch <= kLastLevelPlaceholder;
}

// Paragraphs of each list numbered so far in this pass, by list handle.
using NumberedPars = std::vector<std::vector<TPar *>>;

class LabelPass
{
public:
    // Handles index the table directly, hence the extra entry; Visit accepts only handles above
    // zero, so entry 0 stays empty.
    explicit LabelPass(TDoc &doc)
        : doc_(doc), numbered_(size_t(doc.ListHandleCount()) + 1), built_(&doc)
    {
    }

    void Visit(int32_t i, TPar &par);

private:
    void ClearLabel(int32_t i, TPar &par);
    int32_t OwnNumber(const TAutoList &list, int32_t handle, int32_t level) const;
    int32_t OtherLevelNumber(const TAutoList &list, int32_t handle, int32_t level) const;
    WideString LabelText(int32_t i, TPar &par, const TAutoList &list, int32_t handle);
    TPar &LabelParOf(TPar &par);
    const TShape *PictureBulletOf(const TListLevel &level) const;
    int32_t PictureBulletScale(const TShape &picture, int32_t halfPoints) const;
    void BuildLabel(int32_t i, TPar &par, const TListLevel &level, const WideString &text,
                    TPar &out);
    void StoreLabel(int32_t i, TPar &par, const TListLevel &level, const WideString &text,
                    TPar &built);
    void ShiftAlignedLabel(TPar &label, const TListLevel &level);
    void NoteOwnerChanged(int32_t i, TPar &par);

    TDoc &doc_;
    NumberedPars numbered_;
    TPar built_; // the label being built, its buffer kept from one paragraph to the next
};

// A changed label can alter the space its owner's first line has, so the owner is noted as changed
// and loses its layout too.
void LabelPass::NoteOwnerChanged(int32_t i, TPar &par)
{
    NoteChangedPar(doc_, i);
    par.ResetLayout(false, 0);
}

void LabelPass::ClearLabel(int32_t i, TPar &par)
{
    // The label object stays attached with no text, ready for reuse by LabelParOf. A missing or
    // already empty label returns early, so plain paragraphs keep their layout from pass to pass.
    TPar *label = par.HasListLabel() ? par.LabelPar() : nullptr;
    if (!label || label->Length() == 0)
        return;
    label->MutableText().Clear();
    label->SetLength(0);
    NoteOwnerChanged(i, par);
}

// The number the paragraph's own level shows: one more than the last item of its level,
// unless a higher level came between and the level restarts; an item after deeper items
// only counts as its level's second.
int32_t LabelPass::OwnNumber(const TAutoList &list, int32_t handle, int32_t level) const
{
    // With start numbers of 1, items at levels 0, 1, 1, 0, 1 show 1, 1, 2, 2, 1: the last one
    // meets the level 0 item first and starts again. With loNoRestart it looks past that item,
    // finds the 2 and becomes 3.
    const TListLevel &own = list.Levels[level];
    int32_t number = own.StartNumber;
    bool sameSeen = false;
    bool deeperSeen = false;
    const std::vector<TPar *> &earlier = numbered_[size_t(handle)];
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
        const int32_t q = (*it)->EffectiveListLevel;
        // Both flags are updated before the loop can stop, so the item that ends the walk is
        // counted as well.
        sameSeen = sameSeen || q == level;
        deeperSeen = deeperSeen || q > level;
        if (q < level && !own.Option(loNoRestart))
            break;
        if (q == level) {
            number = (*it)->ListNumber + 1;
            break;
        }
    }
    // Deeper items without a parent at this level have already stood under its start number, so
    // this item takes the next one. A list that opens at level 1 and then has a level 0 item
    // numbers that item 2 when the level starts at 1.
    if (deeperSeen && !sameSeen)
        ++number;
    return number;
}

// Reads the number another level currently stands at, without advancing it. Under a level 0 item
// numbered 3, a level 1 label that refers to level 0 shows 3. When a higher level came since the
// last such item, or there was none, the start number is shown.
int32_t LabelPass::OtherLevelNumber(const TAutoList &list, int32_t handle, int32_t level) const
{
    const TListLevel &other = list.Levels[level];
    const std::vector<TPar *> &earlier = numbered_[size_t(handle)];
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
        const int32_t q = (*it)->EffectiveListLevel;
        if (q < level && !other.Option(loNoRestart))
            break;
        if (q == level)
            return (*it)->ListNumber;
    }
    return other.StartNumber;
}

// The level text with every placeholder replaced by its level's number.
WideString LabelPass::LabelText(int32_t i, TPar &par, const TAutoList &list, int32_t handle)
{
    const int32_t own = par.EffectiveListLevel;
    const TListLevel &level = list.Levels[own];
    // Set even when the pattern does not show its own level, as with plain bullets, because later
    // items of the list read ListNumber.
    par.ListNumber = level.StartNumber;
    const WideString &pattern = level.LevelText;
    if (pattern.find(static_cast<char16_t>(own)) != WideString::npos)
        par.ListNumber = OwnNumber(list, handle, own);
    const bool legal = level.Option(loLegal) != 0;
    WideString text;
    for (char16_t ch : pattern) {
        if (!IsPlaceholder(ch)) {
            text.push_back(ch);
            continue;
        }
        const int32_t h = ch;
        const TNumberFormat format = list.Levels[h].NumberFormat;
        // The legal option shows numbers as decimals: a parent numbered II appears as 2, so its
        // second child reads 2.2. Leading-zero numbers keep their format, and so do other levels
        // that are not numbered.
        const bool decimal =
            legal && format != nfDecimalLeadingZero && (h == own || IsNumberFormat(format));
        // Uses the number just set for the own level; this paragraph is not yet in numbered_, so a
        // search there would give an earlier item's number.
        const int32_t value = h == own ? par.ListNumber : OtherLevelNumber(list, handle, h);
        text += FormatNumberByType(doc_, i, value, decimal ? nfDecimal : format);
    }
    return text;
}

// Creates the label on first use and links the two paragraphs both ways. The label is always laid
// out left-aligned, since the level's alignment is applied afterwards by moving positions in
// ShiftAlignedLabel.
TPar &LabelPass::LabelParOf(TPar &par)
{
    if (!par.LabelPar()) {
        auto *label = new TPar(&doc_);
        label->SetFlags(kParIsListLabel);
        label->Attrs() = par.Attrs();
        label->Attrs().Alignment = laLeft;
        label->SetLabelPar(&par);
        par.SetLabelPar(label);
    }
    return *par.LabelPar();
}

// The level's picture, when it has one the document still holds.
const TShape *LabelPass::PictureBulletOf(const TListLevel &level) const
{
    return level.PictureBullet != kNoHandle ? doc_.Shape(level.PictureBullet) : nullptr;
}

// The percent of its natural size at which the picture is as high as the set share of a
// font of the label's size.
int32_t LabelPass::PictureBulletScale(const TShape &picture, int32_t halfPoints) const
{
    // The font height comes as a negative number, hence the sign. With a font of 16 pixels and a
    // picture of 80, the first step gives 20 percent and the share of 85 percent brings it to 17.
    const int32_t fontPixels = -doc_.FontHeightFromHalfPoints(halfPoints);
    // At least one pixel, so that a picture with no height cannot cause a division by zero.
    const int32_t picturePixels = std::max(1, TwipsToPixels(picture.Props.NaturalHeight));
    return MulDivPercent(platform::MulDiv(fontPixels, kFullScale, picturePixels),
                         kPictureBulletHeightPercent);
}

// Writes one code for each attribute that has to change between two formats. The order is fixed,
// so equal formats give equal bytes, which SameLabel depends on.
void AppendDifferingAttrs(TPar &out, const TCharAttrs &wanted, const TCharAttrs &from,
                          bool skipSize)
{
    for (int a = kCharAttrCount - 1; a >= 0; --a) {
        if (skipSize && a == caSize)
            continue;
        if (wanted[a] != from[a])
            out.AppendCode(static_cast<uint8_t>(a), static_cast<uint32_t>(wanted[a]));
    }
}

// Fills out, which must arrive empty, in this order: codes leading from the default format to the
// label's, the text or picture, codes leading on to the paragraph's format, then the tab or space.
// Without text no label codes are written, so the separator's codes start from the defaults
// instead.
void LabelPass::BuildLabel(int32_t i, TPar &par, const TListLevel &level, const WideString &text,
                           TPar &out)
{
    const uint8_t follow = level.Option(loFollow);
    // Neither text nor separator leaves out empty, and StoreLabel then empties the label as well.
    if (text.empty() && follow == lfNothing)
        return;
    TCharAttrs paragraph;
    GetParCharFormatAt(doc_, i, par.Length(), paragraph);
    // The paragraph's underline would otherwise run under the label and its tab; the level's own
    // label format can still bring one in below.
    paragraph[caUnderline] = 0;
    if (IsBulletFormat(level.NumberFormat))
        for (TCharAttr a : kAttrsClearedForBullets)
            paragraph[a] = 0;
    const TShape *picture = PictureBulletOf(level);
    if (picture && IsBulletFormat(level.NumberFormat)) {
        // The label's size is the level's own where set, else that of the paragraph's end.
        const int32_t size = level.LabelFormat[caSize];
        out.PictureScale =
            PictureBulletScale(*picture, size != kUnsetCharAttr ? size : paragraph[caSize]);
    }
    TCharAttrs label = paragraph;
    OverlayCharAttrs(label, level.LabelFormat);
    TCharAttrs defaults;
    SetDefaultCharAttrs(defaults);
    if (!text.empty()) {
        AppendDifferingAttrs(out, label, defaults, false);
        if (picture)
            out.AppendCode(icObject, static_cast<uint32_t>(level.PictureBullet));
        else
            out.AppendText(text);
    }
    if (follow == lfNothing)
        return;
    // The separator takes the paragraph's format but keeps the label's size.
    AppendDifferingAttrs(out, paragraph, text.empty() ? defaults : label, true);
    if (follow == lfTab)
        out.AppendCode(icSpecialChar, scTab);
    else
        out.AppendText(u" ");
}

// Indents and tabs are compared with the owner because the scratch label never receives them. A
// label counts as unchanged only if its text, codes, indents, tabs, alignment and picture scale
// all match.
bool SameLabel(const TPar &label, const TPar &built, const TPar &par, uint8_t alignment)
{
    const TMemory &a = label.Text();
    const TMemory &b = built.Text();
    return a.Size() == b.Size() &&
           (a.Size() == 0 || std::memcmp(a.Data(), b.Data(), size_t(a.Size())) == 0) &&
           label.Attrs().LeftIndent == par.Attrs().LeftIndent &&
           label.Attrs().FirstIndent == par.Attrs().FirstIndent &&
           label.Attrs().TabTable == par.Attrs().TabTable && label.LabelAlignment == alignment &&
           label.PictureScale == built.PictureScale;
}

// The line of a label laid out alone; nothing without a line layout (a document loaded
// for its model only).
TLine *LaidOutLabelLine(TPar &label)
{
    if (!ParLineLayoutSlot().Installed())
        return nullptr;
    label.ResetLayout(true, kLabelLayoutWidth);
    return label.Lines().empty() ? nullptr : label.Lines().front();
}

// A centred or right-aligned label is moved left of the indent by its width (half of it
// when centred); its tab still reaches to where a tab alone would end.
void LabelPass::ShiftAlignedLabel(TPar &label, const TListLevel &level)
{
    // Cleared first, so the early returns leave no shift from an earlier alignment.
    label.LabelShift = 0;
    const uint8_t alignment = level.Option(loAlignment);
    TLine *line = LaidOutLabelLine(label);
    if (!line || (alignment != laCentre && alignment != laRight) || line->Positions.empty())
        return;
    const bool tab = level.Option(loFollow) == lfTab;
    const int32_t n = line->Length;
    std::vector<int32_t> x = line->Positions;
    // When a tab follows, the last interval belongs to it and is left out. Positions 0, 10, 20, 60
    // with a tab have n = 3 and a label width of 20, so the shift is 20 when right-aligned and 10
    // when centred.
    int32_t shift = x[size_t(n - (tab ? 1 : 0))] - x[0];
    if (alignment == laCentre)
        shift /= 2;
    label.LabelShift = shift;
    if (!tab) {
        for (int32_t &position : line->Positions)
            position -= shift;
        return;
    }
    // The label is about to hold a lone tab for measuring, so its text, length and first indent
    // are kept to be put back.
    const std::unique_ptr<TMemory> text = label.Text().Clone();
    const int32_t length = label.Length();
    const int16_t firstIndent = label.Attrs().FirstIndent;
    label.MutableText().Clear();
    label.SetLength(0);
    label.AppendCode(icSpecialChar, scTab);
    // A shifted right-aligned label ends at the indent, where the lone tab starts anyway. A
    // centred one ends half its width further on, so the tab is measured from there.
    if (alignment == laCentre) {
        const MeasureScale scale = LineLayout().ScaleFor(doc_, false);
        label.Attrs().FirstIndent = static_cast<int16_t>(firstIndent + scale.ToTwips(shift));
    }
    TLine *alone = LaidOutLabelLine(label);
    // If the lone tab yields no usable positions, the width it had behind the unshifted label
    // serves instead.
    const int32_t tabWidth = alone && alone->Positions.size() > 1
                                 ? alone->Positions[1] - alone->Positions[0]
                                 : x[size_t(n)] - x[size_t(n - 1)];
    label.Attrs().FirstIndent = firstIndent;
    label.MutableText().Assign(*text);
    label.SetLength(length);
    // The label is laid out again with its real text, so the line is fetched anew before the
    // shifted positions are written into it.
    line = LaidOutLabelLine(label);
    for (int32_t j = 0; j < n; ++j)
        line->Positions[size_t(j)] = x[size_t(j)] - shift;
    // For the right-aligned example the positions become -20, -10 and 0, followed by the measured
    // tab width.
    line->Positions[size_t(n)] = line->Positions[size_t(n - 1)] + tabWidth;
}

void LabelPass::StoreLabel(int32_t i, TPar &par, const TListLevel &level, const WideString &text,
                           TPar &built)
{
    TPar &label = LabelParOf(par);
    const uint8_t alignment = level.Option(loAlignment);
    // Leaving here is what spares the owner a new layout when an edit did not affect its label.
    if (SameLabel(label, built, par, alignment))
        return;
    // Copied, not taken over, because the scratch label is used again for the next paragraph.
    label.MutableText().Assign(built.Text());
    label.SetLength(built.Length());
    label.LabelAlignment = alignment;
    label.PictureScale = built.PictureScale;
    label.ResetLayout(false, 0);
    label.NormalizeCodes();
    label.Attrs().LeftIndent = par.Attrs().LeftIndent;
    label.Attrs().FirstIndent = par.Attrs().FirstIndent;
    label.Attrs().TabTable = par.Attrs().TabTable;
    label.LabelShift = 0;
    // A label without text has nothing to align; a lone separator is simply laid out where it
    // stands.
    if (built.Length() == 0 || text.empty())
        LaidOutLabelLine(label);
    else
        ShiftAlignedLabel(label, level);
    NoteOwnerChanged(i, par);
}

void LabelPass::Visit(int32_t i, TPar &par)
{
    const ObjectHandle handle = par.Attrs().List;
    const TAutoList *list = handle > 0 ? doc_.List(handle) : nullptr;
    // These paragraphs leave before being added to numbered_, so they use up no number: the next
    // item goes on from the last one that did get a label.
    if (!list || par.Length() == 0 || IsParInMergedCell(doc_, i)) {
        ClearLabel(i, par);
        return;
    }
    // Stored before LabelText, which reads it, and kept on the paragraph because later items
    // compare their own level with it.
    par.EffectiveListLevel = static_cast<uint8_t>(list->UsedLevel(par.Attrs().ListLevel));
    const TListLevel &level = list->Levels[par.EffectiveListLevel];
    // Needed for a picture bullet too, since this call also sets the paragraph's ListNumber.
    WideString text = LabelText(i, par, *list, handle);
    if (PictureBulletOf(level))
        text.assign(1, kObjectChar); // the label shows the picture in place of its text
    // Text, length and scale must all be reset, or the previous paragraph's label would carry over
    // into this one.
    built_.MutableText().ClearKeepingCapacity();
    built_.SetLength(0);
    built_.PictureScale = kFullScale;
    BuildLabel(i, par, level, text, built_);
    StoreLabel(i, par, level, text, built_);
    // Added last, so that a paragraph never finds itself while looking back for its number.
    numbered_[size_t(handle)].push_back(&par);
}

} // namespace

WideString FormatNumberByType(TDoc &doc, int32_t par, int32_t value, TNumberFormat format)
{
    // Looked up only by the styles that spell out words or ordinal endings; the others skip the
    // search for the paragraph's format.
    auto language = [&] {
        TCharAttrs attrs;
        GetParCharFormatAt(doc, par, doc.ParagraphAt(par)->Length(), attrs);
        return attrs[caLanguage] & kPrimaryLanguageMask;
    };
    switch (format) {
    case nfDecimal:
        return Widened(std::to_string(value));
    case nfUpperRoman:
        return Widened(IntToRoman(value));
    case nfLowerRoman:
        return Lowered(Widened(IntToRoman(value)));
    case nfUpperLetter:
        return Widened(NumberToLetters(value));
    case nfLowerLetter:
        return Lowered(Widened(NumberToLetters(value)));
    case nfOrdinal:
        return Widened(OrdinalSuffixText(Magnitude(value), language()));
    case nfCardinalText:
        return Widened(NumberToWords(Magnitude(value), language()));
    case nfOrdinalText:
        return Widened(OrdinalToWords(Magnitude(value), language()));
    case nfDecimalLeadingZero:
        return TwoDigitDecimal(value);
    default:
        return {};
    }
}

void UpdateListLabels(TDoc &doc)
{
    // Without list handles there is nothing to number, but the stale flag is still cleared below.
    if (doc.ListHandleCount() > 0) {
        LabelPass pass(doc);
        for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
            pass.Visit(i, *doc.ParagraphAt(i));
    }
    // The selection is left alone while the document is marked as updating after an edit.
    if (!doc.StateFlag(sfUpdatingAfterEdit))
        SaveSelectionForUpdate(doc);
    doc.SetStateFlag(sfListLabelsStale, false);
}
