// The command bar and its band in a running session: buttons built from a command list
// follow the enabled rules and the checked states and run their commands when clicked;
// split and menu buttons open their drop-down menus; the size combo formats the
// selection; the row break shows only while customising; the band reveals a toolbar that
// is scrolled out before using its control.
#include "tests/app/ScriptedFileDialogs.h"
#include "tests/app/SessionFixture.h"
#include "tests/support/ManualClock.h"

#include "app/commands/view/ViewCommands.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TCommandBarComboBox.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/TToolbarSettings.h"
#include "app/shell/toolbars/ToolbarCombos.h"
#include "document/selection/SelectionFormats.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

class CommandBarTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        InstallViewCommands(GetCommandManager());
    }
    void TearDown() override
    {
        GetCommandManager().SetCustomizingToolbars(false);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        SessionFixture::TearDown();
    }

    template <typename T> static T *Control(const TCommandBar &bar, TCommandId command)
    {
        return dynamic_cast<T *>(bar.FindControl(command));
    }

    TToolbarManager manager_{{1920, 96}};
    ScriptedFileDialogs dialogs_;
};

TEST_F(CommandBarTest, ButtonsFollowTheRulesAndStatesAndRunTheirCommands)
{
    TCommandBar bar(0, nullptr);
    bar.BuildControls({kCmdCreateANewDocument, kCmdSaveDocument, kCmdToolbarSeparator, kCmdBold}, 0,
                      400, 1, 0, 0);
    bar.show();
    bar.UpdateButtonStates();
    auto *save = Control<TCommandBarButton>(bar, kCmdSaveDocument);
    auto *bold = Control<TCommandBarButton>(bar, kCmdBold);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_FALSE(save->isEnabled()) << "no document to save";
    EXPECT_FALSE(bold->isEnabled());

    QTest::mouseClick(bar.FindControl(kCmdCreateANewDocument), Qt::LeftButton);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    bar.UpdateButtonStates();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(bold->isEnabled());
    EXPECT_EQ(bold->State, 0);

    ExecuteCommand(kCmdBold); // the typing format becomes bold
    bar.UpdateButtonStates();
    EXPECT_EQ(bold->State, 1) << "checked";
    EXPECT_EQ(bold->toolTip().toStdString().find("Bold"), 0u);
}

TEST_F(CommandBarTest, SplitAndMenuButtonsOpenTheirDropDownMenus)
{
    TCommandBar bar(0, nullptr);
    bar.BuildControls({kCmdCreateANewDocument, kCmdSpacingBeforeAfter}, 0, 400, 1, 0, 0);
    bar.show();
    ExecuteCommand(kCmdCreateANewDocument);
    bar.UpdateButtonStates();
    std::vector<TCommandBarButton *> buttons;
    for (QWidget *control : bar.Controls())
        buttons.push_back(dynamic_cast<TCommandBarButton *>(control));
    ASSERT_EQ(buttons.size(), 3u);
    ASSERT_TRUE(buttons[1]->IsArrowPart);
    EXPECT_EQ(buttons[1]->Companion, buttons[0]);
    EXPECT_EQ(buttons[0]->Companion, buttons[1]);
    EXPECT_FALSE(buttons[0]->HasDropDown) << "the split button's face runs its command";

    EXPECT_TRUE(buttons[2]->HasDropDown) << "a menu button's face opens its menu";
    for (TCommandBarButton *opener : {buttons[1], buttons[2]}) {
        EXPECT_FALSE(IsMenuOrDropDownOpen());
        if (opener->isEnabled())
            QTest::mouseClick(opener, Qt::LeftButton);
        else
            opener->OpenDropDown(); // as the keyboard command does
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << opener->Command() << " enabled " << opener->isEnabled();
        EXPECT_TRUE(IsMenuOrDropDownOpen());
        EXPECT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->pos(), opener->mapToGlobal(QPoint(0, opener->height())))
            << "at the button's bottom-left corner";
        menu->close();
    }
    EXPECT_EQ(Dispatcher().DocumentCount(), 1) << "opening the menus ran nothing";
}

TEST_F(CommandBarTest, TheSizeComboShowsAndSetsTheSelectionsSize)
{
    TDoc &doc = OpenRtf(dialogs_, "sizes.rtf", "\\fs24 One two");
    doc.Selection().SetRange(0, 0, 0, 3);
    doc.Anchor = {0, 0};
    doc.Caret = {0, 3};
    TCommandBar bar(2, nullptr);
    bar.BuildControls({kComboFontSize, kComboOutlineLevel}, 0, 400, 1, 2, 0);
    bar.show();
    bar.UpdateButtonStates();
    auto *size = Control<TCommandBarComboBox>(bar, kComboFontSize);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->currentText(), "12");
    EXPECT_GT(size->count(), 5);
    auto *level = Control<TCommandBarComboBox>(bar, kComboOutlineLevel);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->count(), 10);
    EXPECT_EQ(level->itemText(0), "Body text");
    EXPECT_EQ(level->itemText(9), "Level 9");

    EXPECT_TRUE(IsCommandEnabled(kCmdFontSize));
    size->lineEdit()->setText(QStringLiteral("18"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    TCharAttrs format{};
    GetParCharFormatAt(doc, 0, 1, format);
    EXPECT_EQ(format[caSize], 36);
    bar.UpdateButtonStates();
    EXPECT_EQ(size->currentText(), "18");
}

TEST_F(CommandBarTest, ZoomItemsFollowTheViewMode)
{
    EXPECT_EQ(ZoomComboItems(vmPrintLayout).size(), 13u);
    const std::vector<TComboItem> draft = ZoomComboItems(vmDraft);
    ASSERT_EQ(draft.size(), 10u);
    EXPECT_EQ(draft.back().Text, u"Text Width");
    EXPECT_EQ(draft.back().Value, 2 << 16);
    EXPECT_EQ(ZoomComboItems(vmDraftWrapped).size(), 9u);
    EXPECT_EQ(draft.front().Text, u"500%");
}

TEST_F(CommandBarTest, TheRowBreakShowsOnlyWhileCustomizing)
{
    TCommandBar bar(0, nullptr);
    bar.Customizable = true;
    bar.BuildControls({kCmdSaveDocument, kCmdToolbarRowBreak, kCmdBold}, 0, 400, 3, 0, 0);
    bar.show();
    QWidget *rowBreak = bar.FindControl(kCmdToolbarRowBreak);
    ASSERT_NE(rowBreak, nullptr);
    bar.UpdateButtonStates();
    EXPECT_FALSE(rowBreak->isVisible());
    EXPECT_GT(bar.FindControl(kCmdBold)->y(), rowBreak->y()) << "it ends the row";
    GetCommandManager().SetCustomizingToolbars(true);
    bar.UpdateButtonStates();
    EXPECT_TRUE(rowBreak->isVisible());
    EXPECT_TRUE(bar.FindControl(kCmdBold)->isEnabled()) << "everything looks usable";
}

TEST_F(CommandBarTest, TheOverflowPopUpHoldsTheRestAndTheBandRevealsAScrolledOutToolbar)
{
    ExecuteCommand(kCmdCreateANewDocument);
    QWidget window;
    auto *band = new TCommandBarBand(&window);
    band->BuildBars(manager_.CurrentSettings(), bpTop);
    band->Visible = 0b111;
    band->resize(250, band->Thickness());
    window.resize(250, 200);
    window.show();
    band->ArrangeBars(false);
    ASSERT_TRUE(band->Scrolled());
    EXPECT_FALSE(band->BackButton().isEnabled());
    EXPECT_TRUE(band->ForwardButton().isEnabled());
    ASSERT_TRUE(band->Bar(2).isHidden());

    // The font box is on the third toolbar, scrolled out: it is brought into view first.
    EXPECT_TRUE(band->OpenCommandControl(kComboFont));
    EXPECT_FALSE(band->Bar(2).isHidden());
    auto *font = dynamic_cast<TCommandBarComboBox *>(band->Bar(2).FindControl(kComboFont));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDroppedDown());
    font->hidePopup();

    // The first toolbar's rows are full: the rest waits in its pop-up.
    TCommandBar &file = band->Bar(0);
    ASSERT_NE(file.InnerBar(), nullptr);
    EXPECT_FALSE(file.InnerBar()->Controls().empty());
    const size_t shown = file.Controls().size() + file.InnerBar()->Controls().size();
    EXPECT_GE(shown, ToolbarTypeInfo(0).Commands.size());
    file.ShowOverflow();
    EXPECT_TRUE(file.OverflowShown());
    EXPECT_FALSE(band->IsBandIdle());
    // Toolbar names are on by default: the toolbar's name stands under its pop-up.
    const auto category = [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == "CommandBarCatHint")
                return top;
        return static_cast<QWidget *>(nullptr);
    };
    ASSERT_NE(category(), nullptr);
    EXPECT_TRUE(category()->isVisible());
    EXPECT_EQ(category()->y(), file.OverflowForm()->geometry().bottom() + 1);
    EXPECT_GE(category()->width(), file.OverflowForm()->width());
    band->CloseCommandBarPopups();
    EXPECT_FALSE(file.OverflowShown());
    EXPECT_FALSE(category()->isVisible());
    EXPECT_TRUE(band->IsBandIdle());
    EXPECT_FALSE(band->OpenCommandControl(kCmdInsertItem)) << "on no visible toolbar";
}

} // namespace

namespace {

// The advanced hint by tooltip mode on a hand-moved clock: never in mode 0, after 500 ms in
// mode 1 and after 3000 ms in mode 2; leaving the control hides it.
TEST_F(CommandBarTest, TheAdvancedHintWaitsForTheDelayOfTheTooltipMode)
{
    ManualClock clock;
    struct Case
    {
        uint8_t mode;
        uint32_t before, after; // not yet shown / shown, in ms after the hover began
    };
    for (const Case &c : {Case{1, 500 - 50, 500}, Case{2, 3000 - 50, 3000}, Case{0, 0, 100000}}) {
        QWidget window;
        auto *bar = new TCommandBar(0, &window);
        bar->TooltipMode = c.mode;
        bar->BuildControls({kCmdSaveDocument}, 0, 200, 1, 0, 0);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        bar->NoteHover(bar->FindControl(kCmdSaveDocument), kCmdSaveDocument);
        clock.Advance(c.before);
        bar->TimerTick();
        EXPECT_FALSE(AdvancedHintShown()) << int(c.mode);
        clock.Advance(c.after - c.before);
        bar->TimerTick();
        EXPECT_EQ(AdvancedHintShown(), c.mode != 0) << int(c.mode);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == "CommandBarExtHint" && top->isVisible())
                EXPECT_GT(top->height(), 20) << "the hint's lines and margins";
        bar->HideHint();
        EXPECT_FALSE(AdvancedHintShown());
    }
}

// The pointer resting on a bar opens its overflow pop-up, but not while a modal dialog is
// shown over the main window.
TEST_F(CommandBarTest, TheOverflowStaysClosedWhileAModalDialogIsShown)
{
    ManualClock clock;
    QWidget window;
    auto *bar = new TCommandBar(0, &window);
    bar->HasOverflow = true;
    bar->BuildControls(ToolbarCommandList(GetToolbarManager().CurrentSettings(), 0), 0, 60, 1, 0,
                       0);
    window.show();
    QApplication::setActiveWindow(&window);
    QCursor::setPos(bar->mapToGlobal(bar->rect().center()));
    const auto restFor = [&](uint32_t ms) {
        for (uint32_t waited = 0; waited <= ms; waited += 100, clock.Advance(100))
            bar->TimerTick();
    };
    QDialog modal(&window);
    modal.setModal(true);
    modal.show();
    restFor(2000);
    EXPECT_FALSE(bar->OverflowShown()) << "behind the dialog";
    modal.hide();
    restFor(2000);
    EXPECT_TRUE(bar->OverflowShown()) << "once the dialog is gone";
    bar->HideOverflow();
}

} // namespace

namespace {

// What the Customize Toolbars dialog would hear from the toolbars.
class RecordedCustomizing : public ToolbarCustomizing
{
public:
    RecordedCustomizing() : installed_(ToolbarCustomizingSlot(), *this) {}
    void ToolbarWidthDragged(int type, int32_t width) override
    {
        toolbarWidths.emplace_back(type, width);
    }
    void VerticalRowsDragged(int type, int32_t n) override { rows.emplace_back(type, n); }
    void VerticalBandWidthDragged(int32_t width) override { bandWidths.push_back(width); }

    std::vector<std::pair<int, int32_t>> toolbarWidths;
    std::vector<std::pair<int, int32_t>> rows;
    std::vector<int32_t> bandWidths;

private:
    ScopedService<ToolbarCustomizing> installed_;
};

// While customising, the customised toolbar's right border is dragged to a new width,
// which the dialog stores; other toolbars and other times take no such drag.
TEST_F(CommandBarTest, TheCustomisedToolbarsBorderIsDraggedToANewWidth)
{
    RecordedCustomizing dialog;
    const std::vector<std::pair<int, int32_t>> &widths = dialog.toolbarWidths;
    TCommandBar bar(0, nullptr);
    bar.Customizable = true;
    bar.BuildControls({kCmdSaveDocument}, 0, 200, 1, 0, 0);
    bar.show();
    const auto drag = [&bar](int from, int to) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(from, 5));
        QTest::mouseMove(&bar, QPoint(to, 5));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(to, 5));
        QCoreApplication::processEvents();
    };
    drag(199, 239); // not customising: nothing
    EXPECT_TRUE(widths.empty());
    GetCommandManager().SetCustomizingToolbars(true);
    CustomizedToolbarType() = 0;
    drag(100, 140); // not on the border
    EXPECT_TRUE(widths.empty());
    drag(199, 239);
    EXPECT_EQ(widths, (std::vector<std::pair<int, int32_t>>{{0, 240}}));
    CustomizedToolbarType() = 1; // another toolbar is customised
    drag(239, 279);
    EXPECT_EQ(widths.size(), 1u);
    CustomizedToolbarType() = -1;
}

// In customize mode a combo box is a control to drag: a click on its arrow opens no list.
TEST_F(CommandBarTest, InCustomizeModeAComboBoxOpensNoList)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TCommandBar bar(0, nullptr);
    bar.Customizable = true;
    bar.BuildControls({kCmdFontSize}, 0, 300, 1, 0, 0);
    bar.show();
    bar.UpdateButtonStates();
    auto *combo = Control<TCommandBarComboBox>(bar, kCmdFontSize);
    ASSERT_NE(combo, nullptr);
    const QPoint arrow(combo->width() - 5, combo->height() / 2);
    GetCommandManager().SetCustomizingToolbars(true);
    CustomizedToolbarType() = 0;
    bar.UpdateButtonStates();
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(combo->IsDroppedDown()) << "customising";
    GetCommandManager().SetCustomizingToolbars(false);
    CustomizedToolbarType() = -1;
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow);
    EXPECT_TRUE(combo->IsDroppedDown()) << "in use";
    combo->hidePopup();
}

// On the customised toolbar a box's right edge drags its width, shown as "%d pixels" and
// stored for the toolbar; a double click there gives the default width back.
TEST_F(CommandBarTest, TheRightEdgeOfABoxDragsItsStoredWidth)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TCommandBar bar(0, nullptr);
    bar.Customizable = true;
    bar.BuildControls({kCmdFontSize}, 0, 400, 1, 0, 0);
    bar.show();
    auto *combo = Control<TCommandBarComboBox>(bar, kCmdFontSize);
    ASSERT_NE(combo, nullptr);
    GetCommandManager().SetCustomizingToolbars(true);
    CustomizedToolbarType() = 0;
    bar.UpdateButtonStates();
    TToolbarSettings &settings = manager_.CurrentSettings();
    const auto stored = [&settings] {
        return GetToolbarControlWidth(settings, 0, kCmdFontSize, {1920, 96}, 0);
    };
    const int32_t before = combo->width();
    const QPoint edge(combo->width() - 2, combo->height() / 2);
    QTest::mousePress(combo, Qt::LeftButton, {}, edge);
    QTest::mouseMove(combo, edge + QPoint(40, 0));
    QTest::mouseRelease(combo, Qt::LeftButton, {}, edge + QPoint(40, 0));
    EXPECT_EQ(combo->width(), before + 40);
    EXPECT_EQ(stored(), before + 40);
    EXPECT_TRUE(settings.Customized);

    QTest::mouseDClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 2, combo->height() / 2));
    EXPECT_NE(stored(), before + 40) << "back to the default width";
    CustomizedToolbarType() = -1;
}

// In a band at the side the customised bar's red edge drags the band's width, at most a
// third of the window.
TEST_F(CommandBarTest, ASideBandsEdgeDragsTheBandsWidth)
{
    RecordedCustomizing dialog;
    const std::vector<int32_t> &widths = dialog.bandWidths;
    QWidget window;
    window.resize(900, 600);
    TCommandBar bar(0, &window);
    bar.Customizable = true;
    bar.VerticalBand = true;
    bar.BuildControls({kCmdSaveDocument}, 0, 100, 3, 0, 0);
    bar.setGeometry(0, 0, 100, 200);
    window.show();
    GetCommandManager().SetCustomizingToolbars(true);
    CustomizedToolbarType() = 0;
    const auto drag = [&bar](int from, int to) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(from, 50));
        QTest::mouseMove(&bar, QPoint(to, 50));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(to, 50));
        QCoreApplication::processEvents();
    };
    drag(99, 139);
    EXPECT_EQ(widths, std::vector<int32_t>{140});
    drag(139, 639);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[1], 300) << "a third of the window";
    CustomizedToolbarType() = -1;
}

// In a band at the side the bottom edge drags the toolbar's rows, a row a cell and gap
// (32 pixels at 96 DPI) apart.
TEST_F(CommandBarTest, ASideBandsBottomEdgeDragsTheToolbarsRows)
{
    RecordedCustomizing dialog;
    const std::vector<std::pair<int, int32_t>> &rows = dialog.rows;
    TCommandBar bar(0, nullptr);
    bar.Customizable = true;
    bar.VerticalBand = true;
    bar.BuildControls({kCmdSaveDocument, kCmdCopy, kCmdCut, kCmdBold}, 0, 80, 2, 0, 0);
    bar.show();
    GetCommandManager().SetCustomizingToolbars(true);
    CustomizedToolbarType() = 0;
    const int32_t before = bar.RowsFilled();
    const int bottom = bar.height() - 1;
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(20, bottom));
    QTest::mouseMove(&bar, QPoint(20, bottom + 64));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(20, bottom + 64));
    QCoreApplication::processEvents();
    EXPECT_EQ(rows, (std::vector<std::pair<int, int32_t>>{{0, before + 2}}));
    CustomizedToolbarType() = -1;
}

// A double click in the rows strip fits the rows to the toolbar's commands: built with
// that many rows at the bar's width, the File toolbar places all its commands.
TEST_F(CommandBarTest, ADoubleClickInTheRowsStripFitsTheRowsToTheCommands)
{
    RecordedCustomizing dialog;
    const std::vector<std::pair<int, int32_t>> &rows = dialog.rows;
    const std::vector<int32_t> &commands =
        ToolbarCommandList(GetToolbarManager().CurrentSettings(), 0);
    TCommandBar bar(0, nullptr);
    bar.Customizable = true;
    bar.VerticalBand = true;
    bar.BuildControls(commands, 0, 80, 1, 0, 0);
    bar.show();
    GetCommandManager().SetCustomizingToolbars(true);
    CustomizedToolbarType() = 0;
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(20, bar.height() - 1));
    QCoreApplication::processEvents();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, 0);
    EXPECT_GT(rows[0].second, 1) << "one row of 80 pixels holds few of the File commands";
    TCommandBar fitted(0, nullptr);
    fitted.BuildControls(commands, 0, 80, rows[0].second, 0, 0);
    TCommandBar unlimited(0, nullptr);
    unlimited.BuildControls(commands, 0, 80, kUnlimitedRows, 0, 0);
    EXPECT_EQ(fitted.RowsFilled(), unlimited.RowsFilled()) << "nothing left over";
    CustomizedToolbarType() = -1;
}

} // namespace
