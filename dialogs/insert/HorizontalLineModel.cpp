/*
 * Keeps the line's width in one of two measures inside the shape properties themselves: a percent
 * above 0 is in force, and 0 hands over to the width in twips. The constructor brings incoming
 * properties into one of these two states, and the width methods build on that. The free functions
 * turn such properties into setting text or RTF, and setting text into properties.
 */
#include "dialogs/insert/HorizontalLineModel.h"

#include "document/shapes/HorizontalLineDefaults.h"

#include <algorithm>

namespace {

// In RTF a backslash before a carriage return means the same as \par.
constexpr const char *kHorizRuleGroup = "{\\sp{\\sn fHorizRule}{\\sv 1}}";
constexpr const char *kParagraphBreak = "\\\r";

} // namespace

HorizontalLineModel::HorizontalLineModel(const TShapeProps &props, int32_t available)
    : Props(props), Available(std::max(available, kMinLineWidth))
{
    const int32_t percent = Props.GetProp(kSpPctHR);
    const int32_t width = Props.GetProp(kSpWidthHR);
    // A valid percent wins even when a width is set too.
    if (percent >= kMinPercentHR && percent <= kMaxPercentHR)
        return;
    if (width >= 1 && width <= kMaxLineWidth) {
        Props.SetProp(kSpPctHR, 0);
        // The clamp needs its upper bound to be no lower than kMinLineWidth, which the std::max on
        // Available above ensures.
        Props.SetProp(kSpWidthHR, std::clamp(width, kMinLineWidth, Available));
        return;
    }
    // Neither measure was usable, so the line takes the full width.
    Props.SetProp(kSpPctHR, kMaxPercentHR);
}

int32_t HorizontalLineModel::WidthTwips() const
{
    if (InPercent())
        return static_cast<int32_t>(int64_t(Available) * Percent() / kMaxPercentHR);
    return std::min(Props.GetProp(kSpWidthHR), Available);
}

void HorizontalLineModel::MeasureInPercent(bool percent)
{
    if (percent == InPercent())
        return;
    if (percent) {
        const int32_t width = std::min(Props.GetProp(kSpWidthHR), Available);
        // Division drops the remainder, so switching there and back can shrink a line: 3000 of
        // 9000 twips gives 333, and 333 gives back 2997.
        Props.SetProp(kSpPctHR, std::clamp<int32_t>(int64_t(width) * kMaxPercentHR / Available,
                                                    kMinPercentHR, kMaxPercentHR));
    } else {
        // The width has to be worked out before the percent is set to 0, because Percent() reads
        // that same property.
        Props.SetProp(kSpWidthHR,
                      static_cast<int32_t>(int64_t(Available) * Percent() / kMaxPercentHR));
        Props.SetProp(kSpPctHR, 0);
    }
}

int32_t HorizontalLineModel::HeightTwips() const
{
    return ValidRuleHeight(Props.GetProp(kSpHeightHR));
}

TShapeProps DefaultHorizontalLineProps(const AnsiString &settingText)
{
    TShapeProps props;
    props.ReadPictureProps(settingText + kHorizRuleGroup);
    props.SetProp(kSpHorizRule, 1);
    SetHorizontalLineDefaults(props);
    return props;
}

AnsiString HorizontalLineSettingText(const TShapeProps &props)
{
    TShapeProps kept;
    for (int32_t number : {kSpFillColor, kSpPctHR, kSpAlignHR, kSpHeightHR, kSpWidthHR})
        if (props.HasProp(number))
            kept.SetProp(number, props.GetProp(number));
    return kept.WritePictureProps();
}

AnsiString HorizontalLineRtf(const TShapeProps &props, bool breakBefore, bool breaksAfter)
{
    AnsiString rtf = "{\\rtf1\\ansi";
    if (breakBefore)
        rtf += kParagraphBreak;
    rtf += "{\\pict{\\*\\picprop" + props.WritePictureProps() + "}}";
    if (breaksAfter)
        rtf += AnsiString(kParagraphBreak) + kParagraphBreak;
    return rtf + "}";
}
