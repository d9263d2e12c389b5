/*
 * Presents the optional messages as a checkable list and keeps the user's edits in model_ until OK
 * commits them. Ticks and chosen answers travel through Qt signals into the model, and the answer
 * box is then read back from the model for the selected row. Rows follow
 * OptionalMessagesModel::DisplayOrder(), so shortened_ and the hint lookup use the row number,
 * while each item carries its model entry under Qt::UserRole.
 */
#include "services/dialogs/TOptionalMsgForm.h"

#include "forms/StdDialogLayout.h"
#include "foundation/ModalResult.h"
#include "foundation/PanelMetrics.h"
#include "foundation/text/UITextCatalogue.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Optional Messages";
constexpr char kAnswerPrompt[] = "The highlighted message will not be shown. Quillmar will assume "
                                 "that your default answer is:";
constexpr int32_t kListWidth = 560;
constexpr int32_t kListHeight = 300;
constexpr int32_t kLineSpare = 10;
// The hints of this dialog are long sentences: they stay ten times the usual time.
constexpr int32_t kHintHidePause = 2500;
constexpr int32_t kLongHintFactor = 10;

// Drops every '&' from the button's caption, so "&Yes" is listed as "Yes".
QString CaptionWithoutAccelerator(int32_t button)
{
    return QString::fromUtf8(GetUIText(ButtonCaptionId(button))).remove(QLatin1Char('&'));
}

} // namespace

TOptionalMsgForm::TOptionalMsgForm(QWidget *owner)
    : TStdDlgForm(owner), ChkLstBx(new QListWidget),
      Lbl2(new QLabel(QString::fromUtf8(kAnswerPrompt))), AnswerCmbBx(new QComboBox)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    ChkLstBx->setFixedSize(ScaleFrom96Dpi(kListWidth), ScaleFrom96Dpi(kListHeight));
    ChkLstBx->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ChkLstBx->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tool tip events of an item view arrive at its viewport, so a filter on the list itself would
    // not see them.
    ChkLstBx->viewport()->installEventFilter(this);
    Lbl2->setWordWrap(true);
    Lbl2->setBuddy(AnswerCmbBx);
    AnswerCmbBx->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *layout = new QVBoxLayout;
    layout->addWidget(ChkLstBx);
    layout->addWidget(Lbl2);
    layout->addWidget(AnswerCmbBx, 0, Qt::AlignLeft);
    SetStdDialogLayout(*this, layout);
    // Filled before the signals are connected, so setting the check marks does not reach the
    // handlers.
    FillList();

    connect(ChkLstBx, &QListWidget::currentRowChanged, this, [this] { ChkLstBxClick(); });
    connect(ChkLstBx, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { ChkLstBxClickCheck(ChkLstBx->row(item)); });
    connect(AnswerCmbBx, &QComboBox::activated, this, [this] { AnswerCmbBxChange(); });
    ChkLstBx->setCurrentRow(0);
    // Called directly as well, because currentRowChanged stays silent when the row does not
    // change, as with an empty list; the answer box would then remain visible without a message.
    RefreshAnswerBox();
}

void TOptionalMsgForm::FillList()
{
    filling_ = true;
    const QStyle *style = ChkLstBx->style();
    // The width was fixed in the constructor, so it is final before the dialog is shown. With a 13
    // pixel indicator and a 17 pixel scroll bar, a 560 pixel list leaves 560 - 13 - 17 - 10 = 520
    // for the text.
    const int32_t room = ChkLstBx->width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                         style->pixelMetric(QStyle::PM_ScrollBarExtent) - kLineSpare;
    const QFontMetrics metrics(ChkLstBx->font());
    for (int32_t entry : OptionalMessagesModel::DisplayOrder()) {
        const QString line = QString::fromUtf8(OptionalMessagesModel::LineText(entry));
        const QString shown = metrics.elidedText(line, Qt::ElideRight, room);
        // One flag is appended per row and none is removed, so flags and rows agree as long as the
        // list is filled once.
        shortened_.push_back(shown != line);
        auto *item = new QListWidgetItem(shown, ChkLstBx);
        item->setData(Qt::UserRole, entry);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(model_.IsShown(entry) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

int32_t TOptionalMsgForm::SelectedEntry() const
{
    const QListWidgetItem *item = ChkLstBx->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TOptionalMsgForm::ChkLstBxClick()
{
    RefreshAnswerBox();
}

void TOptionalMsgForm::RefreshAnswerBox()
{
    const int32_t entry = SelectedEntry();
    const bool visible = entry >= 0 && model_.AnswerBoxVisible(entry);
    Lbl2->setVisible(visible);
    AnswerCmbBx->setVisible(visible);
    if (!visible)
        return;
    // Refilling does not write to the model: the constructor listens to activated, which a change
    // made by code does not emit.
    AnswerCmbBx->clear();
    for (int32_t answer : OptionalMessagesModel::AllowedAnswers(entry))
        AnswerCmbBx->addItem(CaptionWithoutAccelerator(answer), answer);
    // An answer that is not among the allowed ones gives index -1, which leaves the box without a
    // selection.
    AnswerCmbBx->setCurrentIndex(AnswerCmbBx->findData(model_.Answer(entry)));
}

void TOptionalMsgForm::ChkLstBxClickCheck(int32_t row)
{
    if (filling_ || row < 0)
        return;
    const QListWidgetItem *item = ChkLstBx->item(row);
    model_.SetShown(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    // The ticked row need not be the selected one; the answer box is refreshed for the selected
    // entry either way.
    RefreshAnswerBox();
}

void TOptionalMsgForm::AnswerCmbBxChange()
{
    const int32_t entry = SelectedEntry();
    if (entry >= 0 && AnswerCmbBx->currentIndex() >= 0)
        model_.ChooseAnswer(entry, AnswerCmbBx->currentData().toInt());
}

QString TOptionalMsgForm::HintOfRow(int32_t row) const
{
    // A pointer below the last item arrives here as row -1.
    if (row < 0 || row >= static_cast<int32_t>(shortened_.size()) || !shortened_[row])
        return {};
    return QString::fromUtf8(
        OptionalMessagesModel::LineText(OptionalMessagesModel::DisplayOrder()[row]));
}

bool TOptionalMsgForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ChkLstBx->viewport() || event->type() != QEvent::ToolTip)
        return TStdDlgForm::eventFilter(watched, event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QString hint = HintOfRow(ChkLstBx->row(ChkLstBx->itemAt(help->pos())));
    // An empty hint also takes down one still showing for another row. Otherwise the text stays
    // for 2500 * 10 = 25000 ms.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, ChkLstBx->viewport(), {},
                           kHintHidePause * kLongHintFactor);
    return true;
}

void TOptionalMsgForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class sets the modal result, so it must run before the test; any result other than
    // mrOk leaves the edits uncommitted.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk)
        model_.Commit();
}

bool ShowOptionalMessagesDialog()
{
    TOptionalMsgForm form;
    return form.exec() == mrOk;
}
