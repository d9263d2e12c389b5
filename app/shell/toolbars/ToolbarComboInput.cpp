/*
 * Turns what was picked or typed in a toolbar combo into an outcome for the caller: a command with
 * a number or text, a warning, or nothing. ComboOutcome chooses the rule by command and the small
 * helpers only build the result, so no command is run and no message is shown here. Zoom takes a
 * picked item as it is and checks typed text, while font size works from the text alone.
 */
#include "app/shell/toolbars/ToolbarComboInput.h"

#include "embedded/UITextIds.h"
#include "foundation/ValueEditRules.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 500;
// Font sizes are typed in points with one decimal and run in half-points.
constexpr int32_t kMinHalfPoints = 2;
constexpr int32_t kMaxHalfPoints = 2000;
// The half-point limits in points, for the warning text: 2 half-points are 1 point and 2000 are
// 1000, so both pairs must change together.
constexpr int32_t kMinPointsShown = 1;
constexpr int32_t kMaxPointsShown = 1000;

TComboOutcome Run(TCommandId command, int32_t value)
{
    return {TComboOutcome::RunWithValue, command, value, {}, {}};
}

TComboOutcome RunText(TCommandId command, const std::u16string &text)
{
    return {TComboOutcome::RunWithText, command, 0, platform::WideToUtf8(text), {}};
}

TComboOutcome Warn(UserMessage message)
{
    TComboOutcome outcome;
    outcome.What = TComboOutcome::Warn;
    outcome.Warning = std::move(message);
    return outcome;
}

TComboOutcome InvalidNumber()
{
    return Warn({kTextTheSpecifiedNumberIsInvalid, {}});
}

TComboOutcome OutOfRange(int32_t low, int32_t high)
{
    return Warn(
        {kTextTheNumberMustBeBetweenAnd,
         {platform::Utf8ToWide(std::to_string(low)), platform::Utf8ToWide(std::to_string(high))}});
}

// The number in the text, with the given digits after the decimal separator as an
// integer; 0 when it is none.
int32_t ReadNumber(std::u16string_view text, int32_t digits)
{
    TValEditRules rules;
    rules.SepDigits = digits;
    return ReadValue(rules, text).value_or(0);
}

TComboOutcome ZoomOutcome(const TComboState &state)
{
    // A picked item skips the range check, since a page arrangement carries its kind shifted left
    // by 16 (kind 1 is 65536), far above kMaxZoom.
    if (state.SelectedValue)
        return Run(kCmdZoom, *state.SelectedValue);
    std::u16string text = state.Text;
    std::erase_if(text, [](char16_t c) { return c == u' ' || c == u'%'; });
    const int32_t zoom = ReadNumber(text, 0);
    // A typed 0 and text that is no number both arrive as 0 and get this warning, not the range
    // one.
    if (zoom == 0)
        return InvalidNumber();
    if (zoom < kMinZoom || zoom > kMaxZoom)
        return OutOfRange(kMinZoom, kMaxZoom);
    return Run(kCmdZoom, zoom);
}

TComboOutcome FontSizeOutcome(const TComboState &state)
{
    if (state.FormatBrush && state.Text.empty())
        return Run(kCmdFontSize, kUnsetValue);
    // An empty box is how a mixed size is shown, so leaving it empty asks for nothing instead of
    // raising a warning.
    if (!state.SelectionHasSize && state.Text.empty())
        return {};
    const int32_t tenths = ReadNumber(state.Text, 1);
    // Rounds to the nearest half-point, with five tenths to each: 10.5 is read as 105 and gives
    // (105 + 2) / 5 = 21. A typed 0.2 rounds to 0 and counts as invalid, while 0.3 rounds to 1 and
    // is out of range.
    const int32_t halfPoints = (tenths + kTenthsPerHalfPoint / 2) / kTenthsPerHalfPoint;
    if (halfPoints == 0)
        return InvalidNumber();
    if (halfPoints < kMinHalfPoints || halfPoints > kMaxHalfPoints)
        return OutOfRange(kMinPointsShown, kMaxPointsShown);
    return Run(kCmdFontSize, halfPoints);
}

} // namespace

TComboOutcome ComboOutcome(const TComboState &state)
{
    switch (state.Command) {
    case kCmdZoom:
        return ZoomOutcome(state);
    case kCmdStyle209050:
        return state.StyleListChanged ? TComboOutcome{} : RunText(kCmdStyle209050, state.Text);
    case kCmdOutlineLevel:
        return state.SelectedValue ? Run(kCmdOutlineLevel, *state.SelectedValue) : TComboOutcome{};
    case kCmdFont:
        return RunText(kCmdFont, state.Text);
    case kCmdFontSize:
        return FontSizeOutcome(state);
    default:
        return {};
    }
}
