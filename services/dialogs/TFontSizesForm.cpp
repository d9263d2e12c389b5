/*
 * Edits a list of font sizes that stays sorted, free of duplicates and never empty. The model
 * holds the list and the selected index, and after each button the form refills its list box from
 * them. A row picked by the user goes back to the model, while updating_ mutes the row changes
 * that the refill itself causes. Sizes are typed in tenths of a point but stored in half-points.
 */
#include "services/dialogs/TFontSizesForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TValEdit.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionSections.h"
#include "platform/LengthUnits.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// In tenths of a point: the range is 2 to 2000 points and the field starts at 10.
constexpr int32_t kMinTenths = 20;
constexpr int32_t kMaxTenths = 20000;
constexpr int32_t kStartTenths = 100;
constexpr char kLastSizeMessage[] = "Font sizes must include at least one item.";

QString PointsText(int32_t halfPoints)
{
    // An odd count ends in a half: 21 half-points give "10.5", 20 give "10".
    return halfPoints % 2 == 0 ? QString::number(halfPoints / 2)
                               : QStringLiteral("%1.5").arg(halfPoints / 2);
}

} // namespace

FontSizesModel::FontSizesModel(std::vector<int32_t> halfPoints) : sizes_(std::move(halfPoints))
{
    // unique drops only neighbouring equals, so the sort must come first. The binary search in Add
    // needs the order too.
    std::sort(sizes_.begin(), sizes_.end());
    sizes_.erase(std::unique(sizes_.begin(), sizes_.end()), sizes_.end());
    if (sizes_.empty())
        sizes_ = DefaultSizes();
}

const std::vector<int32_t> &FontSizesModel::DefaultSizes()
{
    return BuiltInFontSizes();
}

void FontSizesModel::Select(int32_t index)
{
    // The list must not be empty here, or the upper bound would be -1, below the lower one.
    selected_ = std::clamp(index, 0, static_cast<int32_t>(sizes_.size()) - 1);
}

void FontSizesModel::Add(int32_t tenths)
{
    if (tenths < kMinTenths || tenths > kMaxTenths)
        return;
    // Whole-number division cuts downwards: 107 tenths become 21 half-points, which is 10.5
    // points.
    const int32_t halfPoints = tenths / kTenthsPerHalfPoint;
    const auto at = std::lower_bound(sizes_.begin(), sizes_.end(), halfPoints);
    // Taken before the insertion, which can invalidate the iterator. The index fits both cases, as
    // a new size lands exactly there.
    const auto index = at - sizes_.begin();
    if (at == sizes_.end() || *at != halfPoints)
        sizes_.insert(at, halfPoints);
    selected_ = static_cast<int32_t>(index);
}

bool FontSizesModel::Remove()
{
    if (sizes_.size() <= 1)
        return false;
    sizes_.erase(sizes_.begin() + selected_);
    // The same index now names the next entry. If the last of three went, index 2 is clamped to 1.
    Select(selected_);
    return true;
}

void FontSizesModel::RestoreDefault()
{
    sizes_ = DefaultSizes();
    Select(selected_);
}

TFontSizesForm::TFontSizesForm(std::vector<int32_t> halfPoints, QWidget *owner)
    : TStdDlgForm(owner), LstBx(new QListWidget), UpDnEdt(new TValEdit),
      AddBtn(new QPushButton(QStringLiteral("&Add"))),
      DelBtn(new QPushButton(QStringLiteral("&Remove"))),
      RestoreBtn(new QPushButton(QStringLiteral("Restore &Default"))), model_(std::move(halfPoints))
{
    setWindowTitle(QStringLiteral("Font Sizes"));
    UpDnEdt->Rules().Min = kMinTenths;
    UpDnEdt->Rules().Max = kMaxTenths;
    UpDnEdt->Rules().SepDigits = 1;
    UpDnEdt->SetValue(kStartTenths);
    auto *layout = new QGridLayout;
    layout->addWidget(UpDnEdt, 0, 0);
    layout->addWidget(LstBx, 1, 0, 4, 1);
    layout->addWidget(AddBtn, 0, 1);
    layout->addWidget(DelBtn, 1, 1);
    layout->addWidget(RestoreBtn, 2, 1);
    layout->setRowStretch(4, 1);
    SetStdDialogLayout(*this, layout);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(RestoreBtn, &QPushButton::clicked, this, [this] { RestoreBtnClick(); });
    connect(LstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!updating_ && row >= 0)
            model_.Select(row);
    });
    Fill();
}

void TFontSizesForm::AddBtnClick()
{
    if (!UpDnEdt->Validate())
        return;
    model_.Add(UpDnEdt->Value());
    Fill();
}

void TFontSizesForm::DelBtnClick()
{
    if (!model_.Remove())
        ShowInfoMessage(kLastSizeMessage);
    Fill();
}

void TFontSizesForm::RestoreBtnClick()
{
    model_.RestoreDefault();
    Fill();
}

void TFontSizesForm::Fill()
{
    updating_ = true;
    LstBx->clear();
    for (int32_t size : model_.Sizes())
        LstBx->addItem(PointsText(size));
    LstBx->setCurrentRow(model_.Selected());
    RestoreBtn->setEnabled(model_.RestoreEnabled());
    updating_ = false;
}

bool ShowFontSizesDialog(std::vector<int32_t> &halfPoints)
{
    TFontSizesForm form(halfPoints);
    if (form.exec() != mrOk)
        return false;
    // Only OK gets this far, so Cancel leaves the caller's list as it was.
    halfPoints = form.Model().Sizes();
    return true;
}
