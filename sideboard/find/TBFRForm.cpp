/*
 * Shows the batch editor dialog and passes user actions on to its model. List and button signals
 * all arrive in ControlChange, which calls the model and then has Fill rebuild both lists and the
 * button states from it. The widgets therefore hold no state of their own beyond the rows just
 * clicked. The options receive the edited batches only when OK is pressed and the model's check
 * passes.
 */
#include "sideboard/find/TBFRForm.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/PanelText.h"
#include "sideboard/find/SavedSearchEditor.h"
#include "sideboard/find/SavedSearchStorage.h"
#include "sideboard/find/SearchListDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr uint32_t kBatchHelpContext = 217200;

void FillList(QListWidget &list, const std::vector<WideString> &texts, int32_t current)
{
    // Clearing and setting the row both make the list emit currentRowChanged, which is why Fill
    // lowers ready_ around these calls.
    list.clear();
    for (const WideString &text : texts)
        list.addItem(PanelText(text));
    list.setCurrentRow(current);
}

int32_t IndexOfSearch(const std::vector<WideString> &searches, const WideString &name)
{
    const auto at = std::find(searches.begin(), searches.end(), name);
    // A name that is not in the list, such as an empty one, selects the first search.
    return at == searches.end() ? 0 : static_cast<int32_t>(at - searches.begin());
}

} // namespace

TBFRForm::TBFRForm(QWidget *owner, const WideString &batchName, int32_t searchIndex)
    : TStdDlgForm(owner), LstBx(new QListWidget),
      NewBtn(new QPushButton(QStringLiteral("&New..."))),
      RenBtn(new QPushButton(QStringLiteral("&Rename..."))),
      DupBtn(new QPushButton(QStringLiteral("Du&plicate As..."))),
      DelBtn(new QPushButton(QStringLiteral("&Delete"))), LstBx2(new QListWidget),
      AddBtn(new QPushButton(QStringLiteral("&Add..."))),
      UpBtn(new QPushButton(QStringLiteral("Move &Up"))),
      DnBtn(new QPushButton(QStringLiteral("Move Do&wn"))),
      DelBtn2(new QPushButton(QStringLiteral("D&elete"))),
      model_(GetOptionsHolder().General.BFR, batchName, searchIndex)
{
    SetHelpContext(kBatchHelpContext);
    setWindowTitle(QStringLiteral("Edit Batch Find & Replace"));
    auto *grid = new QGridLayout;
    auto *batchLbl = new QLabel(QStringLiteral("&Batch Find && Replace:"));
    batchLbl->setBuddy(LstBx);
    grid->addWidget(batchLbl, 0, 0);
    // The list spans rows 1 to 5 beside its four buttons in rows 1 to 4. The second group repeats
    // this from row 7, below its label in row 6.
    grid->addWidget(LstBx, 1, 0, 5, 1);
    int row = 1;
    for (QPushButton *button : {NewBtn, RenBtn, DupBtn, DelBtn})
        grid->addWidget(button, row++, 1);
    auto *searchesLbl = new QLabel(QStringLiteral("&Included saved searches:"));
    searchesLbl->setBuddy(LstBx2);
    grid->addWidget(searchesLbl, 6, 0);
    grid->addWidget(LstBx2, 7, 0, 5, 1);
    row = 7;
    for (QPushButton *button : {AddBtn, UpBtn, DnBtn, DelBtn2})
        grid->addWidget(button, row++, 1);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The bottom margin leaves room for the dialog's standard buttons with a gap above and below
    // them: a height of 25 and a margin of 8 would give 41.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(grid);
    connect(LstBx, &QListWidget::currentRowChanged, this, [this] { ControlChange(LstBx); });
    connect(LstBx2, &QListWidget::currentRowChanged, this, [this] { ControlChange(LstBx2); });
    for (QPushButton *button : {NewBtn, RenBtn, DupBtn, DelBtn, AddBtn, UpBtn, DnBtn, DelBtn2})
        connect(button, &QPushButton::clicked, this, [this, button] { ControlChange(button); });
    // Comes after the connections; the row changes it causes are ignored through ready_.
    Fill();
}

void TBFRForm::Fill()
{
    // While this is false, ControlChange returns at once. Otherwise refilling a list would select
    // rows in the model and call Fill again from within itself.
    ready_ = false;
    FillList(*LstBx, model_.Names(), model_.CurrentIndex());
    FillList(*LstBx2, model_.Searches(), model_.SearchIndex());
    const bool batch = model_.HasBatch();
    for (QPushButton *button : {RenBtn, DupBtn, DelBtn, AddBtn})
        button->setEnabled(batch);
    UpBtn->setEnabled(model_.CanMoveUp());
    DnBtn->setEnabled(model_.CanMoveDown());
    DelBtn2->setEnabled(model_.HasSearchSelected());
    ready_ = true;
}

void TBFRForm::ControlChange(QObject *sender)
{
    // Drops the signals that Fill itself causes, so that only user actions reach the model.
    if (!ready_)
        return;
    if (sender == LstBx)
        model_.SelectBatch(LstBx->currentRow());
    else if (sender == LstBx2)
        model_.SelectSearch(LstBx2->currentRow());
    else if (sender == NewBtn)
        model_.New();
    else if (sender == RenBtn)
        model_.RenameCurrent();
    else if (sender == DupBtn)
        model_.DuplicateCurrent();
    else if (sender == DelBtn)
        model_.DeleteCurrent();
    else if (sender == AddBtn)
        model_.AddSearch([](WideString &name) {
            // The model calls this to get a name. False means the chooser was not confirmed;
            // otherwise the chosen index is looked up in the live saved-search list.
            int32_t index = 0;
            if (!ChooseSavedSearch(seChoose, index))
                return false;
            name = SavedSearches().Entries[size_t(index)].Name;
            return true;
        });
    else if (sender == UpBtn || sender == DnBtn)
        model_.MoveSearch(sender == UpBtn ? -1 : 1);
    else if (sender == DelBtn2)
        model_.DeleteSearch();
    // Runs whatever the action was, even a cancelled one, so the lists and enabled buttons match
    // the model again.
    Fill();
}

void TBFRForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class has to handle the click first, since the modal result read next depends on
    // it.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!model_.CheckAll()) {
        // A failed check withdraws the OK by clearing the result, and the refill shows the model's
        // current selection. The options are left as they were.
        SetModalResult(0);
        Fill();
        return;
    }
    GetOptionsHolder().General.BFR = model_.Items();
}

void ShowBatchFindReplaceEditor(const WideString &batchName, const WideString &searchName)
{
    // The form takes an index while the caller has a name, so a temporary editor on the same list
    // and batch supplies the searches to look it up in. It is discarded once they are copied.
    const std::vector<WideString> searches =
        BatchEditor(GetOptionsHolder().General.BFR, batchName, 0).Searches();
    TBFRForm form(nullptr, batchName, IndexOfSearch(searches, searchName));
    form.exec();
}
