#pragma once
// Page 9 of the Control Board: the Format Palette's items, each drawn as its sample, with
// "Popup descriptions" and buttons that move the selected item up and down. A double click
// applies the item to the selection (or loads the Format Brush); while the brush is on a
// click loads the brush with the clicked item.
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QToolButton;

// General/Flags bit of "Popup descriptions".
constexpr int32_t kFormatPalettePopupDescriptions = 0x400;

class TFormatPalManager : public QWidget
{
public:
    explicit TFormatPalManager(QWidget *parent = nullptr);

    // Installed by the program.
    std::function<void(int32_t)> ExecuteCommand;
    std::function<bool()> BrushOn;           // the Format Brush mouse mode
    std::function<bool()> DocumentSelection; // the active document has a selection
    std::function<void()> FocusDocument;
    std::function<void(int32_t)> ReloadBrush; // a click while the brush is on

    // The board's refresh: refills from the palette when a refill is pending, else
    // repaints; the move buttons follow the selection.
    void Refresh();
    // The list anew from the palette, the remembered row selected.
    void FillFormatPaletteList();

    QLabel *FormatsLbl;
    QListWidget *FormatList;
    QCheckBox *PopupChk;
    QToolButton *UpBtn;
    QToolButton *DownBtn;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ListClick();
    void ListDblClick();
    void MoveBtnClick(int32_t step);
    void UpdateButtons();
    void UpdateHints();
    void LayOut();

    bool filling_ = false;
};
