// The Format Palette in the running program: applying the highlighted item to the
// selection keeps the selection, loading it switches the Format Brush on (and the command
// again switches it off), and the picker's click adds the clicked format as a new item and
// ends the picker.
#include "OneLineDocumentFixture.h"

#include "app/shell/boards/ProgramFormatPalette.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "app/wiring/ProgramHotKeys.h"
#include "dialogs/board/FormatPaletteActions.h"
#include "dialogs/board/TFormatPalette.h"
#include "document/styles/TStyle.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/hotkeys/THotKeyValue.h"
#include "files/DocumentDump.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QAction>
#include <QMenu>

namespace {

// Checks the palette's commands, hot keys and drop-down against the document and the mouse mode,
// which tells whether the Format Brush or the picker is on. The palette and its highlighted row
// are shared by the program, so SetUp loads the default items and highlights the bold one, and
// TearDown loads the defaults again after a test has added an item or given one a key. A command
// that takes the highlighted item needs the row set before it runs.
constexpr int32_t kBoldRow = 1;
// Both rows are positions in the default palette, so they hold only after
// LoadDefaultFormatPalette.
constexpr int32_t kItalicRow = 2;

class FormatPaletteCommandsTest : public OneLineDocumentFixture
{
protected:
    void SetUp() override
    {
        OneLineDocumentFixture::SetUp();
        GetFormatPalette().LoadDefaultFormatPalette();
        // The accessor returns a reference, so assigning to it moves the highlight.
        FormatPaletteSelectedRow() = kBoldRow;
    }
    void TearDown() override
    {
        GetFormatPalette().LoadDefaultFormatPalette();
        OneLineDocumentFixture::TearDown();
    }
    int32_t Mode() { return GetCommandManager().MouseMode(); }
};

TEST_F(FormatPaletteCommandsTest, ApplyingAnItemFormatsTheSelectionAndKeepsIt)
{
    Select(4, 7);
    ASSERT_TRUE(IsCommandEnabled(kCmdApplyHighlightedFormatToDocumentSelection));
    EXPECT_TRUE(IsCommandEnabled(kCmdEditPropertiesOfHighlightedFormat)) << "its menu opens";
    ExecuteCommand(kCmdApplyHighlightedFormatToDocumentSelection);
    EXPECT_EQ(FormatOf(4, 7)[caBold], 1);
    EXPECT_NE(FormatOf(0, 3)[caBold], 1) << "only the selection";
    Select(4, 7);
    ExecuteCommand(kCmdApplyHighlightedFormatToDocumentSelection);
    // One range that still runs from 4 to 7 shows that the selection was neither collapsed nor
    // split by the formatting.
    ASSERT_EQ(doc->Selection().Count(), 1);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 4) << "the selection stays";
    EXPECT_EQ(doc->Selection().GetRange(0)->End.Offset, 7);
    EXPECT_EQ(Mode(), mmNormal) << "the brush is not left on";
}

TEST_F(FormatPaletteCommandsTest, LoadingAnItemSwitchesTheBrushOnAndTheCommandOff)
{
    FormatPaletteSelectedRow() = kItalicRow;
    ExecuteCommand(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat);
    EXPECT_EQ(Mode(), mmFormatBrush);
    EXPECT_TRUE(GetFormatPalette().IsItemInFormatBrush(kItalicRow));
    EXPECT_EQ(GetCommandManager().GetCommandState(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat),
              1)
        << "shown checked while the brush is on";
    EXPECT_FALSE(IsCommandEnabled(kCmdAddNewFormat));
    // The same command is a toggle: with the brush on it does not load the item again but returns
    // the mouse to normal mode.
    ExecuteCommand(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat);
    EXPECT_EQ(Mode(), mmNormal);
}

TEST_F(FormatPaletteCommandsTest, ThePickersClickAddsTheFormatAndEndsThePicker)
{
    // The count also serves as the index of the item to come: rows run from 0 to before - 1, so an
    // appended item lands at row before.
    const int32_t before = GetFormatPalette().ItemCount();
    ExecuteCommand(kCmdPickNewFormatFromDocument);
    ASSERT_EQ(Mode(), mmPickFormat);
    TCharAttrs picked;
    // Clearing first leaves italic as the one attribute the test sets in the picked format.
    ClearCharAttrs(picked);
    picked[caItalic] = 1;
    // Called directly in place of a click in the document. Besides adding the item it has to
    // highlight it and leave the picking mode.
    AddPickedFormatToPalette(picked);
    ASSERT_EQ(GetFormatPalette().ItemCount(), before + 1);
    EXPECT_EQ(GetFormatPalette().Item(before).CharAttrs[caItalic], 1);
    EXPECT_EQ(FormatPaletteSelectedRow(), before) << "the new item is highlighted";
    EXPECT_EQ(Mode(), mmNormal);
    EXPECT_TRUE(IsCommandEnabled(kCmdRestoreDefaultFormatPalette)) << "the palette changed";
}

// Keys of the running program: a palette item's key formats the selection; a symbol's
// key inserts the symbol in its font.
TEST_F(FormatPaletteCommandsTest, PaletteAndSymbolHotKeysReachTheDocument)
{
    using namespace platform;
    // The manager is shared and may already exist when this test runs, so it is created only when
    // needed, and before the program's keys are connected to it.
    if (!HotKeyManagerExists())
        CreateHotKeyManager();
    ConnectProgramHotKeys();
    const THotKeyValue paletteKey =
        MakeHotKey(kShiftStateCtrl | kShiftStateAlt | kShiftStateShift, 'Q');
    const THotKeyValue symbolKey =
        MakeHotKey(kShiftStateCtrl | kShiftStateAlt | kShiftStateShift, 'J');
    GetFormatPalette().Item(kBoldRow).HotKey = paletteKey;
    Select(0, 3);
    ASSERT_TRUE(GetHotKeyManager().Dispatch(paletteKey));
    EXPECT_EQ(FormatOf(0, 3)[caBold], 1);
    GetHotKeyManager().SymbolHotKeys = {"Arial\t169\t" + std::to_string(symbolKey)};
    // Collapses the selection to the point after "One" and puts the caret there, so the symbol is
    // inserted behind the word and does not meet selected text.
    DocSelection(*doc).SetSelection(0, 3, 0, 3, 0);
    doc->Caret = {0, 3};
    ASSERT_TRUE(GetHotKeyManager().Dispatch(symbolKey));
    // The dump is UTF-8, where the sign takes two bytes, so three letters and the sign make the 5
    // bytes compared.
    EXPECT_EQ(DumpDocumentText(*doc).substr(0, 5), "One\xC2\xA9") << "the copyright sign";
    // Takes the symbol's key away again so that it does not stay registered after this test.
    GetHotKeyManager().SymbolHotKeys.clear();
}

// The Format Brush button's drop-down lists the items; choosing one with text selected
// formats it, as the item's hot key does.
TEST_F(FormatPaletteCommandsTest, TheBrushDropDownListsTheItemsAndAppliesOne)
{
    QMenu menu;
    FillDropDownMenu(menu, kCmdFormatBrush, {});
    const QList<QAction *> actions = menu.actions();
    // The menu has one action for each item in palette order, which lets the row constants index
    // the actions as well.
    ASSERT_EQ(actions.size(), GetFormatPalette().ItemCount());
    EXPECT_EQ(actions[kItalicRow]->text(), "Italic");
    EXPECT_TRUE(actions[kItalicRow]->font().italic()) << "named in its own format";
    Select(0, 3);
    actions[kItalicRow]->trigger();
    EXPECT_EQ(FormatOf(0, 3)[caItalic], 1);
    EXPECT_EQ(Mode(), mmNormal);
}

} // namespace
