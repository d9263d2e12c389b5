// The buttons of the Control Board, the find panel and the find dialog show their commands'
// pictures from the toolbar image strip the composed program installs, not texts.
#include "ComposedProgram.h"

#include "app/shell/TMainForm.h"
#include "app/shell/boards/ControlBoardFrame.h"
#include "forms/CommandPictures.h"
#include "sideboard/board/ControlBoardPageTools.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TControlBoard.h"
#include "sideboard/find/TFindPanel.h"
#include "sideboard/find/TFindReplaceForm.h"

#include <QIcon>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using CommandPicturesShownTest = ComposedProgram;

constexpr TCommandId kFindFormatCommands[] = {12001, 9001, 9301, 12441};
constexpr TCommandId kReplaceFormatCommands[] = {12002, 9002, 9302, 12442};
constexpr TCommandId kSpecialSymbolPicture = 1000000019;

// QImage counts images of different pixel formats as different, so both sides are brought to one
// format and only their pixels decide.
QImage Comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The button shows exactly the command's picture and no text.
testing::AssertionResult ShowsPicture(const QToolButton *button, TCommandId command)
{
    // Callers pass the result of findChild straight in, which is null when no button has that
    // name. This makes it a readable failure instead of a crash.
    if (button == nullptr)
        return testing::AssertionFailure() << "no button for " << command;
    const CommandPictures &pictures = CommandPicturesSlot().Get();
    const QImage expected = pictures.Picture(command);
    // Two null images compare equal, so without this check a command with no picture would pass on
    // a button with no icon.
    if (expected.isNull())
        return testing::AssertionFailure() << command << " has no picture";
    const int32_t side = pictures.IconSize();
    // Asked for at the strip's own icon size, so that scaling does not change the pixels being
    // compared.
    const QImage shown = button->icon().pixmap(QSize(side, side)).toImage();
    if (Comparable(shown) != Comparable(expected))
        return testing::AssertionFailure() << "another picture than " << command << "'s";
    if (!button->text().isEmpty() || button->toolButtonStyle() != Qt::ToolButtonIconOnly)
        return testing::AssertionFailure() << command << "'s button shows a text";
    return testing::AssertionSuccess();
}

// Finds the buttons by their tooltip, so a reworded tooltip gives an empty list, which the
// caller's count of two catches.
std::vector<QToolButton *> SpecialSymbolButtons(const QWidget &form)
{
    std::vector<QToolButton *> found;
    for (QToolButton *button : form.findChildren<QToolButton *>())
        if (button->toolTip() == QStringLiteral("Add special symbol"))
            found.push_back(button);
    return found;
}

// The update has to come before GetControlBoard(), which returns null as long as there is no
// board, and the result is dereferenced here.
TControlBoard &ShownBoard(TMainForm &form)
{
    form.resize(1200, 800);
    form.show();
    GetControlBoardFrame()->UpdateControlBoards(true);
    return *GetControlBoard();
}

TEST_F(CommandPicturesShownTest, TheControlBoardsCaptionPageAndToolButtonsShowPictures)
{
    TControlBoard &board = ShownBoard(composition_->MainForm());
    const std::array<QToolButton *, 3> caption = board.CaptionButtons();
    // In the order of CaptionButtons(): the picture at an index belongs to the button at the same
    // index.
    const TCommandId captionPictures[] = {1000000025, 1000000034, 1000000027};
    for (size_t i = 0; i < caption.size(); ++i)
        EXPECT_TRUE(ShowsPicture(caption[i], captionPictures[i]));
    // Page numbers and page commands must run in the same order, since page 2 is expected to show
    // the picture of kCmdHeadings + 2.
    for (int32_t page = 0; page < kControlBoardPageCount; ++page)
        EXPECT_TRUE(ShowsPicture(board.PageButton(page), kCmdHeadings + page));

    for (const int32_t page : {int32_t{cbHeadings}, int32_t{cbClipLibrary}}) {
        SCOPED_TRACE(page);
        board.ShowPage(page);
        const std::span<const TCommandId> tools = ControlBoardPageTools(page);
        // Stops the test when the counts differ, as the loop below uses one index for both lists.
        ASSERT_EQ(board.ToolButtons().size(), tools.size());
        for (size_t i = 0; i < tools.size(); ++i)
            EXPECT_TRUE(ShowsPicture(board.ToolButtons()[i], tools[i]));
    }
}

TEST_F(CommandPicturesShownTest, TheFindPanelAndTheFindDialogShowTheirFormatBarsAsPictures)
{
    TControlBoard &board = ShownBoard(composition_->MainForm());
    board.ShowPage(cbFindReplace);
    // The cast gives null both for no page at all and for a page of another type, so the assertion
    // below covers both before panel is used.
    auto *panel = dynamic_cast<TFindPanel *>(ControlBoardPageInstance(cbFindReplace).data());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ShowsPicture(panel->OptionsBtn, 1000000026));

    // Panel and dialog name their format buttons alike, after the command number, so one loop
    // checks both.
    const std::pair<const char *, QWidget *> forms[] = {
        {"panel", panel}, {"dialog", &GetFindReplaceForm(&composition_->MainForm())}};
    for (const auto &[name, form] : forms) {
        SCOPED_TRACE(name);
        const std::vector<QToolButton *> symbols = SpecialSymbolButtons(*form);
        ASSERT_EQ(symbols.size(), 2u) << "one beside each box";
        for (QToolButton *symbol : symbols)
            EXPECT_TRUE(ShowsPicture(symbol, kSpecialSymbolPicture));
        // The arrays turn into plain pointers in this list and lose their length. The inner loop
        // takes the length of the find array for both, so the two must stay equally long.
        for (const auto *commands : {kFindFormatCommands, kReplaceFormatCommands})
            for (size_t i = 0; i < std::size(kFindFormatCommands); ++i)
                EXPECT_TRUE(ShowsPicture(
                    form->findChild<QToolButton *>(QString::number(commands[i])), commands[i]));
    }
}

} // namespace
