#pragma once
// The fixed properties of a horizontal-line shape, which every reader and the commands
// that make lines give it.
#include <cstdint>

class TShapeProps;

// A rule's height (dxHeightHR, twips) outside kMinRuleHeight..kMaxRuleHeight counts as
// kDefaultRuleHeight.
constexpr int32_t kDefaultRuleHeight = 30;
constexpr int32_t kMinRuleHeight = 2;
constexpr int32_t kMaxRuleHeight = 31680;
// A rule's line holds this much space above and below the rule, twips.
constexpr int32_t kRuleLineInset = 50;

void SetHorizontalLineDefaults(TShapeProps &props);
// The height a rule is drawn and written with, from its dxHeightHR value.
constexpr int32_t ValidRuleHeight(int32_t height)
{
    return height < kMinRuleHeight || height > kMaxRuleHeight ? kDefaultRuleHeight : height;
}
