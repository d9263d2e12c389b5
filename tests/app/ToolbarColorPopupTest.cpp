// The colour pop-up of the toolbar's colour buttons: what it offers for each command, the
// colour chosen for the highlight and font colour outside the Format Brush mode, and the
// pop-up window placed under its button.
#include "OneLineDocumentFixture.h"
#include "foundation/colors/BasicColors.h"

#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarColorPopup.h"
#include "forms/ColorPalLayout.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

class ToolbarColorPopupTest : public OneLineDocumentFixture
{
protected:
    int32_t Mode() { return GetCommandManager().MouseMode(); }

    TToolbarManager manager{{1920, 96}};
};

// Outside the Format Brush mode the colour becomes the mode's colour: a selection takes
// it at once, without one the mode starts; in the mode a selection takes it.
TEST_F(ToolbarColorPopupTest, AChosenHighlightOrFontColourBecomesTheModesColour)
{
    Select(4, 7);
    manager.ColorChosen(kCmdFontColor, kBlue);
    EXPECT_EQ(GetOptionsHolder().General.FontCol, kBlue);
    EXPECT_EQ(FormatOf(4, 7)[caColor], kBlue) << "the selected word took it";
    EXPECT_EQ(Mode(), mmNormal);

    DocSelection(*doc).CollapseSelection(0);
    manager.ColorChosen(kCmdHighlight, kGreen);
    EXPECT_EQ(GetOptionsHolder().General.HiliteCol, kGreen);
    EXPECT_EQ(Mode(), mmHighlight) << "without a selection the mode starts";

    Select(0, 3);
    manager.ColorChosen(kCmdHighlight, kRed);
    EXPECT_EQ(Mode(), mmHighlight) << "the mode stays";
    EXPECT_EQ(FormatOf(0, 3)[caHighlight], kRed);
    EXPECT_NE(FormatOf(8, 13)[caHighlight], kRed);

    DocSelection(*doc).CollapseSelection(0);
    manager.ColorChosen(kCmdHighlight, kBlue);
    EXPECT_EQ(Mode(), mmHighlight) << "choosing in the mode does not end it";
    EXPECT_EQ(GetOptionsHolder().General.HiliteCol, kBlue);
}

TEST_F(ToolbarColorPopupTest, EachCommandOffersItsAutomaticChoiceAndShowsItsCurrentColour)
{
    Select(0, 3);
    manager.ColorChosen(kCmdFontColor, kBlue);
    Select(0, 3);
    TToolbarColorChoice font = ToolbarColorChoice(kCmdFontColor, doc);
    EXPECT_EQ(font.AutoCaption, "Auto");
    EXPECT_EQ(font.Current, uint32_t(kBlue));

    const TToolbarColorChoice underline = ToolbarColorChoice(kCmdUnderlineColor, doc);
    EXPECT_EQ(underline.AutoCaption, "Auto");
    EXPECT_EQ(underline.AutoSwatch, uint32_t(kBlue)) << "the automatic underline is the text's";

    const TToolbarColorChoice highlight = ToolbarColorChoice(kCmdHighlight, doc);
    EXPECT_EQ(highlight.AutoCaption, "(None)");
    EXPECT_EQ(highlight.AutoSwatch, kNoSwatch);

    // In the Format Brush mode the brush's colours show.
    GetCommandManager().SetMouseMode(mmFormatBrush);
    FormatBrush().CharAttrs[caColor] = kGreen;
    FormatBrush().CharAttrs[caUnderlineColor] = kRed;
    EXPECT_EQ(ToolbarColorChoice(kCmdFontColor, doc).Current, uint32_t(kGreen));
    EXPECT_EQ(ToolbarColorChoice(kCmdUnderlineColor, doc).Current, uint32_t(kRed));

    const TToolbarColorChoice shading = ToolbarColorChoice(kCmdCellShading, doc);
    EXPECT_EQ(shading.AutoCaption, "(None)");
    EXPECT_EQ(shading.Current, uint32_t(kUnsetCharAttr)) << "outside a table";
}

// The window itself: under the button, above it near the work area's bottom; a colour
// clicked goes to the manager and closes it. (The underline colour's pop-up: the highlight
// and font colour ones name the colours' hot keys, which need the program's hot keys.)
TEST_F(ToolbarColorPopupTest, ThePopUpOpensUnderItsButtonAndAColourClickedIsApplied)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *name;
        QRect button;
        bool above;
    };
    const Case cases[] = {
        {"under the button", QRect(work.left() + 40, work.top() + 30, 30, 24), false},
        {"above it near the bottom", QRect(work.left() + 40, work.bottom() - 40, 30, 24), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Select(4, 7);
        QRect shown;
        QTimer::singleShot(0, [&shown] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = dynamic_cast<TColorPalForm *>(w); form && form->isVisible()) {
                    shown = form->geometry();
                    TColorPal &pal = *form->Palette();
                    ASSERT_FALSE(pal.ColorButtons.empty());
                    pal.Choose(uint32_t(kRed));
                }
        });
        ShowToolbarColorPopup(kCmdUnderlineColor, c.button);
        ASSERT_FALSE(shown.isNull()) << "the pop-up showed";
        EXPECT_EQ(shown.left(), c.button.left());
        if (c.above)
            EXPECT_EQ(shown.bottom() + 1, c.button.top());
        else
            EXPECT_EQ(shown.top(), c.button.bottom() + 1);
        EXPECT_EQ(FormatOf(4, 7)[caUnderlineColor], kRed);
        EXPECT_EQ(FormatOf(4, 7)[caUnderline], 1) << "with a single underline";
    }
}

} // namespace
