/*
 * Holds one set of character attributes and applies the rules that tie them together as boxes,
 * kinds and edit fields change. An attribute may be unset, which shows as a grey box or an empty
 * field. SetCheck finds the attribute through kChecks and passes the value to a helper that also
 * adjusts conflicting effects; Shown and SetEdited convert between stored units and those of the
 * edit fields. Result hands out the attributes without the language.
 */
#include "dialogs/format/FontFormatModel.h"

#include "foundation/colors/BasicColors.h"

#include <cstdlib>
#include <utility>

namespace {

// Size and kerning are stored in half points and edited in tenths: 24 is shown as 120, that is
// 12.0. Spacing is edited in hundredths, so a stored 20 is shown as 100, or 1.00 pt.
constexpr int32_t kEditUnitsPerStored = 5;
constexpr char16_t kPointTail[] = u" pt";
constexpr int32_t kMinScale = 1;
constexpr int32_t kMaxScale = 600;
constexpr int32_t kMaxSpacingShown = 100000; // 1000.00 pt
constexpr int32_t kMaxRaise = 1000;
constexpr int32_t kMinSizeShown = 10;    // 1.0 pt
constexpr int32_t kMaxSizeShown = 10000; // 1000.0 pt
constexpr int32_t kSuperscript = 1;
constexpr int32_t kSubscript = 2;

struct CheckBinding
{
    TCharAttr Attr;
    int32_t OnValue;
};

// Indexed by the value of TFontCheck, so the rows must keep the order of that enum. Superscript
// and subscript share one attribute and differ only in OnValue, which makes them exclude each
// other without further code.
constexpr CheckBinding kChecks[kFontCheckCount] = {
    {caBold, 1},
    {caItalic, 1},
    {caStrike, 1},
    {caDoubleStrike, 1},
    {caVerticalPos, kSuperscript},
    {caVerticalPos, kSubscript},
    {caSmallCaps, 1},
    {caAllCaps, 1},
    {caShadow, 1},
    {caOutline, 1},
    {caEmboss, 1},
    {caEngrave, 1},
};

const CheckBinding &BindingOf(TFontCheck box)
{
    return kChecks[static_cast<int>(box)];
}

bool IsSet(int32_t value)
{
    return value != kUnsetCharAttr;
}

bool ScaledInEdit(TCharAttr attr)
{
    return attr == caSize || attr == caSpacing || attr == caKerning;
}

TValEditRules Rules(int32_t min, int32_t max, int32_t digits, const char16_t *tail)
{
    TValEditRules rules;
    rules.Min = min;
    rules.Max = max;
    rules.SepDigits = digits;
    rules.TailString = tail;
    return rules;
}

} // namespace

// Limits are in the units of the edit field, not the stored ones: with two digits after the
// separator, 100000 means 1000.00.
TValEditRules FontEditRules(TCharAttr attr)
{
    switch (attr) {
    case caScale:
        return Rules(kMinScale, kMaxScale, 0, u"%");
    case caSpacing:
        return Rules(-kMaxSpacingShown, kMaxSpacingShown, 2, kPointTail);
    case caRaise:
        return Rules(-kMaxRaise, kMaxRaise, 0, kPointTail);
    default: // size and kerning
        return Rules(kMinSizeShown, kMaxSizeShown, 1, u"");
    }
}

TFontFormatModel::TFontFormatModel(const TCharAttrs &attrs, int32_t flags, WideString fontName)
    : attrs_(attrs), flags_(flags), fontName_(std::move(fontName))
{
}

TCharAttrs TFontFormatModel::Result() const
{
    // Only the copy loses its language; attrs_ keeps the value it was given.
    TCharAttrs result = attrs_;
    result[caLanguage] = kUnsetCharAttr;
    return result;
}

TCheckState TFontFormatModel::CheckState(TFontCheck box) const
{
    const CheckBinding &binding = BindingOf(box);
    const int32_t value = attrs_[binding.Attr];
    if (!IsSet(value))
        return TCheckState::Grey;
    // A value belonging to the other box of a shared attribute counts as unchecked: with
    // superscript set, the subscript box is clear. An unset value turns both grey.
    return value == binding.OnValue ? TCheckState::Checked : TCheckState::Unchecked;
}

void TFontFormatModel::SetCheck(TFontCheck box, TCheckState state)
{
    // Outside unset mode a grey state must not write an unset value, so it is taken as unchecked.
    if (state == TCheckState::Grey && !UnsetMode())
        state = TCheckState::Unchecked;
    const CheckBinding &binding = BindingOf(box);
    const int32_t value = state == TCheckState::Checked     ? binding.OnValue
                          : state == TCheckState::Unchecked ? 0
                                                            : kUnsetCharAttr;
    switch (box) {
    case TFontCheck::Strikeout:
    case TFontCheck::DoubleStrikeout:
        SetEffect(binding.Attr, value);
        ExcludeStrike(box == TFontCheck::Strikeout ? caDoubleStrike : caStrike, value);
        return;
    case TFontCheck::SmallCaps:
    case TFontCheck::AllCaps:
        SetEffect(binding.Attr, value);
        ExcludeCaps(box == TFontCheck::SmallCaps ? caAllCaps : caSmallCaps, value);
        return;
    case TFontCheck::Shadow:
    case TFontCheck::Outline:
        SetRelief(binding.Attr, value);
        return;
    case TFontCheck::Emboss:
    case TFontCheck::Engrave:
        SetEmbossing(binding.Attr, value);
        return;
    default:
        SetEffect(binding.Attr, value);
        return;
    }
}

void TFontFormatModel::SetEffect(TCharAttr attr, int32_t value)
{
    attrs_[attr] = value;
}

void TFontFormatModel::ExcludeStrike(TCharAttr other, int32_t value)
{
    // The other strike is cleared only when both would be on; an unset one stays unset.
    if (value == 1 && attrs_[other] == 1)
        attrs_[other] = 0;
}

void TFontFormatModel::ExcludeCaps(TCharAttr other, int32_t value)
{
    // Stricter than the strikes: switching one on sets the other to 0 even if it was unset, and
    // making one unset makes both unset. Switching one off leaves the other alone.
    if (value == 1)
        attrs_[other] = 0;
    else if (!IsSet(value) && UnsetMode())
        attrs_[other] = kUnsetCharAttr;
}

// Shadow and outline cannot be seen on white text, nor together with a relief.
void TFontFormatModel::SetRelief(TCharAttr attr, int32_t value)
{
    attrs_[attr] = value;
    // An unset value leaves the other effects and the colour alone; a set one, 0 included, clears
    // both reliefs.
    if (!IsSet(value))
        return;
    attrs_[caEmboss] = 0;
    attrs_[caEngrave] = 0;
    if (value == 1 && attrs_[caColor] == kWhite)
        attrs_[caColor] = kAutoColor;
}

// A relief is drawn in white on its shadow: automatic text turns white with it and back.
void TFontFormatModel::SetEmbossing(TCharAttr attr, int32_t value)
{
    attrs_[attr] = value;
    if (!IsSet(value))
        return;
    attrs_[caShadow] = 0;
    attrs_[caOutline] = 0;
    // The opposite relief goes off as well. Changing from emboss to engrave finds the text already
    // white, so the colour stays; only a value of 0 brings automatic back.
    attrs_[attr == caEmboss ? caEngrave : caEmboss] = 0;
    if (value == 1 && attrs_[caColor] == kAutoColor)
        attrs_[caColor] = kWhite;
    else if (value == 0 && attrs_[caColor] == kWhite)
        attrs_[caColor] = kAutoColor;
}

void TFontFormatModel::SetValue(TCharAttr attr, int32_t value)
{
    attrs_[attr] = value;
}

void TFontFormatModel::SetFont(int32_t font, const WideString &name)
{
    attrs_[caFont] = font;
    fontName_ = name;
}

TOffsetKind TFontFormatModel::KindOf(int32_t value)
{
    if (!IsSet(value))
        return TOffsetKind::None;
    if (value == 0)
        return TOffsetKind::Normal;
    return value > 0 ? TOffsetKind::Raised : TOffsetKind::Lowered;
}

void TFontFormatModel::SetKind(TCharAttr attr, TOffsetKind kind, int32_t defaultMagnitude)
{
    if (kind == TOffsetKind::None)
        return;
    const int32_t current = attrs_[attr];
    // Changing direction keeps the distance: -3 becomes 3 when raised. From 0 or unset there is
    // none to keep, so the default is used, also after a detour through Normal.
    const int32_t magnitude = IsSet(current) && current != 0 ? std::abs(current) : defaultMagnitude;
    attrs_[attr] = kind == TOffsetKind::Normal   ? 0
                   : kind == TOffsetKind::Raised ? magnitude
                                                 : -magnitude;
}

TCheckState TFontFormatModel::KerningState() const
{
    if (!IsSet(attrs_[caKerning]))
        return TCheckState::Grey;
    return KerningOn() ? TCheckState::Checked : TCheckState::Unchecked;
}

void TFontFormatModel::SetKerning(TCheckState state)
{
    if (state == TCheckState::Grey && UnsetMode()) {
        attrs_[caKerning] = kUnsetCharAttr;
        return;
    }
    const int32_t size = attrs_[caSize];
    // Kerning is stored as a size threshold, not a flag. Switching it on takes the current font
    // size, so 24 half points give 24, or the default when the size is unset; 0 means off.
    attrs_[caKerning] =
        state == TCheckState::Checked ? (IsSet(size) ? size : kDefaultKerningHalfPoints) : 0;
}

bool TFontFormatModel::UnderlineColorEnabled() const
{
    // In unset mode the colour can be chosen without a known underline.
    return UnsetMode() || (IsSet(attrs_[caUnderline]) && attrs_[caUnderline] != 0);
}

std::optional<int32_t> TFontFormatModel::Shown(TCharAttr attr) const
{
    const int32_t value = attrs_[attr];
    // A zero spacing, raise or kerning means no effect and is shown as an empty field; for size
    // and scale a zero is shown as a number.
    if (!IsSet(value) || (value == 0 && attr != caSize && attr != caScale))
        return std::nullopt;
    return ScaledInEdit(attr) ? value * kEditUnitsPerStored : value;
}

void TFontFormatModel::SetEdited(TCharAttr attr, std::optional<int32_t> shown)
{
    if (!shown) {
        attrs_[attr] = kUnsetCharAttr;
        return;
    }
    // The division drops what the stored unit cannot hold: 123 tenths become 24 half points, which
    // Shown gives back as 120.
    attrs_[attr] = ScaledInEdit(attr) ? *shown / kEditUnitsPerStored : *shown;
}
