#pragma once
// What a toolbar combo's input asks for: the parameterised command to run with its value
// or text, a warning about the typed number, or nothing.
#include "embedded/CommandIds.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>
#include <string>

// The combo at the moment its input is taken.
struct TComboState
{
    TCommandId Command = 0;
    std::u16string Text;
    std::optional<int32_t> SelectedValue; // the item value when an item is selected
    bool FormatBrush = false;             // the Format Brush mouse mode is on
    bool SelectionHasSize = false;        // the selection has one font size
    bool StyleListChanged = false;        // since the style combo was filled
};

struct TComboOutcome
{
    enum Kind
    {
        None,
        RunWithValue,
        RunWithText,
        Warn,
    } What = None;
    TCommandId Command = 0;
    int32_t Value = 0;
    AnsiString Text;
    UserMessage Warning;
};

// The unset value a parameter takes for "no size" in Format Brush mode.
constexpr int32_t kUnsetValue = static_cast<int32_t>(0x80000000);

TComboOutcome ComboOutcome(const TComboState &state);
