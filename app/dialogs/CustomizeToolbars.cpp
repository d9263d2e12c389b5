/*
 * Runs the modeless toolbar customizing dialog and the toolbar option commands, both working
 * directly on the toolbar manager's live settings. A control's signal goes through ControlChange
 * to a model setter, which writes the setting and calls the apply function; Refresh then reads
 * everything back into the controls. Drags on the bars take the same path through
 * DialogCustomizing. The model copies both configurations, the style and the document bar's place
 * when it is built, so it must exist before the first change for Cancel to restore them.
 */
#include "app/dialogs/CustomizeToolbars.h"

#include "app/core/CommandNames.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarImageTables.h"
#include "app/shell/toolbars/ToolbarTypes.h"
#include "embedded/UITextIds.h"
#include "forms/MenuBuilder.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kHelpContext = 38000;
// The index of the style byte within the View.Toolbars options.
constexpr size_t kStyleByte = 1;
// Both ends are inclusive, so types 10 to 29 count as context toolbars.
constexpr int kFirstContextType = 10;
constexpr int kLastContextType = 29;
constexpr int kMinRows = 1;
constexpr int kMaxRows = 5;
constexpr int kMaxBrightness = 4;
constexpr TCommandId kCompactSpacing = 1500;
constexpr TCommandId kToolbarNames = 1501;
// The three tooltip ids must stay consecutive and in this order, because the stored TooltipMode is
// the id's distance from the first one.
constexpr TCommandId kBriefTooltips = 1502;
constexpr TCommandId kAdvancedTooltips = 1503;
constexpr TCommandId kDelayedTooltips = 1504;
// This id and the next switch the same setting.
constexpr TCommandId kShowPreviews = 1505;
constexpr TCommandId kShowPreviewsItem = 1506;

// In the classic style the first custom toolbar's type stands for the classic toolbar, so it gets
// a fixed caption instead of its catalogue name.
QString TypeName(int type, TToolbarStyle style)
{
    if (type == kCustomToolbar1 && style == tsClassic)
        return QStringLiteral("Classic toolbars");
    // The toolbar type names follow one another in type order.
    QString name = QString::fromUtf8(GetUIText(kTextFile + type));
    // A catalogue name may hold line breaks; each becomes a space so that the name fits on one row
    // of a list.
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

// Switches or picks one option in the given settings and returns false for an id that is no
// option. It neither marks the settings as customized nor applies them; both callers do that after
// a true result.
bool ApplyOption(TToolbarSettings &settings, TCommandId id)
{
    switch (id) {
    case kCompactSpacing:
        settings.CompactSpacing = !settings.CompactSpacing;
        return true;
    case kToolbarNames:
        settings.ToolbarNames = !settings.ToolbarNames;
        return true;
    case kBriefTooltips:
    case kAdvancedTooltips:
    case kDelayedTooltips:
        // These three act as a radio group: 1502 stores 0, 1503 stores 1 and 1504 stores 2.
        // Running the one already chosen changes nothing, unlike the other options, which toggle.
        settings.TooltipMode = static_cast<uint8_t>(id - kBriefTooltips);
        return true;
    case kShowPreviews:
    case kShowPreviewsItem:
        settings.ShowPreviews = !settings.ShowPreviews;
        return true;
    default:
        return false;
    }
}

// The reading counterpart of ApplyOption: 1 when the option is on, otherwise 0, also for an
// unknown id. Of the three tooltip ids at most one gives 1. A new option needs a case in both
// functions.
int OptionStateOf(const TToolbarSettings &settings, TCommandId id)
{
    switch (id) {
    case kCompactSpacing:
        return settings.CompactSpacing ? 1 : 0;
    case kToolbarNames:
        return settings.ToolbarNames ? 1 : 0;
    case kBriefTooltips:
    case kAdvancedTooltips:
    case kDelayedTooltips:
        return settings.TooltipMode == id - kBriefTooltips ? 1 : 0;
    case kShowPreviews:
    case kShowPreviewsItem:
        return settings.ShowPreviews ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace

void ApplyToolbarSettings()
{
    // Hints go first, before the bars they belong to are rebuilt.
    HideMainToolbarHints();
    ApplyToolbarStyleChange();
    UpdateUINow();
    if (TMainForm *main = GetMainForm())
        main->update();
}

// ---------------------------------------------------------------------------

TCustomizeToolbarsModel::TCustomizeToolbarsModel(TToolbarManager &manager,
                                                 std::function<void()> apply)
    : manager_(manager), apply_(std::move(apply)), toolBands_(manager.Settings(tsToolBands)),
      classic_(manager.Settings(tsClassic)),
      style_(static_cast<TToolbarStyle>(GetOptionsHolder().View.Toolbars[kStyleByte]))
{
}

TToolbarStyle TCustomizeToolbarsModel::Style() const
{
    // Any stored byte other than tsClassic reads as tool bands, so a stray value still gives a
    // usable style.
    return GetOptionsHolder().View.Toolbars[kStyleByte] == tsClassic ? tsClassic : tsToolBands;
}

// The two styles have separate settings, so after this call Settings() and every setter that uses
// it work on the other configuration.
void TCustomizeToolbarsModel::SetStyle(TToolbarStyle style)
{
    GetOptionsHolder().View.Toolbars[kStyleByte] = style;
    Changed();
}

TToolbarSettings &TCustomizeToolbarsModel::Settings() const
{
    // This is a reference to the manager's own settings, not a copy: writing through it changes
    // the program's state at once, and only Changed makes the bars follow.
    return manager_.Settings(Style());
}

void TCustomizeToolbarsModel::Changed()
{
    // An empty apply function is allowed; the settings are then changed without any bars being
    // rebuilt.
    if (apply_)
        apply_();
}

std::vector<int> TCustomizeToolbarsModel::ListedTypes() const
{
    const bool context = Settings().CustomizeContextToolbars;
    std::vector<int> types;
    for (int type = 0; type < kToolbarTypeCount; ++type) {
        // With customizing of context toolbars on, type 12 is listed in either style; with it off,
        // the tool band style leaves it out. The result is in ascending type order.
        const bool isContext = type >= kFirstContextType && type <= kLastContextType;
        const bool listed = Style() == tsClassic
                                ? type == kCustomToolbar1 || type == kDocumentBarToolbar
                                : !isContext;
        if (listed || (isContext && context))
            types.push_back(type);
    }
    return types;
}

bool TCustomizeToolbarsModel::IsTypeLocked(int type) const
{
    return type == kCustomToolbar1 && Style() == tsClassic;
}

bool TCustomizeToolbarsModel::IsTypeEnabled(int type) const
{
    // The locked type counts as enabled even when the list of disabled toolbars names it.
    if (IsTypeLocked(type))
        return true;
    // The document bar's state is kept apart from DisabledToolbars, so it is asked for and set
    // through its own functions.
    if (type == kDocumentBarToolbar)
        return DocBarInBandChecked();
    const std::vector<int32_t> &disabled = Settings().DisabledToolbars;
    return std::find(disabled.begin(), disabled.end(), type) == disabled.end();
}

void TCustomizeToolbarsModel::SetTypeEnabled(int type, bool enabled)
{
    // An unchanged state returns early. The dialog relies on this, as it passes every row of its
    // list after a single tick, and only the changed row should rebuild the bars.
    if (IsTypeLocked(type) || IsTypeEnabled(type) == enabled)
        return;
    if (type == kDocumentBarToolbar) {
        // The place held at opening goes along with the new state. This branch leaves
        // DisabledToolbars alone.
        CheckDocBarInBand(enabled, docBar_);
        Changed();
        return;
    }
    std::vector<int32_t> &disabled = Settings().DisabledToolbars;
    // Erasing before adding keeps at most one entry for the type, even if the stored list held
    // duplicates.
    std::erase(disabled, type);
    if (!enabled)
        disabled.push_back(type);
    Settings().Customized = true;
    Changed();
}

int TCustomizeToolbarsModel::CustomizedType(int selected) const
{
    // A negative value means that no row is selected. A disabled toolbar can be selected in the
    // list but not customised.
    return selected >= 0 && IsTypeEnabled(selected) ? selected : -1;
}

std::vector<int32_t> TCustomizeToolbarsModel::AvailableCommands(int type, int category) const
{
    std::vector<int32_t> available;
    if (type < 0)
        return available;
    const std::vector<int32_t> &onBar = ToolbarCommandList(Settings(), type);
    const bool userToolbar = type >= kCustomToolbar1 && type <= kCustomToolbar3;
    // A user toolbar may take commands of any category, so the caller's category picks the source;
    // every other toolbar is offered only its own type's commands, and category is ignored.
    const int source = userToolbar ? category : type;
    if (source < 0 || source >= kToolbarTypeCount)
        return available;
    for (int32_t command : ToolbarTypeInfo(source).Commands) {
        // Layout items in the type's own command list are left out here, since the separator and
        // the row break are added once at the end.
        if (command <= 0 || IsToolbarLayoutItem(command))
            continue;
        if (std::find(onBar.begin(), onBar.end(), command) != onBar.end())
            continue;
        // A command without a picture would have nothing to show on a button, unless it is a
        // combo, which draws its own control.
        if (GetCommandImageIndex(command) > 0 || IsComboCommand(command))
            available.push_back(command);
    }
    // These two are not compared with the toolbar's contents, so they stay on offer however often
    // the toolbar already uses them.
    available.push_back(kCmdToolbarSeparator);
    available.push_back(kCmdToolbarRowBreak);
    return available;
}

void TCustomizeToolbarsModel::SetCustomizeContext(bool on)
{
    Settings().CustomizeContextToolbars = on;
    Settings().Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::SetButtonSize(int size)
{
    // The size is the row of the dialog's combo box: a value below 0 becomes the smallest size,
    // one above tbsLarge the largest.
    Settings().ButtonSize = static_cast<TToolbarButtonSize>(std::clamp(size, 0, int(tbsLarge)));
    Settings().Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::SetCommandRows(int rows)
{
    // A value out of range is ignored rather than clamped: 0 or 6 rows leave the settings as they
    // were and do not mark them as customized.
    if (rows < kMinRows || rows > kMaxRows)
        return;
    Settings().CommandRows = static_cast<uint8_t>(rows);
    Settings().Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::SetIconBrightness(int brightness)
{
    Settings().IconBrightness = static_cast<uint8_t>(std::clamp(brightness, 0, kMaxBrightness));
    Settings().Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::RunOption(TCommandId id)
{
    // An id that is no option must return here, before the settings are marked as customized and
    // the bars rebuilt.
    if (!ApplyOption(Settings(), id))
        return;
    Settings().Customized = true;
    Changed();
}

int TCustomizeToolbarsModel::OptionState(TCommandId id) const
{
    return OptionStateOf(Settings(), id);
}

void TCustomizeToolbarsModel::SetToolbarWidth(int type, int32_t width)
{
    TToolbarSettings &settings = Settings();
    // The default is worked out from the present settings and the screen's DPI, so the same
    // dragged width can be the default in one setup and a custom width in another.
    const int32_t defaultWidth =
        GetToolbarDefaultWidth(settings, type, manager_.Screen().Dpi, ToolbarMetrics());
    // The type is used as an index without a check, so it must be a real toolbar type.
    settings.ToolbarWidths[static_cast<size_t>(type)] = width == defaultWidth ? 0 : width;
    settings.Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::SetVerticalBandWidth(int32_t width)
{
    TToolbarSettings &settings = Settings();
    // Button size and spacing both enter the default, so it has to be computed from the settings
    // as they stand at the time of the drag.
    const int32_t defaultWidth = DefaultVerticalBandWidth(
        settings.ButtonSize, settings.CompactSpacing, manager_.Screen().Dpi);
    settings.VerticalBandWidth = width == defaultWidth ? 0 : width;
    settings.Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::SetVerticalRows(int type, int32_t rows)
{
    if (type < 0 || type >= kToolbarTypeCount || rows < 1)
        return;
    // If the type's own value is 2 rows, a drag to 2 stores 0 and a drag to 3 stores 3.
    Settings().VerticalRows[size_t(type)] = rows == ToolbarTypeInfo(type).VerticalRows ? 0 : rows;
    Settings().Customized = true;
    Changed();
}

void TCustomizeToolbarsModel::RestoreDefaults()
{
    // Only the current style's configuration is reset; the other style keeps its changes. The
    // document bar goes back to its place at opening, not to a default place.
    Settings().Defaults(manager_.Screen());
    SetDocBarPlace(docBar_);
    Changed();
}

void TCustomizeToolbarsModel::Cancel()
{
    // Both configurations are written back, since the user may have switched style and changed
    // each of them. Changed comes last, so the bars are rebuilt once, from the fully restored
    // state.
    manager_.Settings(tsToolBands) = toolBands_;
    manager_.Settings(tsClassic) = classic_;
    GetOptionsHolder().View.Toolbars[kStyleByte] = style_;
    SetDocBarPlace(docBar_);
    Changed();
}

// ---------------------------------------------------------------------------

TCustomizeToolbarsForm::TCustomizeToolbarsForm(TCustomizeToolbarsModel &model, QWidget *owner)
    : TStdDlgForm(owner), BandBtn(new QRadioButton(QStringLiteral("Tool b&ands"))),
      ClassicBtn(new QRadioButton(QStringLiteral("C&lassic toolbars"))),
      EnabledListBox(new QListWidget),
      CustomizeContextChkBx(new QCheckBox(QStringLiteral("customize conte&xt toolbars"))),
      BtnSizeCmbBx(new QComboBox), RowEdt(new QSpinBox), BrightnessTrackBar(new QSlider),
      MoreBtn(new QPushButton(QStringLiteral("More Options"))),
      InfoLbl(new QLabel(QStringLiteral(
          "To resize the toolbar, grab && drag its red border.\n"
          "Use drag && drop to reorder icons on the toolbar.\n"
          "Drag icon off the toolbar to remove command from the toolbar.\n"
          "Use the list of available commands to grab and drag icons onto the toolbar."))),
      CatLbl(new QLabel(QStringLiteral("Command &category:"))), CatCmbBx(new QComboBox),
      CmdLbl(new QLabel(QStringLiteral("Available commands:"))),
      CommandList(new TCommandBar(-1, nullptr)),
      DefBtn(new QPushButton(QStringLiteral("Restore &Default"))), model_(model)
{
    setObjectName(QStringLiteral("CustomizeToolbarsForm"));
    setWindowTitle(QStringLiteral("Customize Toolbars"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetHelpContext(kHelpContext);
    InfoLbl->setTextFormat(Qt::PlainText);
    // A label without a buddy shows ampersands as they are, so the doubled ones in the text are
    // reduced to one.
    InfoLbl->setText(InfoLbl->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    BtnSizeCmbBx->setObjectName(QStringLiteral("BtnSizeCmbBx"));
    // The order must follow the values of TToolbarButtonSize, because the row number is stored as
    // the size and the size is set back as the row.
    BtnSizeCmbBx->addItems(
        {QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large")});
    RowEdt->setRange(kMinRows, kMaxRows);
    CatCmbBx->setObjectName(QStringLiteral("CatCmbBx"));
    // The three user toolbars are skipped as they are no source of commands. Each item carries its
    // type as data, since a row number need not equal the type once types are left out.
    for (int type = 0; type < kHelpToolbar + 1; ++type)
        if (type < kCustomToolbar1 || type > kCustomToolbar3)
            CatCmbBx->addItem(TypeName(type, tsToolBands), type);
    CatLbl->setBuddy(CatCmbBx);
    BrightnessTrackBar->setOrientation(Qt::Horizontal);
    BrightnessTrackBar->setRange(0, kMaxBrightness);
    EnabledListBox->setObjectName(QStringLiteral("EnabledListBox"));
    CommandList->HintAtPointer = true;
    CommandList->TooltipMode = 1;
    CommandList->BorderSides = 15;
    CommandList->setMinimumSize(402, 223);

    auto *more = new QMenu(this);
    LoadLocalizedMenu(*more, "TBAROPT");
    for (QAction *item : more->actions()) {
        // Separators stay uncheckable; every other item can show whether its option is on.
        item->setCheckable(!item->isSeparator());
        connect(item, &QAction::triggered, this, [this, item] {
            model_.RunOption(item->data().toInt());
            Refresh();
        });
    }
    connect(more, &QMenu::aboutToShow, this, [this, more] {
        // The marks are set afresh each time the menu opens, as the options can also change
        // through commands outside the dialog. setChecked does not emit triggered, so this runs no
        // option.
        for (QAction *item : more->actions())
            item->setChecked(model_.OptionState(item->data().toInt()) == 1);
    });
    MoreBtn->setMenu(more);

    auto *left = new QVBoxLayout;
    left->addWidget(BandBtn);
    left->addWidget(ClassicBtn);
    auto *listLabel = new QLabel(QStringLiteral("&Enabled toolbars:"));
    listLabel->setBuddy(EnabledListBox);
    left->addWidget(listLabel);
    left->addWidget(EnabledListBox, 1);
    left->addWidget(CustomizeContextChkBx);
    auto *right = new QVBoxLayout;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Button &size:"), BtnSizeCmbBx);
    form->addRow(QStringLiteral("Command &rows:"), RowEdt);
    form->addRow(QStringLiteral("Icon &brightness:"), BrightnessTrackBar);
    right->addLayout(form);
    right->addWidget(MoreBtn, 0, Qt::AlignLeft);
    right->addWidget(InfoLbl);
    auto *category = new QHBoxLayout;
    category->addWidget(CatLbl);
    category->addWidget(CatCmbBx, 1);
    right->addLayout(category);
    right->addWidget(CmdLbl);
    right->addWidget(CommandList, 1);
    right->addWidget(DefBtn, 0, Qt::AlignLeft);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 2);
    // The bottom margin leaves room for the dialog's standard buttons: with a button height of 25
    // and a bottom margin of 8 it would be 25 + 2 * 8 = 41.
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    columns->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                                metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(columns);
    resize(620, 497);

    // These use clicked, which setChecked does not emit, so Refresh can set the buttons without
    // being taken for the user.
    for (QObject *sender :
         std::initializer_list<QObject *>{BandBtn, ClassicBtn, CustomizeContextChkBx})
        connect(static_cast<QAbstractButton *>(sender), &QAbstractButton::clicked, this,
                [this, sender] { ControlChange(sender); });
    connect(EnabledListBox, &QListWidget::itemChanged, this,
            [this] { ControlChange(EnabledListBox); });
    // Selecting another row changes no setting; it only changes which toolbar is customised and
    // which commands are offered.
    connect(EnabledListBox, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
    connect(BtnSizeCmbBx, &QComboBox::activated, this, [this] { ControlChange(BtnSizeCmbBx); });
    connect(CatCmbBx, &QComboBox::activated, this, [this] { Refresh(); });
    connect(RowEdt, &QSpinBox::valueChanged, this, [this] { ControlChange(RowEdt); });
    connect(BrightnessTrackBar, &QSlider::valueChanged, this,
            [this] { ControlChange(BrightnessTrackBar); });
    connect(DefBtn, &QPushButton::clicked, this, [this] { ControlChange(DefBtn); });
    Refresh();
}

void TCustomizeToolbarsForm::SelectType(int type)
{
    // A type that is not listed leaves the selection as it was.
    for (int i = 0; i < EnabledListBox->count(); ++i)
        if (EnabledListBox->item(i)->data(Qt::UserRole).toInt() == type)
            EnabledListBox->setCurrentRow(i);
    // Changing the row already refreshes through currentRowChanged; this call covers the case
    // where the type's row was current before.
    Refresh();
}

int TCustomizeToolbarsForm::SelectedType() const
{
    const QListWidgetItem *item = EnabledListBox->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TCustomizeToolbarsForm::Refresh()
{
    // Two guards are at work: the flag makes ControlChange ignore signals from controls set here,
    // and the blocker keeps the list from starting another Refresh while it is cleared and
    // refilled.
    refreshing_ = true;
    const QSignalBlocker quietList(EnabledListBox);
    BandBtn->setChecked(model_.Style() == tsToolBands);
    ClassicBtn->setChecked(model_.Style() == tsClassic);
    // The selection must be read before the list is cleared; it is kept by type, because the rows
    // shift when the style or the context option changes.
    const int selected = SelectedType();
    EnabledListBox->clear();
    for (int type : model_.ListedTypes()) {
        auto *item = new QListWidgetItem(TypeName(type, model_.Style()), EnabledListBox);
        item->setData(Qt::UserRole, type);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (model_.IsTypeLocked(type)) {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // The partial mark shows a toolbar that is on and cannot be switched off.
            // ControlChange reads it as enabled, and SetTypeEnabled ignores the locked type
            // anyway.
            item->setCheckState(Qt::PartiallyChecked);
        } else {
            item->setCheckState(model_.IsTypeEnabled(type) ? Qt::Checked : Qt::Unchecked);
        }
        if (type == selected)
            EnabledListBox->setCurrentItem(item);
    }
    // The former type may have left the list, as after a change of style, or nothing was selected
    // yet. The first row that is not unticked is then taken, or row 0 if all are unticked, so that
    // there is usually a toolbar to customise.
    if (EnabledListBox->currentRow() < 0) {
        int row = 0;
        for (int i = 0; i < EnabledListBox->count(); ++i)
            if (EnabledListBox->item(i)->checkState() != Qt::Unchecked) {
                row = i;
                break;
            }
        EnabledListBox->setCurrentRow(row);
    }
    const int customized = model_.CustomizedType(SelectedType());
    InfoLbl->setVisible(customized >= 0 && customized != kDocumentBarToolbar);
    const bool userToolbar = customized >= kCustomToolbar1 && customized <= kCustomToolbar3;
    CatLbl->setVisible(userToolbar);
    CatCmbBx->setVisible(userToolbar);
    CmdLbl->setVisible(customized >= 0);
    CommandList->setVisible(customized >= 0);
    // Set before the bars are updated below, so that they repaint with the new customised type.
    CustomizedToolbarType() = customized;
    std::vector<int32_t> available =
        model_.AvailableCommands(customized, CatCmbBx->currentData().toInt());
    available.push_back(0);
    CommandList->TooltipMode = customized == kHelpToolbar ? 0 : 1;
    // The lower limit of 402 matches the list's minimum width; the first call comes from the
    // constructor, before the layout has given the list its size.
    CommandList->BuildControls(available, 0, std::max(CommandList->width(), 402), kUnlimitedRows,
                               customized, kBuildKeepSize | kBuildListMode);
    CommandList->UpdateButtonStates();
    if (TCommandBarBand *band = MainCommandBand())
        for (int type = 0; type < kToolbarTypeCount; ++type) {
            band->Bar(type).update();
            if (TCommandBar *inner = band->Bar(type).InnerBar())
                inner->update();
        }
    const TToolbarSettings &settings = model_.Settings();
    {
        // The spin box and the slider emit valueChanged for values set by code too, so they are
        // silenced while the settings are shown.
        const QSignalBlocker a(BtnSizeCmbBx), b(RowEdt), c(BrightnessTrackBar);
        CustomizeContextChkBx->setChecked(settings.CustomizeContextToolbars);
        BtnSizeCmbBx->setCurrentIndex(settings.ButtonSize);
        RowEdt->setValue(settings.CommandRows);
        // The number of command rows can be changed only while the band is at the top.
        RowEdt->setEnabled(GetToolBandPosition() == bpTop);
        BrightnessTrackBar->setValue(settings.IconBrightness);
    }
    DefBtn->setEnabled(model_.CanRestoreDefaults());
    refreshing_ = false;
}

void TCustomizeToolbarsForm::ControlChange(QObject *sender)
{
    // Without this check, showing the settings would write them back and refresh again without
    // end.
    if (refreshing_)
        return;
    if (sender == BandBtn && BandBtn->isChecked())
        model_.SetStyle(tsToolBands);
    else if (sender == ClassicBtn && ClassicBtn->isChecked())
        model_.SetStyle(tsClassic);
    else if (sender == EnabledListBox)
        for (int i = 0; i < EnabledListBox->count(); ++i) {
            // The signal does not say here which row changed, so all rows are passed and
            // SetTypeEnabled drops those that already match.
            const QListWidgetItem *item = EnabledListBox->item(i);
            model_.SetTypeEnabled(item->data(Qt::UserRole).toInt(),
                                  item->checkState() != Qt::Unchecked);
        }
    else if (sender == CustomizeContextChkBx)
        model_.SetCustomizeContext(CustomizeContextChkBx->isChecked());
    else if (sender == BtnSizeCmbBx)
        model_.SetButtonSize(std::max(0, BtnSizeCmbBx->currentIndex()));
    else if (sender == RowEdt)
        model_.SetCommandRows(RowEdt->value());
    else if (sender == BrightnessTrackBar)
        model_.SetIconBrightness(BrightnessTrackBar->value());
    else if (sender == DefBtn &&
             AskYesNo("Do you want to restore the original toolbar settings of Quillmar?"))
        model_.RestoreDefaults();
    // Runs even when nothing was changed, for instance after a No to the question, and brings all
    // controls in line after a change that affects several of them.
    Refresh();
}

namespace {

// The open dialog hears the band's toolbars: a click chooses a toolbar, drags store their
// widths and rows, and each change shows in the dialog.
class DialogCustomizing : public ToolbarCustomizing
{
public:
    DialogCustomizing(TCustomizeToolbarsForm &form, TCustomizeToolbarsModel &model)
        : form_(form), model_(model)
    {
    }
    void ToolbarClicked(int type) override { form_.SelectType(type); }
    void CommandsChanged() override
    {
        // The command list was changed on the bar itself and not by a model setter, so the
        // settings are applied here. The other handlers go through the model, which applies them
        // on its own.
        ApplyToolbarSettings();
        form_.Refresh();
    }
    void ToolbarWidthDragged(int type, int32_t width) override
    {
        model_.SetToolbarWidth(type, width);
        form_.Refresh();
    }
    void VerticalRowsDragged(int type, int32_t rows) override
    {
        model_.SetVerticalRows(type, rows);
        form_.Refresh();
    }
    void VerticalBandWidthDragged(int32_t width) override
    {
        model_.SetVerticalBandWidth(width);
        form_.Refresh();
    }

private:
    TCustomizeToolbarsForm &form_;
    TCustomizeToolbarsModel &model_;
};

} // namespace

void RunCustomizeToolbars()
{
    // The pointer becomes null by itself when the dialog is deleted on closing, so a second call
    // while it is open only brings it to the front.
    static QPointer<TCustomizeToolbarsForm> open;
    if (!ToolbarManagerExists())
        return;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Customize mode is on before the settings are applied, so that the bars are rebuilt in that
    // mode.
    GetCommandManager().SetCustomizingToolbars(true);
    auto model =
        std::make_shared<TCustomizeToolbarsModel>(GetToolbarManager(), ApplyToolbarSettings);
    ApplyToolbarSettings();
    // Modeless, so that the band's toolbars take the drags while it is open.
    auto *form = new TCustomizeToolbarsForm(*model, GetMainForm());
    open = form;
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Heard until the dialog finishes; it lives as long as the dialog's connection.
    auto customizing = std::make_shared<DialogCustomizing>(*form, *model);
    // The slot receives a plain pointer; the shared pointer captured by the finished handler keeps
    // the object alive.
    ToolbarCustomizingSlot().Install(customizing.get());
    // The captures also keep the model alive, which the form uses by reference. Customize mode,
    // the customised type and the slot are reset first, so the bars rebuilt by either branch are
    // ordinary ones again. Any result other than mrOk counts as Cancel.
    QObject::connect(form, &QDialog::finished, form, [model, customizing](int result) {
        GetCommandManager().SetCustomizingToolbars(false);
        CustomizedToolbarType() = -1;
        ToolbarCustomizingSlot().Install(nullptr);
        if (result != mrOk)
            model->Cancel();
        else
            ApplyToolbarSettings();
        MainPendingFlags().SettingsSavePending = true;
    });
    form->show();
    // Centred at the bottom of the work area, clear of the band.
    if (const QScreen *screen = form->screen()) {
        // The move follows show(), since frameGeometry includes the window frame only then. In a
        // work area of 1920 by 1040 at the origin, a frame of 640 by 530 goes to x = 959 - 320 =
        // 639 and y = 1039 - 530 = 509.
        const QRect area = screen->availableGeometry();
        form->move(area.center().x() - form->frameGeometry().width() / 2,
                   area.bottom() - form->frameGeometry().height());
    }
    form->activateWindow();
}

bool ExecuteToolbarOptionCommand(TCommandId id)
{
    // Ids outside 1500 to 1506 are refused, so a caller can pass any command and learn from the
    // result whether it was handled.
    if (!ToolbarManagerExists() || id < kCompactSpacing || id > kShowPreviewsItem)
        return false;
    TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    if (!ApplyOption(settings, id))
        return false;
    settings.Customized = true;
    ApplyToolbarSettings();
    return true;
}

int ToolbarOptionCommandState(TCommandId id)
{
    return ToolbarManagerExists() ? OptionStateOf(GetToolbarManager().CurrentSettings(), id) : 0;
}
