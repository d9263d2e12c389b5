#include "app/commands/tools/CustomizeStatusBar.h"

#include "app/core/UIUpdate.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/StatusBarPanels.h"
#include "embedded/UITextIds.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kHelpContext = 223150;
constexpr int kClientWidth = 261;
constexpr int kClientHeight = 434;
constexpr int kListWidth = 240;
constexpr int kListHeight = 340;

QLabel *BoldLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TCustomizeStatusBarModel::TCustomizeStatusBarModel(int32_t &set, std::function<void()> applied)
    : set_(set), original_(set), applied_(std::move(applied))
{
}

int TCustomizeStatusBarModel::ItemCount() const
{
    return kStatusPanelCount;
}

bool TCustomizeStatusBarModel::Checked(int item) const
{
    return (uint32_t(set_) & PanelBit(item)) != 0;
}

bool TCustomizeStatusBarModel::Locked(int item) const
{
    return item == spNotifications;
}

void TCustomizeStatusBarModel::Apply()
{
    set_ = int32_t(uint32_t(set_) | PanelBit(spNotifications));
    if (applied_)
        applied_();
}

void TCustomizeStatusBarModel::SetChecked(int item, bool checked)
{
    if (Locked(item) || item < 0 || item >= kStatusPanelCount)
        return;
    set_ = int32_t(checked ? uint32_t(set_) | PanelBit(item) : uint32_t(set_) & ~PanelBit(item));
    Apply();
}

void TCustomizeStatusBarModel::SetAll(bool checked)
{
    const uint32_t items = PanelBit(spNotifications) - 1;
    set_ = int32_t(checked ? uint32_t(set_) | items : uint32_t(set_) & ~items);
    Apply();
}

bool TCustomizeStatusBarModel::AllChecked() const
{
    const uint32_t items = PanelBit(spNotifications) - 1;
    return (uint32_t(set_) & items) == items;
}

void TCustomizeStatusBarModel::Cancel()
{
    set_ = original_;
    if (applied_)
        applied_();
}

TCustomizeStatusBarForm::TCustomizeStatusBarForm(TCustomizeStatusBarModel &model, QWidget *owner)
    : TStdDlgForm(owner), ChkLstBx(new QListWidget),
      SelectAllChkBx(new QCheckBox(QStringLiteral("Select &all"))), model_(model)
{
    setObjectName(QStringLiteral("CustomizeStatusBarForm"));
    setWindowTitle(QStringLiteral("Status Bar"));
    SetHelpContext(kHelpContext);
    // The panel names follow one another in panel order.
    for (int item = 0; item < model.ItemCount(); ++item)
        ChkLstBx->addItem(QString::fromUtf8(GetUIText(kTextCaretPositionPageAndSection + item)));
    ChkLstBx->setFixedSize(kListWidth, kListHeight);
    ShowChecks();
    ChkLstBx->setCurrentRow(0);
    connect(ChkLstBx, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { ChkLstBxClickCheck(item); });
    connect(SelectAllChkBx, &QCheckBox::clicked, this, [this](bool checked) {
        model_.SetAll(checked);
        ShowChecks();
    });
    auto *column = new QVBoxLayout;
    column->addWidget(BoldLabel(
        QStringLiteral("&Check the items that you would like to be displayed on the status bar:"),
        ChkLstBx));
    column->addWidget(ChkLstBx);
    column->addWidget(SelectAllChkBx);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    column->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                               metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(column);
    resize(kClientWidth, kClientHeight);
    ready_ = true;
}

void TCustomizeStatusBarForm::showEvent(QShowEvent *event)
{
    TStdDlgForm::showEvent(event);
    ChkLstBx->setFocus(); // the list, not the button row made before it, takes the keys
}

void TCustomizeStatusBarForm::ShowChecks()
{
    const QSignalBlocker quiet(ChkLstBx);
    for (int item = 0; item < model_.ItemCount(); ++item) {
        QListWidgetItem *row = ChkLstBx->item(item);
        if (model_.Locked(item)) {
            row->setFlags(row->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
            row->setCheckState(Qt::PartiallyChecked);
        } else {
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(model_.Checked(item) ? Qt::Checked : Qt::Unchecked);
        }
    }
    SelectAllChkBx->setChecked(model_.AllChecked());
}

void TCustomizeStatusBarForm::ChkLstBxClickCheck(QListWidgetItem *item)
{
    if (!ready_)
        return;
    model_.SetChecked(ChkLstBx->row(item), item->checkState() == Qt::Checked);
    ShowChecks();
}

void RunCustomizeStatusBar()
{
    TCustomizeStatusBarModel model(GetOptionsHolder().View.SBarPanels3, UpdateUINow);
    TCustomizeStatusBarForm form(model, GetMainForm());
    if (form.exec() != mrOk)
        model.Cancel();
}
