// The previews beside the toolbar's style, font and size lists: what each shows for a
// document with a bold word selected, and the preview window painting it.
#include "OneLineDocumentFixture.h"

#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarComboPreview.h"
#include "document/styles/TStyleList.h"

#include <QComboBox>
#include <QFontInfo>
#include <QImage>

namespace {

class ToolbarComboPreviewTest : public OneLineDocumentFixture
{
protected:
    void SetUp() override
    {
        // The base has to open the document first, as the selection and the Bold command below
        // work on it.
        OneLineDocumentFixture::SetUp();
        Select(4, 7);
        ExecuteCommand(kCmdBold);
        // The word is selected again after the command, so that every test starts from the same
        // selection, the bold "two".
        Select(4, 7);
    }

    TToolbarManager manager{{1920, 96}};
};

TEST_F(ToolbarComboPreviewTest, TheFontPreviewShowsTheSelectionInTheFontWithItsStyles)
{
    const TComboPreview font = ToolbarComboPreview(kCmdFont, "Liberation Mono", 0, doc);
    ASSERT_TRUE(font.Shown);
    EXPECT_FALSE(font.Unavailable);
    EXPECT_EQ(font.Text, "two");
    EXPECT_EQ(font.Font.family(), "Liberation Mono");
    EXPECT_TRUE(font.Font.bold()) << "the selection is bold";
    EXPECT_DOUBLE_EQ(font.Font.pointSizeF(), 16.0) << "at least 16 points";

    // With the selection gone there is no text to show, and the preview falls back to the name of
    // the font.
    DocSelection(*doc).CollapseSelection(0);
    EXPECT_EQ(ToolbarComboPreview(kCmdFont, "Liberation Mono", 0, doc).Text, "Liberation Mono")
        << "without a selection the font's name";

    const TComboPreview missing = ToolbarComboPreview(kCmdFont, "No Such Face", 0, doc);
    EXPECT_TRUE(missing.Unavailable);
    EXPECT_EQ(missing.Text, "The \"No Such Face\" font is unavailable on this system");
}

TEST_F(ToolbarComboPreviewTest, TheSizePreviewShowsTheSizeInTheCurrentFontUpTo72Points)
{
    struct Case
    {
        // Sizes are passed in half points, so 21 is 10.5 points. For 200 the text still says
        // "100", but the font it is drawn in stops at 72 points.
        int32_t halfPoints;
        const char *text;
        double points;
    };
    const Case cases[] = {{21, "10.5", 10.5}, {24, "12", 12.0}, {200, "100", 72.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TComboPreview size = ToolbarComboPreview(kCmdFontSize, c.text, c.halfPoints, doc);
        ASSERT_TRUE(size.Shown);
        EXPECT_EQ(size.Text, c.text);
        EXPECT_DOUBLE_EQ(size.Font.pointSizeF(), c.points);
        EXPECT_TRUE(size.Font.bold());
    }
}

// Based on the plain session, because the test needs a document with a style sheet of its own.
class StyleComboPreviewTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs); }

    ScriptedFileDialogs dialogs;
    TToolbarManager manager{{1920, 96}};
};

TEST_F(StyleComboPreviewTest, TheStylePreviewShowsTheNameInTheStylesFormatAndPaints)
{
    // \fs counts half points, so the 36 of the style "Big" is the 18 points expected below.
    TDoc &styled =
        OpenRtf(dialogs, "styles.rtf", "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs36 Big;}}\\s1 x");
    // The preview identifies a style by its index in the list, and the combo's item further down
    // carries the same index as its data. An index outside the list, such as 9999, shows no
    // preview.
    const int32_t heading = styled.Styles().FindByDisplayName(u"Big");
    ASSERT_GE(heading, 0);
    const TComboPreview style = ToolbarComboPreview(kCmdStyle209050, "Big", heading, &styled);
    ASSERT_TRUE(style.Shown);
    EXPECT_TRUE(style.Text.startsWith("Big"));
    EXPECT_TRUE(style.Font.bold());
    EXPECT_DOUBLE_EQ(style.Font.pointSizeF(), 18.0);
    EXPECT_FALSE(ToolbarComboPreview(kCmdStyle209050, "?", 9999, &styled).Shown);

    // The window paints the item's text on the page colour.
    QComboBox combo;
    combo.addItem("Big", heading);
    TToolbarComboPreview window(combo, kCmdStyle209050);
    window.ShowFor(0);
    ASSERT_TRUE(window.isVisible());
    const QImage shot = window.grab().toImage();
    // The corner pixel stands for the background, and every pixel that differs from it counts as
    // drawn.
    const QRgb corner = shot.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            inked += shot.pixel(x, y) != corner ? 1 : 0;
    EXPECT_GT(inked, 50) << "the name is drawn";
    EXPECT_GE(window.width(), QFontMetrics(style.Font).horizontalAdvance("Big") + 20);
}

} // namespace
