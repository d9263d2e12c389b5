/*
 * Lets the user pick a character by font and code, either in a reusable tool window that inserts
 * into the active document or in a modal chooser that hands the choice back. Two maps, the font's
 * characters and the favorites, feed one selection: current_ names the map in charge, and the code
 * box, hot key and buttons are redrawn from it. Double-click and the Insert button meet in one
 * path, which first reconciles a typed code with the selection and then inserts or accepts. The
 * ready_ flag holds back handlers while the code itself fills the controls. The remembered font,
 * character and number base live in the shared general options.
 */
#include "dialogs/insert/TInsertSymbolForm.h"

#include "dialogs/THotKeyForm.h"
#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/insert/SpecialSymbolList.h"
#include "dialogs/insert/TCharMap.h"
#include "dialogs/insert/TSymbolLargePreviewForm.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "foundation/MessageBox.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UnicodeBlocks.h"
#include "platform/Unicode.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kInsertSymbolHelp = 7000;
constexpr int kMainRows = 5;
constexpr int kFavoriteRows = 1;
constexpr int kDropDownRows = 20;

TGeneralOptions &General()
{
    return GetOptionsHolder().General;
}

// Falls back to Arial when the font manager names no fallback face, so the result is never an
// empty name.
WideString DefaultSymbolFont()
{
    const WideString &fallback = FontManager().FallbackFace();
    return fallback.empty() ? WideString(u"Arial") : fallback;
}

QComboBox *DropDown(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setMaxVisibleItems(kDropDownRows);
    return box;
}

QToolButton *SmallButton(const char *name, const char *text, const char *hint)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(UiText(text));
    button->setToolTip(UiText(hint));
    return button;
}

// Auto-default is turned off because Qt otherwise lets a focused dialog button take over the Enter
// key from the default one, which is Insert here.
QPushButton *PushButton(const char *name, const char *text)
{
    auto *button = new QPushButton(UiText(text));
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The order matters. The preview exists before the pages are built because both maps receive it,
// and the maps are wired before any font is loaded. Fonts are filled once ready_ is set, and
// MakeCurrent comes last, so the code box and buttons first show values when the map already has
// its characters.
TInsertSymbolForm::TInsertSymbolForm(QWidget *owner, int32_t chooserMode,
                                     std::vector<uint32_t> restricted)
    : TFormEx(owner), PageControl(new QTabWidget), model_(GetHotKeyManager()),
      preview_(new TSymbolLargePreviewForm), chooserMode_(chooserMode),
      restricted_(std::move(restricted))
{
    setObjectName("InsertSymbolForm");
    setWindowTitle(UiText("Symbols & Characters"));
    SetHelpContext(kInsertSymbolHelp);
    PageControl->setObjectName("PageControl");
    PageControl->addTab(BuildCharacterPage(), UiText("Character Map"));
    SpecSymbLstBx = MakeSpecialSymbolList();
    PageControl->addTab(SpecSymbLstBx, UiText("Special Characters"));
    InsertBtn = PushButton("InsertBtn", "Insert");
    InsertBtn->setDefault(true);
    CloseBtn = PushButton("CloseBtn", "Close");
    ClipBtn = PushButton("ClipBtn", "Add to Clip Li&brary");
    CopyBtn = PushButton("CopyBtn", "S&end to Clipboard");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ClipBtn);
    buttons->addWidget(CopyBtn);
    buttons->addStretch();
    buttons->addWidget(InsertBtn);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint: the user can't resize it, and it refits itself
    // when controls such as the subset box are hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectMaps();
    connect(SpecSymbLstBx, &QListWidget::itemDoubleClicked, this,
            [this] { SpecSymbLstBxDblClick(); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });
    connect(ClipBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(ClipBtn); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(CopyBtn); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        if (chooserMode_ != 0)
            reject();
        else
            close();
    });
    // The application's own fonts are dropped after the font registry closes.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        if (FontManagerExists())
            RefreshFonts();
    });
    // setChecked does not emit clicked, so restoring the saved base here does not run RadBtnClick.
    HexBtn->setChecked(HexCodes());
    DecBtn->setChecked(!HexCodes());
    FavMap->SetCells(model_.FavoriteCodes(), model_.FavoriteFonts());
    if (chooserMode_ != 0)
        EnterChooserMode();
    ready_ = true;
    RefreshFonts();
    MakeCurrent(CharMap);
}

// One preview is shared by both maps and was created without a parent widget, so it is deleted by
// hand.
TInsertSymbolForm::~TInsertSymbolForm()
{
    delete preview_;
}

QWidget *TInsertSymbolForm::BuildCharacterPage()
{
    FontCmbBx = DropDown("FontCmbBx");
    SubsetCmbBx = DropDown("SubsetCmbBx");
    CharMap = new TCharMap(kMainRows, preview_);
    CharMap->setObjectName("CharMap");
    AddToFavBtn = SmallButton("AddToFavBtn", "+", "Add to Favorite symbols");
    DelFavBtn = SmallButton("DelFavBtn", "-", "Delete Favorite symbol");
    FavMap = new TCharMap(kFavoriteRows, preview_);
    FavMap->setObjectName("FavMap");
    CodeEdt = new QLineEdit;
    CodeEdt->setObjectName("CodeEdt");
    DecBtn = new QRadioButton(UiText("&decimal"));
    DecBtn->setObjectName("DecBtn");
    HexBtn = new QRadioButton(UiText("&hexadecimal"));
    HexBtn->setObjectName("HexBtn");
    HotKeyEdt = new QLineEdit;
    HotKeyEdt->setObjectName("HotKeyEdt");
    HotKeyEdt->setReadOnly(true);
    HotKeyBtn = PushButton("HotKeyBtn", "Cha&nge...");

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    FontLbl = BuddyCaption("&Font:", FontCmbBx);
    grid->addWidget(FontLbl, 0, 0);
    grid->addWidget(FontCmbBx, 0, 1);
    SubsetLbl = BuddyCaption("&Subset:", SubsetCmbBx);
    grid->addWidget(SubsetLbl, 0, 2);
    grid->addWidget(SubsetCmbBx, 0, 3);
    // Spans four columns, the width of the two caption and box pairs in the row above.
    grid->addWidget(CharMap, 1, 0, 1, 4);
    auto *favorites = new QHBoxLayout;
    FavLbl = BuddyCaption("Fa&vorite symbols:", FavMap);
    favorites->addWidget(FavLbl);
    favorites->addStretch();
    favorites->addWidget(AddToFavBtn);
    favorites->addWidget(DelFavBtn);
    grid->addLayout(favorites, 2, 0, 1, 4);
    grid->addWidget(FavMap, 3, 0, 1, 4);
    auto *code = new QHBoxLayout;
    code->addWidget(BuddyCaption("Symbol &code:", CodeEdt));
    code->addWidget(CodeEdt);
    code->addWidget(DecBtn);
    code->addWidget(HexBtn);
    code->addStretch();
    HotKeyLbl = new QLabel(UiText("Hot key:"));
    code->addWidget(HotKeyLbl);
    code->addWidget(HotKeyEdt);
    code->addWidget(HotKeyBtn);
    grid->addLayout(code, 4, 0, 1, 4);
    return page;
}

// Both maps share the same handlers. Each passes itself along for selection and activation, while
// a double-click needs no argument because it acts on current_.
void TInsertSymbolForm::ConnectMaps()
{
    for (TCharMap *map : {CharMap, FavMap}) {
        map->selectionChanged = [this, map] { SelectionChanged(map); };
        map->becameCurrent = [this, map] { MakeCurrent(map); };
        map->doubleClicked = [this] { CharMapDblClick(); };
    }
    connect(FontCmbBx, &QComboBox::currentIndexChanged, this, [this] { FontCmbBxChange(); });
    // activated fires for user choices only, so SelectionChanged and FillBlocks can set this box
    // from code without jumping the map to the start of a block. The font box uses
    // currentIndexChanged instead and relies on ready_ for the same protection.
    connect(SubsetCmbBx, &QComboBox::activated, this, [this] { SubsetCmbBxChange(); });
    connect(AddToFavBtn, &QToolButton::clicked, this, [this] { AddToFavBtnClick(); });
    connect(DelFavBtn, &QToolButton::clicked, this, [this] { DelFavBtnClick(); });
    connect(CodeEdt, &QLineEdit::textEdited, this, [this] { CodeEdtChange(); });
    connect(HotKeyBtn, &QPushButton::clicked, this, [this] { HotKeyBtnClick(); });
    connect(DecBtn, &QRadioButton::clicked, this, [this] { RadBtnClick(); });
    connect(HexBtn, &QRadioButton::clicked, this, [this] { RadBtnClick(); });
}

bool TInsertSymbolForm::HexCodes() const
{
    return (General().Flags & kHexSymbolCodesFlag) != 0;
}

// Rebuilds the font list and restores the selection. The box is still empty on the first run, so
// the remembered font and character are used; later runs keep the font shown and the code
// selected. The font name has to be read before clear() wipes it.
void TInsertSymbolForm::RefreshFonts()
{
    const QString current = FontCmbBx->currentText();
    // Clearing and refilling the box emits currentIndexChanged, which would reload the map for
    // passing entries; FontCmbBxChange returns at once while this is false.
    ready_ = false;
    FontCmbBx->clear();
    for (const TFontListEntry &entry : FontManager().FillFontList())
        FontCmbBx->addItem(QString::fromStdU16String(entry.name));
    ready_ = true;
    const WideString font = current.isEmpty() ? General().InsSymbol_Font : current.toStdU16String();
    SelectFontAndChar(font, current.isEmpty() ? uint32_t(General().InsSymbol_Char)
                                              : CharMap->Grid().SelectedCode());
}

// Matches the font name without regard to case, then tries the default symbol font, then takes the
// first entry in the list. The code is selected last, since the map must already hold the chosen
// font's characters.
void TInsertSymbolForm::SelectFontAndChar(const WideString &font, uint32_t code)
{
    int index = FontCmbBx->findText(QString::fromStdU16String(font), Qt::MatchFixedString);
    if (index < 0)
        index = FontCmbBx->findText(QString::fromStdU16String(DefaultSymbolFont()));
    ready_ = false;
    FontCmbBx->setCurrentIndex(std::max(index, 0));
    ready_ = true;
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // signal was held back in any case. The map is thus loaded exactly once.
    FontCmbBxChange();
    CharMap->Select(code);
    PageControl->setCurrentIndex(0);
}

void TInsertSymbolForm::FontCmbBxChange()
{
    if (!ready_)
        return;
    const WideString font = FontCmbBx->currentText().toStdU16String();
    TFontManager &fonts = FontManager();
    const ObjectHandle handle = fonts.FindFont(font);
    // A restricted list replaces the font's own characters, whichever font is chosen. Without one,
    // a font the manager can't find gives an empty map, and UpdateButtons then disables Insert
    // while that map is current.
    if (!restricted_.empty())
        CharMap->SetFontName(font, restricted_);
    else
        CharMap->SetFontName(font, handle == kNoHandle ? std::vector<uint32_t>()
                                                       : fonts.CodePoints(handle));
    FillBlocks();
    FavMap->update();
}

void TInsertSymbolForm::FillBlocks()
{
    blocks_ = ListUnicodeBlocks(CharMap->Grid().Codes());
    SubsetCmbBx->clear();
    for (const TUnicodeBlockEntry &entry : blocks_)
        SubsetCmbBx->addItem(QString::fromStdString(UnicodeBlockEntryName(entry)));
    const TRegFont *font = FontManager().Font(FontManager().FindFont(CharMap->FontName()));
    // Choosing a subset makes sense only with at least two blocks to move between, in a known font
    // that is not a symbol font, and with no restricted list.
    const bool shown =
        blocks_.size() >= 2 && font != nullptr && !font->symbol && restricted_.empty();
    SubsetCmbBx->setVisible(shown);
    SubsetLbl->setVisible(shown);
    ShowCode();
}

// Jumps to the first character of the chosen block. The grid also gets the list position of the
// block's last code: with codes 41, 42, 3B1 and 3B2 (hexadecimal) and a block ending at 3B2, that
// is 3. A last code not in the list would give the list's length.
void TInsertSymbolForm::SubsetCmbBxChange()
{
    const int index = SubsetCmbBx->currentIndex();
    if (!ready_ || index < 0 || index >= int(blocks_.size()))
        return;
    CharMapGrid &grid = CharMap->Grid();
    const auto &codes = grid.Codes();
    const auto last = std::find(codes.begin(), codes.end(), blocks_[index].lastCode);
    grid.Select(blocks_[index].firstCode, {}, int32_t(last - codes.begin()));
    CharMap->Select(blocks_[index].firstCode);
    SelectionChanged(CharMap);
    CharMap->update();
}

// Switches which map the code box, hot key and buttons describe. Exactly one map is marked
// current, and ShowCode must follow the change because it reads current_.
void TInsertSymbolForm::MakeCurrent(TCharMap *map)
{
    current_ = map;
    CharMap->SetCurrent(map == CharMap);
    FavMap->SetCurrent(map == FavMap);
    ShowCode();
}

// Follows a new selection in either map. The main map also updates the remembered character and
// the subset box, even when it is not the current map; the code box is redrawn only for the
// current one.
void TInsertSymbolForm::SelectionChanged(TCharMap *map)
{
    if (map == CharMap && !CharMap->Grid().Empty()) {
        // The chooser leaves the window's remembered character alone.
        if (chooserMode_ == 0) {
            General().InsSymbol_Font = CharMap->FontName();
            General().InsSymbol_Char = int32_t(CharMap->Grid().SelectedCode());
        }
        // Points the subset box at the block holding the selected character. If no listed block
        // matches, the box keeps its entry.
        const int32_t block = FindUnicodeBlock(CharMap->Grid().SelectedCode());
        for (size_t index = 0; index < blocks_.size(); ++index)
            if (blocks_[index].block == block)
                SubsetCmbBx->setCurrentIndex(int(index));
    }
    if (map == current_)
        ShowCode();
}

// Each favorite carries its own font, while the main map has one font for all its cells. Callers
// check that the grid is not empty before using the result.
TSymbolCell TInsertSymbolForm::CurrentCell() const
{
    const CharMapGrid &grid = current_->Grid();
    return {current_ == FavMap ? grid.SelectedFont() : current_->FontName(), grid.SelectedCode()};
}

void TInsertSymbolForm::ShowCode()
{
    // The constructor loads the fonts, and so reaches this through FillBlocks, before MakeCurrent
    // has chosen a map.
    if (current_ == nullptr)
        return;
    ready_ = false;
    CodeEdt->setText(current_->Grid().Empty() ? QString()
                                              : QString::fromStdString(FormatSymbolCode(
                                                    CurrentCell().code, HexCodes())));
    ready_ = true;
    ShowHotKey();
    UpdateButtons();
}

void TInsertSymbolForm::ShowHotKey()
{
    HotKeyEdt->setText(current_->Grid().Empty()
                           ? QString()
                           : QString::fromStdString(model_.HotKeyText(CurrentCell())));
}

// Adding depends on the main map and deleting on the favorites, whichever is current; Insert and
// the hot key button follow the current map. current_ must be set by now.
void TInsertSymbolForm::UpdateButtons()
{
    AddToFavBtn->setEnabled(!CharMap->Grid().Empty());
    DelFavBtn->setEnabled(!FavMap->Grid().Empty());
    InsertBtn->setEnabled(!current_->Grid().Empty());
    HotKeyBtn->setEnabled(!current_->Grid().Empty());
}

void TInsertSymbolForm::AddToFavBtnClick()
{
    if (CharMap->Grid().Empty())
        return;
    const TSymbolCell cell{CharMap->FontName(), CharMap->Grid().SelectedCode()};
    model_.AddFavorite(cell);
    FavMap->SetCells(model_.FavoriteCodes(), model_.FavoriteFonts());
    // The font is passed with the code because favorites in different fonts can share a code.
    FavMap->Select(cell.code, cell.font);
    UpdateButtons();
}

// The model returns the index to select next, or a negative number when there is none, in which
// case focus and control go back to the main map. The cells are reloaded first because that index
// refers to the shortened list.
void TInsertSymbolForm::DelFavBtnClick()
{
    const int32_t next = model_.DeleteFavorite(FavMap->Grid().SelectedIndex());
    FavMap->SetCells(model_.FavoriteCodes(), model_.FavoriteFonts());
    if (next < 0) {
        CharMap->setFocus();
        MakeCurrent(CharMap);
        return;
    }
    FavMap->Grid().SelectIndex(next);
    FavMap->update();
    ShowCode();
}

// Moves the main map along while the user types, but only once the text parses and the font has
// that character. Other input is left alone without a message; SelectTypedCode reports it when the
// user inserts or exports.
void TInsertSymbolForm::CodeEdtChange()
{
    uint32_t code = 0;
    if (ready_ && ParseSymbolCode(CodeEdt->text().toStdString(), HexCodes(), code) &&
        CharMap->Grid().HasCell(code)) {
        ready_ = false;
        CharMap->Select(code);
        ready_ = true;
    }
}

void TInsertSymbolForm::RadBtnClick()
{
    // Read before the flag changes, since the text in the box is still in the old base. Going from
    // decimal to hexadecimal, 945 has to be read as decimal to come out as 3B1.
    const bool wasHex = HexCodes();
    General().Flags = HexBtn->isChecked() ? General().Flags | kHexSymbolCodesFlag
                                          : General().Flags & ~kHexSymbolCodesFlag;
    ready_ = false;
    CodeEdt->setText(QString::fromStdString(
        RewriteSymbolCode(CodeEdt->text().toStdString(), wasHex, HexCodes())));
    ready_ = true;
}

// A typed code that differs from the selection is selected first, when the font has it.
bool TInsertSymbolForm::SelectTypedCode()
{
    // Returns true once the selection stands for the typed code. A typed code equal to the current
    // one leaves the current map alone, so a favorite keeps its own font; a different code moves
    // control to the main map.
    const AnsiString typed = CodeEdt->text().toStdString();
    uint32_t code = 0;
    if (!ParseSymbolCode(typed, HexCodes(), code)) {
        ShowInfoMessage("The specified number is invalid.");
        CodeEdt->setFocus();
        return false;
    }
    if (code == CurrentCell().code)
        return true;
    if (!CharMap->Grid().HasCell(code)) {
        // In mode 2 the font box is hidden and the font is fixed, so searching other fonts is not
        // offered.
        if (chooserMode_ == 2) {
            ShowInfoMessageFmt("The selected font has no character with code %s.", typed);
            return false;
        }
        return SearchInstalledFonts(code, typed);
    }
    CharMap->Select(code);
    MakeCurrent(CharMap);
    return true;
}

// Takes the first font in list order that has the character and also appears in the font box.
// Returns false if the user declines or no font qualifies, which stops the insert or export.
bool TInsertSymbolForm::SearchInstalledFonts(uint32_t code, const AnsiString &typed)
{
    const AnsiString question = "The selected font has no character with code " + typed +
                                ".\nWould you like Quillmar to search for a character with same "
                                "code in your installed fonts?";
    if (!AskYesNo(question))
        return false;
    TFontManager &fonts = FontManager();
    for (const TFontListEntry &entry : fonts.FillFontList()) {
        if (!fonts.FontHasChar(entry.name, code))
            continue;
        const int index = FontCmbBx->findText(QString::fromStdU16String(entry.name));
        if (index < 0)
            continue;
        // The index change runs FontCmbBxChange at once, so the map already holds the new font's
        // characters when the code is selected on the next line.
        FontCmbBx->setCurrentIndex(index);
        CharMap->Select(code);
        MakeCurrent(CharMap);
        return true;
    }
    ShowInfoMessageFmt("No font on your system has a character with code %s.", typed);
    return false;
}

void TInsertSymbolForm::HotKeyBtnClick()
{
    if (current_->Grid().Empty())
        return;
    const TSymbolCell cell = CurrentCell();
    THotKeyValue key = model_.HotKeyOf(cell);
    // The dialog edits the local copy in key, so cancelling leaves the stored hot key untouched.
    if (!ShowHotKeyDialog(key, TInsertSymbolModel::HotKeyItemName(cell), true))
        return;
    model_.SetHotKey(cell, key);
    ShowHotKey();
}

void TInsertSymbolForm::SpecSymbLstBxDblClick()
{
    const int row = SpecSymbLstBx->currentRow();
    // The list row is used directly as an index into kSpecialSymbols, so the list must keep the
    // table's order and must not be sorted or filtered.
    if (row >= 0)
        FormatDialogHostSlot().Get().RunCommand(kSpecialSymbols[row].command);
}

void TInsertSymbolForm::InsertBtnClick()
{
    if (PageControl->currentWidget() == SpecSymbLstBx)
        SpecSymbLstBxDblClick();
    else
        CharMapDblClick();
}

// Strips the window down to picking one character. With the tab bar hidden and SelectFontAndChar
// bringing up the first page, InsertBtnClick ends in CharMapDblClick. Mode 2 hides the font choice
// as well.
void TInsertSymbolForm::EnterChooserMode()
{
    InsertBtn->setText(UiText("OK"));
    CloseBtn->setText(UiText("Cancel"));
    PageControl->tabBar()->hide();
    for (QWidget *control :
         std::initializer_list<QWidget *>{FavLbl, AddToFavBtn, DelFavBtn, FavMap, HotKeyLbl,
                                          HotKeyEdt, HotKeyBtn, ClipBtn, CopyBtn})
        control->hide();
    if (chooserMode_ == 2) {
        FontLbl->hide();
        FontCmbBx->hide();
    }
}

void TInsertSymbolForm::ExportBtnClick(QPushButton *sender)
{
    FormatDialogHost &host = FormatDialogHostSlot().Get();
    // Both buttons build the same kind of insert function, and the sender decides where it goes.
    // The name is used for a clip only; the clipboard ignores it.
    const auto save = [&host, sender, this](const QString &name,
                                            const std::function<void(TDoc &)> &insert) {
        if (sender == CopyBtn)
            host.SendSymbolToClipboard(insert);
        else
            host.AddSymbolClip(name.toStdU16String(), insert);
    };
    if (PageControl->currentWidget() == SpecSymbLstBx) {
        const int row = SpecSymbLstBx->currentRow();
        if (row < 0)
            return;
        const TSpecSymbol &symbol = kSpecialSymbols[size_t(row)];
        QString name = QString::fromUtf8(symbol.name) + QStringLiteral(".rtf");
        // Turns a name such as "A/B.rtf" into "A_B.rtf".
        name.replace(u'/', u'_');
        save(name,
             [&host, command = symbol.command](TDoc &doc) { host.RunCommandOn(doc, command); });
        return;
    }
    if (current_->Grid().Empty() || !SelectTypedCode())
        return;
    // Read after SelectTypedCode, which may have switched both the font and the current map.
    const TSymbolCell cell = CurrentCell();
    // The code is padded to five digits, so 945 in Arial gives "Arial (#00945).rtf". asprintf
    // reads %s as UTF-8, hence the conversion of the font name.
    const QString name = QString::asprintf("%s (#%.5d)%s", platform::WideToUtf8(cell.font).c_str(),
                                           int(cell.code), ".rtf");
    // The cell is captured by value, so a later change of selection does not alter what this
    // function inserts.
    save(name, [cell](TDoc &doc) {
        Perform(doc, TInsertSymbolRequest{.Character = int32_t(cell.code), .FontName = cell.font});
    });
}

void TInsertSymbolForm::CharMapDblClick()
{
    if (current_->Grid().Empty() || !SelectTypedCode())
        return;
    // A chooser only closes here; the caller reads the chosen cell afterwards and no document is
    // touched.
    if (chooserMode_ != 0) {
        accept();
        return;
    }
    TDoc *doc = FormatDialogHostSlot().Get().ActiveDocument();
    if (doc == nullptr)
        return;
    const TSymbolCell cell = CurrentCell();
    Perform(*doc, TInsertSymbolRequest{.Character = int32_t(cell.code), .FontName = cell.font});
}

namespace {

// The QPointer turns null by itself when the window is destroyed, so ShowInsertSymbolWindow can
// build a new one.
QPointer<TInsertSymbolForm> &Window()
{
    static QPointer<TInsertSymbolForm> window;
    return window;
}

// Centred over the main window, near its bottom.
void PlaceAtBottom(QWidget &form)
{
    const QWidget *main = QApplication::activeWindow();
    const QRect area = main ? main->frameGeometry() : form.screen()->availableGeometry();
    // The size must be settled before the position is worked out from it. A form 400 high over an
    // area whose bottom is at 1000 gets its top at 1000 - 400 - 100 = 500, leaving a gap of a
    // quarter of its height.
    form.adjustSize();
    form.move(area.center().x() - form.width() / 2,
              area.bottom() - form.height() - form.height() / 4);
}

} // namespace

TInsertSymbolForm *InsertSymbolWindow()
{
    return Window();
}

// Runs a modal chooser and returns the chosen code, writing its font back to font. Cancel returns
// 0 and leaves font unchanged. The mode must not be 0, because accept() is reached only in the
// chooser modes.
uint32_t ChooseSymbolDialog(WideString &font, uint32_t code,
                            const std::vector<uint32_t> &restricted, int32_t mode)
{
    // The window steps aside while the chooser runs.
    const QPointer<TInsertSymbolForm> window = Window();
    const bool windowShown = window && window->isVisible();
    if (windowShown)
        window->hide();
    TInsertSymbolForm chooser(nullptr, mode, restricted);
    const QString name = QString::fromStdU16String(font);
    // A font that is not in the list is added first; otherwise SelectFontAndChar would replace it
    // with the default symbol font.
    if (!name.isEmpty() && chooser.FontCmbBx->findText(name, Qt::MatchFixedString) < 0)
        chooser.FontCmbBx->addItem(name);
    chooser.SelectFontAndChar(font, code);
    const bool ok = chooser.exec() == QDialog::Accepted;
    // Tested again because the window may have been destroyed while the chooser was running.
    if (windowShown && window)
        window->show();
    if (!ok)
        return 0;
    const TSymbolCell cell = chooser.ChosenCell();
    font = cell.font;
    return cell.code;
}

void ShowInsertSymbolWindow()
{
    if (Window() == nullptr) {
        Window() = new TInsertSymbolForm;
        Window()->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        // The window is created without an owner to delete it, so its deletion is tied to the
        // application quitting.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, Window(), &QObject::deleteLater);
    }
    TInsertSymbolForm &form = *Window();
    // Only a hidden window is placed, so one that is already open stays where the user moved it.
    if (!form.isVisible())
        PlaceAtBottom(form);
    form.show();
    form.raise();
    form.activateWindow();
}

// Showing comes first because it creates the window if there is none; only then is there a form to
// select in.
void ShowInsertSymbolWindowWith(const WideString &font, uint32_t code)
{
    ShowInsertSymbolWindow();
    TInsertSymbolForm &form = *Window();
    form.SelectFontAndChar(font, code);
    form.CharMap->setFocus();
}
