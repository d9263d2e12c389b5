#pragma once
// The "Customize Toolbars" dialog (TCustomizeToolbarsForm): the toolbar style, which
// toolbars are enabled, the button size, rows and icon brightness, the "More Options" of
// spacing, names, tooltips and previews, and the commands offered for the toolbar being
// customised. Every change takes effect at once; Cancel restores both configurations and
// the style as they were at opening. Also ApplyToolbarSettings, which every part calls
// after the toolbar settings changed.
#include "app/core/CommandIds.h"
#include "app/shell/docbar/DocBarState.h"
#include "app/shell/toolbars/TToolbarSettings.h"
#include "forms/TStdDlgForm.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class TCommandBar;
class TToolbarManager;

// The band's bars rebuilt from the current settings at their icon size, refreshed at once.
void ApplyToolbarSettings();

class TCustomizeToolbarsModel
{
public:
    // apply runs after every change (ApplyToolbarSettings in the program).
    TCustomizeToolbarsModel(TToolbarManager &manager, std::function<void()> apply);

    TToolbarStyle Style() const;
    void SetStyle(TToolbarStyle style);
    TToolbarSettings &Settings() const;

    // The types listed: the classic toolbar and the document bar in the classic style,
    // every type but the context toolbars with tool bands; the context toolbars as well
    // when their customizing is on.
    std::vector<int> ListedTypes() const;
    bool IsTypeEnabled(int type) const;
    bool IsTypeLocked(int type) const; // the classic main toolbar
    void SetTypeEnabled(int type, bool enabled);
    // The type whose toolbar is customised when the item of the type is selected; -1.
    int CustomizedType(int selected) const;
    // Commands of the category not on the toolbar yet, with a picture or a combo, then
    // the separator and the row break.
    std::vector<int32_t> AvailableCommands(int type, int category) const;

    void SetCustomizeContext(bool on);
    void SetButtonSize(int size);
    void SetCommandRows(int rows);
    void SetIconBrightness(int brightness);
    // The "More Options" items 1500 to 1506.
    void RunOption(TCommandId id);
    int OptionState(TCommandId id) const;
    // A toolbar's width in a top band: the default width stores 0.
    void SetToolbarWidth(int type, int32_t width);
    // The width of a band at the left or right; stored as 0 at the default.
    void SetVerticalBandWidth(int32_t width);
    // The rows of a toolbar in a band at the side; stored as 0 at the type's default.
    void SetVerticalRows(int type, int32_t rows);

    bool CanRestoreDefaults() const { return Settings().Customized; }
    void RestoreDefaults();
    void Cancel();

private:
    void Changed();

    TToolbarManager &manager_;
    std::function<void()> apply_;
    TToolbarSettings toolBands_;
    TToolbarSettings classic_;
    TToolbarStyle style_;
    TDocBarPlace docBar_ = CurrentDocBarPlace(); // at opening
};

class TCustomizeToolbarsForm : public TStdDlgForm
{
public:
    explicit TCustomizeToolbarsForm(TCustomizeToolbarsModel &model, QWidget *owner = nullptr);

    // Brings every control in line with the settings.
    void Refresh();

    QRadioButton *BandBtn;
    QRadioButton *ClassicBtn;
    QListWidget *EnabledListBox;
    QCheckBox *CustomizeContextChkBx;
    QComboBox *BtnSizeCmbBx;
    QSpinBox *RowEdt;
    QSlider *BrightnessTrackBar;
    QPushButton *MoreBtn;
    QLabel *InfoLbl;
    QLabel *CatLbl;
    QComboBox *CatCmbBx; // for the user toolbars: the type whose commands are offered
    QLabel *CmdLbl;
    TCommandBar *CommandList; // the available commands, dragged onto the toolbar
    QPushButton *DefBtn;

    // The toolbar of the type becomes the customised one.
    void SelectType(int type);

private:
    void ControlChange(QObject *sender);
    int SelectedType() const;

    TCustomizeToolbarsModel &model_;
    bool refreshing_ = false;
};

// Command 645: the dialog with customize mode on; Cancel restores the settings.
void RunCustomizeToolbars();
// Commands 1500 to 1506 on the current settings, applied at once.
bool ExecuteToolbarOptionCommand(TCommandId id);
int ToolbarOptionCommandState(TCommandId id);
