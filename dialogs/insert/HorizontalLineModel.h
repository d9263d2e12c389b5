#pragma once
// The Horizontal Line dialog's rules without its window: the width in percent of the
// available width (pctHR, tenths of a percent) or in the measurement unit (dxWidthHR,
// twips), the switch between the two, the height (dxHeightHR, twips, shown in points), and
// the texts around a line: its default properties from the "HRProps" setting, the setting
// text written back, and the RTF that inserts it.
#include "document/shapes/TShapeProps.h"
#include "platform/StringTypes.h"

#include <cstdint>

constexpr int32_t kMinPercentHR = 10;   // 1 %
constexpr int32_t kMaxPercentHR = 1000; // 100 %
constexpr int32_t kMinLineWidth = 316;  // twips
constexpr int32_t kMaxLineWidth = 31680;
constexpr uint32_t kFlagNoHorizontalLineDialog = 0x8; // of the option flags

class HorizontalLineModel
{
public:
    // available: the text width the line may take, twips.
    HorizontalLineModel(const TShapeProps &props, int32_t available);

    TShapeProps Props;
    int32_t Available;

    bool InPercent() const { return Props.GetProp(kSpPctHR) > 0; }
    // Percent of the available width, tenths (10..1000).
    int32_t Percent() const { return Props.GetProp(kSpPctHR); }
    // The width in twips, limited to the available width.
    int32_t WidthTwips() const;
    // Switches the measure, converting the width.
    void MeasureInPercent(bool percent);
    int32_t HeightTwips() const;
};

// The default line: the setting's properties, the horizontal-rule flag, the fixed ones.
TShapeProps DefaultHorizontalLineProps(const AnsiString &settingText);
// The setting text of a line: fillColor and the four HR properties.
AnsiString HorizontalLineSettingText(const TShapeProps &props);
// "{\rtf1\ansi<break>{\pict{\*\picprop <props>}}<breaks>}"
AnsiString HorizontalLineRtf(const TShapeProps &props, bool breakBefore, bool breaksAfter);
