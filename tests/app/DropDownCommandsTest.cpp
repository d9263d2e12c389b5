// The commands of the toolbars' menu buttons run through the command manager: with no
// toolbar showing their button their drop-down opens at the pointer, its items bound to
// their commands; the colour buttons' pop-up applies the colour chosen in it.
#include "OneLineDocumentFixture.h"
#include "tests/app/ColorPopupChoice.h"

#include "app/core/CommandNames.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "forms/MenuBuilder.h"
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

// Whether the menu that pops up next holds an item of the command; the menu is closed.
struct ShownMenu
{
    bool shown = false;
    bool holdsItem = false;
};

void WatchNextMenu(TCommandId item, ShownMenu &seen)
{
    QTimer::singleShot(0, [item, &seen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        seen.shown = true;
        const QAction *action = FindMenuItemByCommand(*menu, item);
        seen.holdsItem = action != nullptr && action->isEnabled();
        menu->close();
    });
}

TEST_F(DropDownCommandsTest, MenuButtonsOpenTheirDropDownsAtThePointer)
{
    struct Case
    {
        TCommandId id;
        TCommandId item; // one of its drop-down's commands, enabled here
    } cases[] = {
        {kCmdChangeCase, kCmdUppercase},
        {kCmdPictureLayout, kCmdWrapInLineWithText},
        {kCmdInsertSectionBreak, kCmdInsertSectionBreakContinuous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(GetCommandName(c.id, 0));
        Select(4, 7);
        ShownMenu seen;
        WatchNextMenu(c.item, seen);
        ASSERT_TRUE(IsCommandEnabled(c.id)) << GetDisabledReasonText();
        EXPECT_TRUE(ExecuteCommand(c.id));
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.holdsItem, c.item != kCmdWrapInLineWithText) << "the layouts need a picture";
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
