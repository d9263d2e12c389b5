/*
 * Converts check states between the model and Qt and builds the small widgets the format dialogs
 * share. The two conversions undo each other, so a state put into a box reads back unchanged.
 * Captions and choice boxes are created without a parent, and the caller has to place them where
 * something owns them.
 */
#include "dialogs/format/FormatDialogControls.h"

#include "forms/TDlgButtons.h"
#include "forms/TStdDlgForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QWidget>

#include <utility>

Qt::CheckState QtCheckState(TCheckState state)
{
    return state == TCheckState::Checked     ? Qt::Checked
           : state == TCheckState::Unchecked ? Qt::Unchecked
                                             : Qt::PartiallyChecked;
}

TCheckState ModelCheckState(Qt::CheckState state)
{
    return state == Qt::Checked     ? TCheckState::Checked
           : state == Qt::Unchecked ? TCheckState::Unchecked
                                    : TCheckState::Grey;
}

QString UiText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QLabel *BuddyCaption(const char *text, QWidget *buddy)
{
    auto *label = new QLabel(UiText(text));
    label->setBuddy(buddy);
    return label;
}

QComboBox *ChoiceBox(const char *name, std::initializer_list<const char *> rows)
{
    auto *box = new QComboBox;
    box->setObjectName(UiText(name));
    for (const char *row : rows)
        box->addItem(UiText(row));
    return box;
}

void LeaveRoomForButtons(QLayout &layout, TStdDlgForm &form)
{
    const TDlgButtonsMetrics &metrics = form.DlgButtons()->Metrics();
    // The bottom keeps one margin above the buttons and one below: height 25 and margin 8 give 41.
    // The left side borrows the right margin.
    layout.setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                              metrics.buttonHeight + 2 * metrics.bottomMargin);
}

void OfferClearMenu(QWidget *control, std::function<void()> clear)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The control is also the context of the connection, so the handler goes away with it and the
    // captured pointer does not outlive it.
    QObject::connect(control, &QWidget::customContextMenuRequested, control,
                     [control, clear = std::move(clear)](const QPoint &at) {
                         QMenu menu;
                         menu.addAction(UiText("&Clear"), control, clear);
                         menu.exec(control->mapToGlobal(at));
                     });
}
