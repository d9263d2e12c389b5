/*
 * Translates between the stored paragraph fields and what the dialog's lists and edits show. The
 * getters work from the record at each call and the setters write straight into it, so no shown
 * value is kept that could go stale. The left and first-line indents are coupled: an outdent is
 * part of the stored left indent, and a change of one has to allow for the other. The unset mark
 * is an ordinary integer, so it is tested before a field enters arithmetic. Ranges belong to the
 * edit rules; the setters do not clamp again.
 */
#include "dialogs/format/ParFormatModel.h"

#include "foundation/MeasureUnits.h"

#include <cstdlib>

namespace {

constexpr int32_t kMaxIndent = 31680;
constexpr int32_t kEditUnitsPerTwip = 5; // hundredths of a point
constexpr int32_t kLineUnit = 240;       // one line of multiple spacing
constexpr int32_t kHundredths = 100;
constexpr int32_t kSingleLine = 240;
constexpr int32_t kLineAndHalf = 360;
constexpr int32_t kDoubleLine = 480;
constexpr int32_t kMultipleStart = 720;
constexpr int32_t kMinAutoTyped = -19;
constexpr int32_t kMaxSpaceShown = 158400; // 1584.00 pt
constexpr int32_t kMinLinePoints = 5;      // 0.05 pt
constexpr int32_t kMinLines = 10;          // 0.10 lines
constexpr int32_t kMaxLines = 2000;        // 20.00 lines
constexpr char16_t kPointTail[] = u" pt";

// Fields the paste leaves alone: they place the paragraph in the document's structure.
constexpr int kNotPasted[] = {pfStyle, pfOutlineLevel, pfList, pfListLevel, pfInTable, pfCollapsed};

bool IsSet(int32_t value)
{
    return value != kUnsetParAttr;
}

TValEditRules Rules(int32_t min, int32_t max, const char16_t *tail)
{
    TValEditRules rules;
    rules.Min = min;
    rules.Max = max;
    rules.SepDigits = 2;
    rules.TailString = tail;
    return rules;
}

} // namespace

TValEditRules IndentEditRules(bool magnitude)
{
    // An edit that shows a size without its sign starts at 0; the others accept the same distance
    // to either side.
    return Rules(TwipsToUnitHundredths(magnitude ? 0 : -kMaxIndent),
                 TwipsToUnitHundredths(kMaxIndent), u"");
}

TValEditRules SpaceEditRules()
{
    TValEditRules rules = Rules(kAutoSpacing * kEditUnitsPerTwip, kMaxSpaceShown, kPointTail);
    // The result is in edit units, like a typed number, so SetSpaceTyped divides it back to
    // exactly kAutoSpacing.
    rules.ParseHook = [](const WideString &text) -> std::optional<int32_t> {
        if (IsAutoText(text))
            return kAutoSpacing * kEditUnitsPerTwip;
        return std::nullopt;
    };
    return rules;
}

TValEditRules LineSpacingEditRules(TLineSpacingChoice choice)
{
    if (choice == TLineSpacingChoice::Multiple)
        return Rules(kMinLines, kMaxLines, u"");
    return Rules(kMinLinePoints, kMaxSpaceShown, kPointTail);
}

TParFormatModel::TParFormatModel(const TParAttrs &attrs, int32_t flags)
    : attrs_(attrs), flags_(flags)
{
}

void TParFormatModel::SetField(int field, int32_t value)
{
    SetParAttr(attrs_, field, value);
}

TCheckState TParFormatModel::CheckState(int field) const
{
    const int32_t value = Field(field);
    // Unset has to be ruled out first, or it would count as a nonzero value and show as checked.
    if (!IsSet(value))
        return TCheckState::Grey;
    return value != 0 ? TCheckState::Checked : TCheckState::Unchecked;
}

void TParFormatModel::SetCheck(int field, TCheckState state)
{
    // Outside unset mode a grey state is stored as off, so a check box cannot unset a field there.
    if (state == TCheckState::Grey && !UnsetMode())
        state = TCheckState::Unchecked;
    SetField(field, state == TCheckState::Grey      ? kUnsetParAttr
                    : state == TCheckState::Checked ? 1
                                                    : 0);
}

int32_t TParFormatModel::OutlineRow() const
{
    const int32_t level = Field(pfOutlineLevel);
    if (!IsSet(level))
        return -1;
    // Levels are stored from 0 while row 0 is body text: stored level 2 is row 3.
    return level >= kBodyTextOutlineLevel ? 0 : level + 1;
}

void TParFormatModel::SetOutlineRow(int32_t row)
{
    SetField(pfOutlineLevel, row < 0 ? kUnsetParAttr : row == 0 ? kBodyTextOutlineLevel : row - 1);
}

int32_t TParFormatModel::FirstOrZero() const
{
    const int32_t first = Field(pfFirstIndent);
    return IsSet(first) ? first : 0;
}

std::optional<int32_t> TParFormatModel::LeftShown() const
{
    const int32_t left = Field(pfLeftIndent);
    if (!IsSet(left))
        return std::nullopt;
    // With left 1080 and first -360 the edit shows 720; SetLeftTyped turns a typed 720 back into
    // 1080. An unset first line counts as 0 in both.
    return FirstOrZero() < 0 ? left + FirstOrZero() : left;
}

void TParFormatModel::SetLeftTyped(std::optional<int32_t> twips)
{
    if (!twips) {
        SetField(pfLeftIndent, kUnsetParAttr);
        return;
    }
    SetField(pfLeftIndent, FirstOrZero() < 0 ? *twips - FirstOrZero() : *twips);
}

TFirstLineKind TParFormatModel::FirstKind() const
{
    const int32_t first = Field(pfFirstIndent);
    if (!IsSet(first))
        return TFirstLineKind::Unset;
    if (first == 0)
        return TFirstLineKind::None;
    return first > 0 ? TFirstLineKind::Indent : TFirstLineKind::Outdent;
}

std::optional<int32_t> TParFormatModel::FirstShown() const
{
    const int32_t first = Field(pfFirstIndent);
    if (!IsSet(first) || first == 0)
        return std::nullopt;
    return std::abs(first);
}

// The first line keeps its place: an outdent is first taken back out of the left indent,
// and a new outdent is added to it.
void TParFormatModel::SetFirstKind(TFirstLineKind kind, std::optional<int32_t> magnitude)
{
    if (kind == TFirstLineKind::Unset)
        return;
    const int32_t left = Field(pfLeftIndent);
    const int32_t first = Field(pfFirstIndent);
    // Takes the old outdent out: left 1080 with first -360 becomes 720. An unset left indent has
    // nothing to correct and stays unset.
    if (IsSet(left) && IsSet(first) && first < 0)
        SetField(pfLeftIndent, left + first);
    // An empty edit takes the default size, but a given 0 is kept, and then even Outdent stores 0
    // and reads back as None.
    const int32_t size = magnitude ? std::abs(*magnitude) : kDefaultFirstIndent;
    const int32_t value = kind == TFirstLineKind::None     ? 0
                          : kind == TFirstLineKind::Indent ? size
                                                           : -size;
    SetField(pfFirstIndent, value);
    // The left indent is read again because the step above may have changed it. A new outdent of
    // 500 on 720 stores 1220, and the edit still shows 720.
    if (value < 0 && IsSet(Field(pfLeftIndent)))
        SetField(pfLeftIndent, Field(pfLeftIndent) - value);
}

void TParFormatModel::SetFirstTyped(std::optional<int32_t> magnitude)
{
    if (!magnitude) {
        // An empty edit unsets the indent, an outdent given back to the left indent first.
        if (UnsetMode()) {
            // Going through None first moves an outdent back into the left indent. If the field
            // were unset directly, left 1080 with first -360 would jump from 720 to 1080 in the
            // edit.
            SetFirstKind(TFirstLineKind::None, 0);
            SetField(pfFirstIndent, kUnsetParAttr);
        }
        return;
    }
    // A typed size keeps the present direction, so 360 typed over an outdent stores -360. With no
    // direction yet it becomes an indent, and 0 drops the kind.
    TFirstLineKind kind = FirstKind();
    if (*magnitude == 0)
        kind = TFirstLineKind::None;
    else if (kind == TFirstLineKind::None || kind == TFirstLineKind::Unset)
        kind = TFirstLineKind::Indent;
    SetFirstKind(kind, magnitude);
}

std::optional<int32_t> TParFormatModel::SpaceShown(int field) const
{
    const int32_t value = Field(field);
    if (!IsSet(value))
        return std::nullopt;
    return value * kEditUnitsPerTwip;
}

void TParFormatModel::SetSpaceTyped(int field, std::optional<int32_t> hundredths)
{
    if (!hundredths) {
        SetField(field, kUnsetParAttr);
        return;
    }
    // The division cuts toward zero: -4 becomes 0 and stays a plain 0, -95 becomes -19 and is
    // stored as automatic, -100 becomes -20 and is stored as it is.
    const int32_t twips = *hundredths / kEditUnitsPerTwip;
    SetField(field, twips >= kMinAutoTyped && twips < 0 ? kAutoSpacing : twips);
}

TLineSpacingChoice TParFormatModel::LineChoice() const
{
    const int32_t spacing = Field(pfLineSpacing);
    const int32_t multiple = Field(pfLineMultiple);
    // The choice is coded in two fields, so one unset field is enough to leave it unknown.
    if (!IsSet(spacing) || !IsSet(multiple))
        return TLineSpacingChoice::Unset;
    if (multiple != 0) {
        switch (spacing) {
        case kSingleLine:
            return TLineSpacingChoice::Single;
        case kLineAndHalf:
            return TLineSpacingChoice::OneAndHalf;
        case kDoubleLine:
            return TLineSpacingChoice::Double;
        default:
            return TLineSpacingChoice::Multiple;
        }
    }
    // Outside multiple spacing the sign carries the choice: 240 is at least 12 pt, -240 exactly 12
    // pt. Zero reads as Exactly.
    return spacing > 0 ? TLineSpacingChoice::AtLeast : TLineSpacingChoice::Exactly;
}

void TParFormatModel::SetLineChoice(TLineSpacingChoice choice)
{
    struct Stored
    {
        int32_t Spacing, Multiple;
    };
    // Indexed by TLineSpacingChoice, so the rows must keep the order of that enum; Exactly, value
    // 4, stores -240 and 0.
    static constexpr Stored kStored[] = {
        {kSingleLine, 1}, {kLineAndHalf, 1}, {kDoubleLine, 1},
        {kSingleLine, 0}, {-kSingleLine, 0}, {kMultipleStart, 1},
    };
    // Unset is -1 and must not reach the table.
    if (choice == TLineSpacingChoice::Unset)
        return;
    const Stored &stored = kStored[static_cast<int>(choice)];
    SetField(pfLineSpacing, stored.Spacing);
    SetField(pfLineMultiple, stored.Multiple);
}

std::optional<int32_t> TParFormatModel::LineShown() const
{
    switch (LineChoice()) {
    case TLineSpacingChoice::Multiple:
        // Multiplying first keeps the fraction: 600 * 100 / 240 is 250, shown as 2.50 lines.
        return Field(pfLineSpacing) * kHundredths / kLineUnit;
    case TLineSpacingChoice::AtLeast:
    case TLineSpacingChoice::Exactly:
        return std::abs(Field(pfLineSpacing)) * kEditUnitsPerTwip;
    default:
        return std::nullopt;
    }
}

void TParFormatModel::SetLineTyped(std::optional<int32_t> value)
{
    // Read before anything is written, since the present choice decides the unit and sign of the
    // typed value.
    const TLineSpacingChoice choice = LineChoice();
    if (!value || choice == TLineSpacingChoice::Unset) {
        if (UnsetMode() && !value) {
            SetField(pfLineSpacing, kUnsetParAttr);
            SetField(pfLineMultiple, kUnsetParAttr);
        }
        return;
    }
    if (choice == TLineSpacingChoice::Multiple) {
        // 250 stores 600. A typed 200 stores 480, which LineChoice then reports as Double rather
        // than Multiple.
        SetField(pfLineSpacing, *value * kLineUnit / kHundredths);
        return;
    }
    if (choice != TLineSpacingChoice::AtLeast && choice != TLineSpacingChoice::Exactly)
        return;
    // The smallest entry the rules allow, 5, is one twip. A result of 0 would turn AtLeast into
    // Exactly on the next read.
    const int32_t twips = *value / kEditUnitsPerTwip;
    SetField(pfLineSpacing, choice == TLineSpacingChoice::AtLeast ? twips : -twips);
    SetField(pfLineMultiple, 0);
}

void TParFormatModel::Paste(const TParAttrs &copied)
{
    TParAttrs pasted = copied;
    // The present values overwrite the pasted ones, so attrs_ must stay untouched until the loop
    // is done. Fields that are unset in the copied format arrive unset.
    for (int field : kNotPasted)
        CopyParAttr(pasted, field, attrs_);
    attrs_ = pasted;
}
