// The Horizontal Line dialog's rules: the width in percent or in the unit (and the switch
// between them), a line read without a height drawn 30 twips high, the default line from
// its setting text, and the RTF that inserts a line.
#include "dialogs/insert/HorizontalLineModel.h"
#include "document/shapes/PicturePropsReader.h"
#include "files/rtf/RtfPictures.h"
#include "support/HeadlessDocumentHost.h"

#include <gtest/gtest.h>

namespace {

TShapeProps Line(int32_t percent, int32_t width)
{
    TShapeProps props;
    if (percent != 0 || width == 0)
        props.SetProp(kSpPctHR, percent);
    if (width != 0)
        props.SetProp(kSpWidthHR, width);
    return props;
}

TEST(HorizontalLineModel, WidthInPercentOrInTheUnit)
{
    struct Case
    {
        const char *name;
        TShapeProps props;
        bool percent;
        int32_t width; // twips, of 9000 available
    } cases[] = {
        {"half in percent", Line(500, 0), true, 4500},
        {"whole width", Line(1000, 0), true, 9000},
        {"in the unit", Line(0, 3000), false, 3000},
        {"wider than the text", Line(0, 20000), false, 9000},
        {"narrower than allowed", Line(0, 100), false, kMinLineWidth},
        {"neither", TShapeProps{}, true, 9000},
        {"percent out of range", Line(5, 0), true, 9000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HorizontalLineModel model(c.props, 9000);
        EXPECT_EQ(model.InPercent(), c.percent);
        EXPECT_EQ(model.WidthTwips(), c.width);
    }
    HorizontalLineModel model(Line(250, 0), 9000);
    model.MeasureInPercent(false);
    EXPECT_FALSE(model.InPercent());
    EXPECT_EQ(model.Props.GetProp(kSpWidthHR), 2250);
    model.Props.SetProp(kSpWidthHR, 4500);
    model.MeasureInPercent(true);
    EXPECT_EQ(model.Percent(), 500);
}

TEST(HorizontalLineModel, DefaultLineAndItsTexts)
{
    HeadlessDocumentHost host; // the RTF reader asks the document settings
    RtfPicturePropsReader reader;
    ScopedService<PicturePropsReader> installed(PicturePropsReaderSlot(), reader);
    const TShapeProps props = DefaultHorizontalLineProps(
        "{\\sp{\\sn fillColor}{\\sv 8421504}}{\\sp{\\sn alignHR}{\\sv 1}}");
    EXPECT_EQ(props.GetProp(kSpFillColor), 8421504);
    EXPECT_EQ(props.GetProp(kSpAlignHR), 1);
    EXPECT_EQ(props.GetProp(kSpHorizRule), 1);
    // Read without a height, the line is 30 twips high.
    EXPECT_EQ(HorizontalLineModel(props, 9000).HeightTwips(), 30);
    EXPECT_EQ(props.GetProp(kSpHeightHR), 30);

    const AnsiString setting = HorizontalLineSettingText(props);
    EXPECT_NE(setting.find("fillColor"), AnsiString::npos);
    EXPECT_EQ(setting.find("fHorizRule"), AnsiString::npos); // not part of the setting
    const AnsiString rtf = HorizontalLineRtf(props, true, true);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\\r{\\pict{\\*\\picprop", 0), 0u);
    EXPECT_NE(rtf.find("}}\\\r\\\r}"), AnsiString::npos);
    EXPECT_EQ(HorizontalLineRtf(props, false, false).find("\\\r"), AnsiString::npos);
}

} // namespace
