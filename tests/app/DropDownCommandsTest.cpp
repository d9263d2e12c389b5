// The commands of the toolbars' menu buttons run through the command manager: with no
// toolbar showing their button their drop-down opens at the pointer; the colour buttons'
// pop-up applies the colour chosen in it.
#include "OneLineDocumentFixture.h"
#include "tests/app/ColorPopupChoice.h"

#include "app/core/CommandNames.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "foundation/colors/BasicColors.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

class DropDownCommandsTest : public OneLineDocumentFixture
{
protected:
    TToolbarManager toolbars_{{1920, 96}};
};

// Whether a menu pops up next; it is closed.
void WatchNextMenu(bool &shown)
{
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        shown = true;
        menu->close();
    });
}

TEST_F(DropDownCommandsTest, MenuButtonsOpenTheirDropDownsAtThePointer)
{
    for (const TCommandId id : {kCmdChangeCase, kCmdPictureLayout, kCmdInsertSectionBreak}) {
        SCOPED_TRACE(GetCommandName(id, 0));
        Select(4, 7);
        bool shown = false;
        WatchNextMenu(shown);
        ASSERT_TRUE(IsCommandEnabled(id)) << GetDisabledReasonText();
        EXPECT_TRUE(ExecuteCommand(id));
        EXPECT_TRUE(shown);
    }
    // Reducing the quality needs a picture; its reason says so.
    EXPECT_FALSE(IsCommandEnabled(kCmdReducePictureQuality));
    EXPECT_EQ(GetDisabledReasonText(), "no picture selected");
}

// The underline colour chosen in its pop-up underlines the selection in that colour.
TEST_F(DropDownCommandsTest, UnderlineColorAppliesTheColourChosenInItsPopUp)
{
    Select(4, 7);
    ChooseColorWhenThePopUpShows(uint32_t(kRed));
    ASSERT_TRUE(ExecuteCommand(kCmdUnderlineColor)) << GetDisabledReasonText();
    EXPECT_EQ(FormatOf(4, 7)[caUnderlineColor], kRed);
    EXPECT_EQ(FormatOf(4, 7)[caUnderline], 1) << "with a single underline";
    EXPECT_EQ(FormatOf(0, 3)[caUnderline], 0) << "the rest stays as it was";
}

} // namespace
