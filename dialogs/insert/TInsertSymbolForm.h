#pragma once
// The "Symbols & Characters" window: a font's characters in a grid, favourite symbols in
// a second one, the code in decimal or hexadecimal, the symbol's hot key; Insert puts the
// character, in its font, into the active document.
#include "dialogs/insert/InsertSymbolModel.h"
#include "forms/TFormEx.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TCharMap;
class TSymbolLargePreviewForm;

class TInsertSymbolForm : public TFormEx
{
public:
    // chooserMode 0 is the window; 1 chooses a character of any font, 2 one of the given
    // font (of the restricted codes, when given).
    explicit TInsertSymbolForm(QWidget *owner = nullptr, int32_t chooserMode = 0,
                               std::vector<uint32_t> restricted = {});
    ~TInsertSymbolForm() override;

    // The installed fonts, the favourite ones first; the current font stays chosen.
    void RefreshFonts();
    // The font when installed, else the default symbol font; the code, or the first one.
    void SelectFontAndChar(const WideString &font, uint32_t code);

    void FontCmbBxChange();
    void SubsetCmbBxChange();
    void CharMapDblClick();
    void AddToFavBtnClick();
    void DelFavBtnClick();
    void CodeEdtChange();
    void RadBtnClick();
    void HotKeyBtnClick();
    void SpecSymbLstBxDblClick();
    void InsertBtnClick();
    // "Add to Clip Li&brary" (ClipBtn) and "S&end to Clipboard" (CopyBtn).
    void ExportBtnClick(QPushButton *sender);
    // The character chosen (in chooser mode): the current map's selection.
    TSymbolCell ChosenCell() const { return CurrentCell(); }

    QTabWidget *PageControl;
    QComboBox *FontCmbBx;
    QLabel *SubsetLbl;
    QComboBox *SubsetCmbBx;
    TCharMap *CharMap;
    QToolButton *AddToFavBtn;
    QToolButton *DelFavBtn;
    TCharMap *FavMap;
    QLineEdit *CodeEdt;
    QRadioButton *DecBtn;
    QRadioButton *HexBtn;
    QLineEdit *HotKeyEdt;
    QPushButton *HotKeyBtn;
    QListWidget *SpecSymbLstBx;
    QPushButton *InsertBtn;
    QPushButton *ClipBtn;
    QPushButton *CopyBtn;
    QLabel *FontLbl;
    QLabel *FavLbl;
    QLabel *HotKeyLbl;
    QPushButton *CloseBtn;

    TInsertSymbolModel &Model() { return model_; }
    // The map whose selection Insert, the code and the hot key are about.
    TCharMap *CurrentMap() const { return current_; }

private:
    QWidget *BuildCharacterPage();
    void ConnectMaps();
    void MakeCurrent(TCharMap *map);
    void SelectionChanged(TCharMap *map);
    void ShowCode();
    void ShowHotKey();
    void FillBlocks();
    void UpdateButtons();
    TSymbolCell CurrentCell() const;
    bool HexCodes() const;
    bool SelectTypedCode();
    // A code the font lacks: searched in the installed fonts when the user wants.
    bool SearchInstalledFonts(uint32_t code, const AnsiString &typed);
    void EnterChooserMode();

    TInsertSymbolModel model_;
    TSymbolLargePreviewForm *preview_;
    int32_t chooserMode_ = 0;
    std::vector<uint32_t> restricted_;
    TCharMap *current_ = nullptr;
    std::vector<TUnicodeBlockEntry> blocks_;
    // Off while the form is built and while the program rewrites the code edit.
    bool ready_ = false;
};

// Makes the window on first use, with the remembered font and character; afterwards
// shows it or brings it to the front.
void ShowInsertSymbolWindow();
// The window when it was made; for the options writer and tests.
TInsertSymbolForm *InsertSymbolWindow();
// Shows the window with the character of code chosen in the font (the default symbol
// font when that is not installed), its character map taking the keys.
void ShowInsertSymbolWindowWith(const WideString &font, uint32_t code);
// The modal chooser: mode 1 any font, mode 2 a character of font (of restricted, when
// not empty). On OK returns the code and sets font to the chosen cell's font; 0 on
// Cancel. The window, when shown, is hidden meanwhile.
uint32_t ChooseSymbolDialog(WideString &font, uint32_t code,
                            const std::vector<uint32_t> &restricted, int32_t mode);
