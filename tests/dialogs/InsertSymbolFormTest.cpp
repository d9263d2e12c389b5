// The Symbols & Characters window and its grids as widgets: the mouse on an empty grid,
// a press below the last code, the held button's idle scroll, the favourites buttons, the
// code base, and Insert handing ocInsertSymbol to the active document.
#include "dialogs/THotKeyForm.h"
#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/insert/TCharMap.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyEdit.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/keyboard/VirtualKeys.h"
#include "tests/dialogs/DocumentServicesFixture.h"
#include "tests/support/GuiApp.h"
#include "tests/support/WhenModalShown.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <numeric>

namespace {

using namespace platform;

// Sends the event straight to the widget and returns once it is handled, so a test can check the
// result on the next line. held is the button state after the event: left for a press or a move,
// none for a release. The point may lie outside the widget.
void Mouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The codes run upward from 32, so the cell at index i holds 32 + i.
std::vector<uint32_t> Codes(uint32_t count)
{
    std::vector<uint32_t> codes(count);
    std::iota(codes.begin(), codes.end(), 32u);
    return codes;
}

// A widget needs the application to exist, so app is declared before map and is constructed first.
class CharMapTest : public ::testing::Test
{
protected:
    struct App
    {
        App() { EnsureGuiApp(); }
    } app;
    // The first argument is the number of rows shown; the scrolling test counts on five.
    TCharMap map{5, nullptr};
};

TEST_F(CharMapTest, AnEmptyFontIgnoresKeysAndMouse)
{
    int changes = 0;
    map.selectionChanged = [&changes] { ++changes; };
    map.SetFontName(u"Arial", {});
    // Setting the font may report a change of its own, so the count starts again here and covers
    // just the key and the press.
    changes = 0;
    map.show();
    QTest::keyClick(&map, Qt::Key_Right);
    Mouse(map, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(map.Grid().SelectedIndex(), -1);
    // A press on an empty grid must not start a drag, which would leave the mouse grabbed with
    // nothing to select.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(CharMapTest, APressBelowTheLastCodeSelectsTheNearestCell)
{
    map.SetFontName(u"Arial", Codes(20)); // row 1 holds four cells
    map.show();
    const int cell = map.CellSize();
    // The press is at column 10 of row 3, but the codes end in row 1 after column 3. The selection
    // goes to the last cell, 1 * 16 + 3 = 19.
    Mouse(map, QEvent::MouseButtonPress, {10 * cell + 2, 3 * cell + 2}, Qt::LeftButton);
    EXPECT_EQ(map.Grid().SelectedIndex(), 19);
    // The release must give up the mouse grab, or later mouse input would still go to this map.
    Mouse(map, QEvent::MouseButtonRelease, {10 * cell + 2, 3 * cell + 2}, Qt::NoButton);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(CharMapTest, HoldingTheButtonBelowScrollsOneRowPerIdleStep)
{
    map.SetFontName(u"Arial", Codes(8 * 16)); // eight rows, five shown
    map.show();
    const int cell = map.CellSize();
    Mouse(map, QEvent::MouseButtonPress, {cell + 2, 2}, Qt::LeftButton);
    // The pointer is one cell below the widget, so the selection stops at the last visible row, 4,
    // and keeps column 1: 4 * 16 + 1 = 65.
    Mouse(map, QEvent::MouseMove, {cell + 2, map.height() + cell}, Qt::LeftButton);
    EXPECT_EQ(map.Grid().SelectedIndex(), 4 * 16 + 1);
    // With eight rows and five shown, the top row can reach 8 - 5 = 3, so exactly three steps
    // scroll. The next one returns false, with the selection in the last row at 7 * 16 + 1 = 113.
    for (int top = 1; top <= 3; ++top) {
        EXPECT_TRUE(map.IdleScrollStep());
        EXPECT_EQ(map.Grid().TopRow(), top);
    }
    EXPECT_FALSE(map.IdleScrollStep());
    EXPECT_EQ(map.Grid().SelectedIndex(), 7 * 16 + 1);
    Mouse(map, QEvent::MouseButtonRelease, {cell + 2, map.height() + cell}, Qt::NoButton);
    EXPECT_FALSE(map.IdleScrollStep()) << "released";
}

// The fixture is itself the host that the form calls, so commands, clips and clipboard exports end
// up in its lists and can be compared.
class InsertSymbolFormTest : public DocumentServicesFixture, public FormatDialogHost
{
protected:
    InsertSymbolFormTest()
    {
        EnsureGuiApp();
        CreateHotKeyManager();
        // Favourites, code base, font and character are shared settings that the form reads, so
        // they get known values before a form is made: Arial, 65, decimal, no favourites.
        GetHotKeyManager().FavSymbols.clear();
        GetOptionsHolder().General.Flags &= ~kHexSymbolCodesFlag;
        GetOptionsHolder().General.InsSymbol_Font = u"Arial";
        GetOptionsHolder().General.InsSymbol_Char = 65;
        // This handler takes the place of a real insertion and notes the font and code of each
        // request. It captures the fixture, so the destructor has to remove it.
        RegisterOperation<TInsertSymbolRequest>([this](TOperationCall &, TInsertSymbolRequest &r) {
            inserted.push_back({r.FontName, uint32_t(*r.Character)});
        });
    }
    ~InsertSymbolFormTest() override { RemoveOperationHandler(ocInsertSymbol); }

    TDoc *ActiveDocument() override { return doc.get(); }
    void RunCommand(int32_t id) override { commands.push_back(id); }
    void AddSymbolClip(const WideString &name, const std::function<void(TDoc &)> &insert) override
    {
        // insert runs at once on the fixture's document, so the handler above also records what an
        // export would put into its clip.
        exports.push_back(name);
        insert(*doc);
    }
    void SendSymbolToClipboard(const std::function<void(TDoc &)> &insert) override
    {
        exports.push_back(u"clipboard");
        insert(*doc);
    }

    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    // Puts the fixture into the host slot for as long as the member lives; a form made in a test
    // body finds it there.
    ScopedService<FormatDialogHost> installed{FormatDialogHostSlot(), *this};
    std::vector<TSymbolCell> inserted;
    std::vector<int32_t> commands;
    std::vector<WideString> exports;
};

TEST_F(InsertSymbolFormTest, InsertHandsTheSelectedCharacterAndItsFontToTheDocument)
{
    TInsertSymbolForm form;
    EXPECT_EQ(form.CharMap->FontName(), u"Arial");
    EXPECT_EQ(form.CodeEdt->text(), "65");
    form.CodeEdt->setText("169");
    // The handler is called directly after setText, and the map must then select the typed code.
    form.CodeEdtChange();
    EXPECT_EQ(form.CharMap->Grid().SelectedCode(), 169u);
    form.InsertBtnClick();
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0], (TSymbolCell{u"Arial", 169}));
}

TEST_F(InsertSymbolFormTest, InsertOnTheSpecialCharactersPageRunsTheRowsCommand)
{
    TInsertSymbolForm form;
    form.PageControl->setCurrentWidget(form.SpecSymbLstBx);
    // Rows count from 0. The row's command goes to the host, and no symbol request reaches the
    // document.
    form.SpecSymbLstBx->setCurrentRow(8); // Copyright
    form.InsertBtnClick();
    EXPECT_EQ(commands, std::vector<int32_t>{3004});
    EXPECT_TRUE(inserted.empty());
}

TEST_F(InsertSymbolFormTest, TheBaseButtonsRewriteTheCode)
{
    TInsertSymbolForm form;
    form.HexBtn->setChecked(true);
    form.RadBtnClick();
    // 65 is 41 in hexadecimal, padded to four digits. The choice of base is also kept in the
    // options as a flag.
    EXPECT_EQ(form.CodeEdt->text(), "0041");
    EXPECT_TRUE(GetOptionsHolder().General.Flags & kHexSymbolCodesFlag);
    form.DecBtn->setChecked(true);
    form.RadBtnClick();
    EXPECT_EQ(form.CodeEdt->text(), "65");
}

TEST_F(InsertSymbolFormTest, DeletingTheLastFavouriteFocusesTheMainMap)
{
    TInsertSymbolForm form;
    form.show();
    // A widget has keyboard focus only in the active window, and the focus checks below depend on
    // that.
    QApplication::setActiveWindow(&form);
    EXPECT_FALSE(form.DelFavBtn->isEnabled());
    form.AddToFavBtnClick();
    // The second click adds the same font and code again, and the list must still hold one entry.
    form.AddToFavBtnClick();
    ASSERT_EQ(form.FavMap->Grid().Count(), 1) << "one entry per font and code";
    EXPECT_EQ(GetHotKeyManager().FavSymbols, TTextLines{"Arial\t65"});
    // CurrentMap follows the focus, so Insert now takes the favourite and not the main map's
    // character.
    form.FavMap->setFocus();
    EXPECT_EQ(form.CurrentMap(), form.FavMap);
    form.InsertBtnClick();
    ASSERT_EQ(inserted.size(), 1u) << "the favourite is inserted in its own font";
    // With the list empty, the focus goes back to the main map, so that Insert has a character to
    // take, and the delete button is disabled.
    form.DelFavBtnClick();
    EXPECT_TRUE(form.FavMap->Grid().Empty());
    EXPECT_EQ(form.CurrentMap(), form.CharMap);
    EXPECT_TRUE(form.CharMap->hasFocus());
    EXPECT_FALSE(form.DelFavBtn->isEnabled());
}

TEST_F(InsertSymbolFormTest, ChangeGivesTheSelectedSymbolAHotKey)
{
    // Without this, an entry left for Arial 65 would show in place of "(None)".
    GetHotKeyManager().SymbolHotKeys.clear();
    const THotKeyValue key = MakeHotKey(kShiftStateCtrl | kShiftStateAlt | kShiftStateShift, 'J');
    TInsertSymbolForm form;
    EXPECT_EQ(form.HotKeyEdt->text(), "(None)");
    // Set up before the click, because HotKeyBtnClick opens the dialog and returns after it has
    // closed.
    WhenModalShown<THotKeyForm>([key](THotKeyForm &dialog) {
        dialog.HotKeyEdt->SetValue(key);
        PressOk(dialog);
    });
    form.HotKeyBtnClick();
    // The entry holds font, code and key value parted by tabs, the form that AcceptHotKeyChoice is
    // tested with as well.
    EXPECT_EQ(GetHotKeyManager().SymbolHotKeys, TTextLines{"Arial\t65\t" + std::to_string(key)});
    EXPECT_EQ(form.HotKeyEdt->text().toStdString(), HotKeyToText(key));
}

TEST_F(InsertSymbolFormTest, ExportsNameTheClipAfterTheCharacterOrTheRow)
{
    TInsertSymbolForm form;
    form.ExportBtnClick(form.CopyBtn);
    form.ExportBtnClick(form.ClipBtn);
    // The clip's name gives the code as five decimal digits, 65 as 00065.
    EXPECT_EQ(exports, (std::vector<WideString>{u"clipboard", u"Arial (#00065).rtf"}));
    ASSERT_EQ(inserted.size(), 2u) << "both insert the character into the document they make";
    EXPECT_EQ(inserted[1], (TSymbolCell{u"Arial", 65}));
    exports.clear();
    form.PageControl->setCurrentWidget(form.SpecSymbLstBx);
    form.SpecSymbLstBx->setCurrentRow(7); // "1/4 Em Space"
    form.ExportBtnClick(form.ClipBtn);
    // A slash cannot stand in a file name, so "1/4" becomes "1_4".
    EXPECT_EQ(exports, std::vector<WideString>{u"1_4 Em Space.rtf"});
}

// The chooser: its buttons read OK and Cancel, the window's own controls are hidden, OK
// gives the chosen cell and Cancel 0; mode 2 keeps to the given codes of the given font.
TEST_F(InsertSymbolFormTest, TheChooserReturnsTheChosenCharacterOrNothing)
{
    WideString font = u"Arial";
    WhenModalShown<TInsertSymbolForm>([](TInsertSymbolForm &chooser) {
        EXPECT_EQ(chooser.InsertBtn->text(), "OK");
        EXPECT_EQ(chooser.CloseBtn->text(), "Cancel");
        EXPECT_FALSE(chooser.FavMap->isVisible());
        EXPECT_FALSE(chooser.ClipBtn->isVisible());
        EXPECT_FALSE(chooser.CopyBtn->isVisible());
        EXPECT_FALSE(chooser.HotKeyBtn->isVisible());
        EXPECT_TRUE(chooser.FontCmbBx->isVisible()) << "mode 1 chooses the font too";
        EXPECT_EQ(chooser.CharMap->Grid().SelectedCode(), 169u);
        // InsertBtnClick is OK here: it ends the dialog with the selected code and sends no
        // request to the document.
        chooser.InsertBtnClick();
    });
    // An empty code list with mode 1 leaves the font open to choice, and 169 is the character
    // selected at the start.
    EXPECT_EQ(ChooseSymbolDialog(font, 169, {}, 1), 169u);
    EXPECT_EQ(font, u"Arial");
    EXPECT_TRUE(inserted.empty()) << "the chooser inserts nothing";
    // The chooser had 169 selected, yet the remembered character of the ordinary window must still
    // be 65.
    EXPECT_EQ(GetOptionsHolder().General.InsSymbol_Char, 65) << "nor moves the window's choice";

    WhenModalShown<TInsertSymbolForm>([](TInsertSymbolForm &chooser) {
        EXPECT_FALSE(chooser.FontCmbBx->isVisible());
        EXPECT_EQ(chooser.CharMap->Grid().Count(), 3);
        chooser.CloseBtn->click();
    });
    // Code 0x41 was passed in as the starting choice, so the 0 comes from Cancel and not from an
    // empty selection.
    EXPECT_EQ(ChooseSymbolDialog(font, 0x41, {0x41, 0x42, 0x43}, 2), 0u) << "Cancel";
}

TEST_F(InsertSymbolFormTest, TheWindowIsMadeOnce)
{
    ShowInsertSymbolWindow();
    TInsertSymbolForm *first = InsertSymbolWindow();
    ASSERT_NE(first, nullptr);
    // Closing only hides the window: the same object is shown again by the next call.
    first->close();
    ShowInsertSymbolWindow();
    EXPECT_EQ(InsertSymbolWindow(), first);
    EXPECT_TRUE(first->isVisible());
    // The window outlives its closing, so the test deletes it while the fixture is still there as
    // its host.
    delete first;
}

} // namespace
