#pragma once
// The state of a check box of the format dialogs; grey stands for an unset or mixed
// value and is offered only in unset mode.
enum class TCheckState
{
    Unchecked,
    Checked,
    Grey,
};
