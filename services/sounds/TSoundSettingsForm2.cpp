/*
 * Builds the Sounds dialog and connects its controls to a model that holds the choices. A handler
 * passes the user's change to model_ and then calls Refresh, which sets the controls from the
 * model again, so the widgets keep no state of their own that matters. While Refresh runs,
 * refreshing_ is true and the handlers whose signals it can set off return at once. A timer ticks
 * the model while the dialog is open, and a cancelled dialog is reported to the model.
 */
#include "services/sounds/TSoundSettingsForm2.h"

#include "forms/TDlgButtons.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/pictures/SharedGlyphStrip.h"
#include "foundation/pictures/SmallGlyphs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kWindowBackground = 0x00FFFFFF;
constexpr int32_t kListRows = 12;

QString ToQString(const WideString &text)
{
    return QString::fromStdU16String(text);
}

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

QIcon GlyphIcon(TSoundGlyph glyph)
{
    if (glyph == sgNone) {
        // A transparent icon takes the place of the glyph, so a row without one still has an icon.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }
    return QIcon(
        QPixmap::fromImage(GetSmallGlyphBitmap(SharedGlyphStrip(), glyph, kWindowBackground)));
}

// The open dialog for a file that exists; empty when cancelled.
WideString ChooseExistingFile(QWidget *owner, const char *title, const WideString &start,
                              const char *filter)
{
    return QFileDialog::getOpenFileName(owner, Text(title), ToQString(start), Text(filter), nullptr,
                                        QFileDialog::DontUseNativeDialog)
        .toStdU16String();
}

} // namespace

// TWBox is made as a child of the event list's viewport, so EventLstBx has to be declared before
// it in the class: members are initialised in the order of their declaration.
TSoundSettingsForm2::TSoundSettingsForm2(TSoundManager &manager, QWidget *owner)
    : TStdDlgForm(owner), SchemeEdt(new QLineEdit), B(new QPushButton(Text("&Browse..."))),
      RmvBtn(new QPushButton(Text("&Remove"))), EventLstBx(new QListWidget),
      TWBox(new QComboBox(EventLstBx->viewport())), CustSndEdt(new QLineEdit),
      CustSndBrowseBtn(new QPushButton(Text("Br&owse..."))),
      CustSndClearBtn(new QPushButton(Text("C&lear"))), PlayBtn(new QPushButton(Text("&Play"))),
      EnableChkBx(new QCheckBox(Text("&Enabled"))), E(new QPushButton(Text("Enable &All"))),
      DisableAllBtn(new QPushButton(Text("Di&sable All"))), VolLbl(new QLabel),
      VolBar(new QSlider(Qt::Horizontal)), model_(manager)
{
    setWindowTitle(Text("Sounds"));
    SetHelpContext(kSoundsHelpContext);
    SchemeEdt->setReadOnly(true);
    CustSndEdt->setReadOnly(true);
    VolBar->setRange(kMinSoundVolume, kMaxSoundVolume);
    VolBar->setPageStep(1);
    // Rows are added in the order of the model's events, because row numbers are passed to the
    // model as they are, in Select and RowGlyph.
    for (const auto &[text, id] : model_.Events())
        EventLstBx->addItem(QString::fromStdString(text));
    // Needs the rows added above, since the height is taken from the first one: a row of 18 pixels
    // gives a list of at least 216.
    EventLstBx->setMinimumHeight(EventLstBx->sizeHintForRow(0) * kListRows);

    auto *schemeRow = new QHBoxLayout;
    schemeRow->addWidget(new QLabel(Text("Sound scheme:")));
    schemeRow->addWidget(SchemeEdt, 1);
    schemeRow->addWidget(B);
    schemeRow->addWidget(RmvBtn);

    auto *custom = new QHBoxLayout;
    custom->addWidget(new QLabel(Text("Custom sound:")));
    custom->addWidget(CustSndEdt, 1);
    custom->addWidget(CustSndBrowseBtn);
    custom->addWidget(CustSndClearBtn);
    auto *enabling = new QHBoxLayout;
    enabling->addWidget(PlayBtn);
    enabling->addWidget(EnableChkBx);
    enabling->addStretch(1);
    enabling->addWidget(E);
    enabling->addWidget(DisableAllBtn);
    auto *events = new QGroupBox(Text("Events"));
    auto *eventsLayout = new QVBoxLayout(events);
    eventsLayout->addWidget(EventLstBx, 1);
    eventsLayout->addLayout(custom);
    eventsLayout->addLayout(enabling);

    auto *form = new QVBoxLayout;
    form->addLayout(schemeRow);
    form->addWidget(events, 1);
    form->addWidget(VolLbl);
    form->addWidget(VolBar);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The dialog's buttons are not part of this layout, so the bottom margin leaves room for them:
    // a button height of 25 and a bottom margin of 8 give 25 + 2 * 8 = 41.
    form->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    // The form becomes the parent of the widgets in the layout, which were made without one, and
    // deletes them with itself.
    setLayout(form);

    connect(B, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
    connect(RmvBtn, &QPushButton::clicked, this, [this] { RmvBtnClick(); });
    connect(EventLstBx, &QListWidget::currentRowChanged, this, [this] { EventLstBxClick(); });
    connect(EventLstBx, &QListWidget::itemDoubleClicked, this, [this] { PlayBtnClick(); });
    // The typewriter box is not a list item and has to be placed anew when the list scrolls.
    connect(EventLstBx->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceTypewriterBox(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the box in Refresh does not set it off.
    connect(TWBox, &QComboBox::activated, this, [this] { TWBoxClick(); });
    connect(CustSndBrowseBtn, &QPushButton::clicked, this, [this] { CustSndBrowseBtnClick(); });
    connect(CustSndClearBtn, &QPushButton::clicked, this, [this] { CustSndClearBtnClick(); });
    connect(PlayBtn, &QPushButton::clicked, this, [this] { PlayBtnClick(); });
    // The three buttons share a handler, which tells them apart by the pointer captured here. The
    // clicked signal is not sent by setChecked.
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(EnableChkBx), static_cast<QAbstractButton *>(E),
          static_cast<QAbstractButton *>(DisableAllBtn)})
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { EnableControlClick(button); });
    // Unlike clicked, valueChanged is also sent when Refresh calls setValue, so VolBarChange
    // depends on the refreshing_ test.
    connect(VolBar, &QSlider::valueChanged, this, [this] { VolBarChange(); });

    // The signals are connected by now, so a change of row here also selects the event in the
    // model. The Refresh after it fills the controls even if the row did not change.
    EventLstBx->setCurrentRow(0);
    Refresh();
    // The tick goes to the model alone and does not refresh the controls.
    timer_ = platform::ProgramClock().StartTimer(kSoundsDialogTimerMs, [this] { model_.Tick(); });
}

TSoundSettingsForm2::~TSoundSettingsForm2() = default;

void TSoundSettingsForm2::Refresh()
{
    refreshing_ = true;
    SchemeEdt->setText(ToQString(model_.SchemeText()));
    RmvBtn->setEnabled(model_.RemoveEnabled());
    // The entries differ by number alone, so the box is rebuilt just when the count changes: with
    // three sets it holds "Typewriter 1" to "Typewriter 3".
    if (TWBox->count() != model_.TypewriterCount()) {
        TWBox->clear();
        for (int32_t set = 1; set <= model_.TypewriterCount(); ++set)
            TWBox->addItem(Text("Typewriter %1").arg(set));
    }
    // The index counts from 0, so index 0 is "Typewriter 1". It is set after the rebuild, which
    // would otherwise lose it.
    TWBox->setCurrentIndex(model_.TypewriterIndex());
    TWBox->setEnabled(model_.TypewriterEnabled());
    const WideString custom = model_.CustomSound();
    CustSndEdt->setText(ToQString(custom));
    // Without a custom sound there is nothing to show or clear, so the field and its Clear button
    // are switched off together.
    CustSndEdt->setEnabled(!custom.empty());
    CustSndClearBtn->setEnabled(!custom.empty());
    PlayBtn->setEnabled(model_.PlayEnabled());
    EnableChkBx->setChecked(model_.EventEnabled());
    VolLbl->setText(QString::fromStdString(model_.VolumeText()));
    VolBar->setValue(model_.Volume());
    DrawEventRows();
    // Comes after the box has its entries, because its width is worked out from them.
    PlaceTypewriterBox();
    refreshing_ = false;
}

// The rows have their places only once the form shows.
void TSoundSettingsForm2::showEvent(QShowEvent *event)
{
    TStdDlgForm::showEvent(event);
    PlaceTypewriterBox();
}

void TSoundSettingsForm2::DrawEventRows()
{
    for (int32_t row = 0; row < EventLstBx->count(); ++row)
        EventLstBx->item(row)->setIcon(GlyphIcon(model_.RowGlyph(row)));
}

// The typewriter list sits at the right end of the Keystroke row while that row shows.
void TSoundSettingsForm2::PlaceTypewriterBox()
{
    // The rectangle is in viewport coordinates, the same ones the box is placed in as a child of
    // the viewport. When row 0 is scrolled out of sight it no longer meets the viewport and the
    // box is hidden.
    const QRect row = EventLstBx->visualItemRect(EventLstBx->item(0));
    const bool visible = row.isValid() && EventLstBx->viewport()->rect().intersects(row);
    TWBox->setVisible(visible);
    if (!visible)
        return;
    TWBox->adjustSize();
    // Right-aligned and centred on the row: with the right edge at 299, the centre at 10 and a box
    // of 100 by 20, it goes to (199, 0).
    TWBox->move(row.right() - TWBox->width(), row.center().y() - TWBox->height() / 2);
}

void TSoundSettingsForm2::BrowseBtnClick()
{
    // The file dialog starts from the present scheme if there is one to remove, otherwise from the
    // user data path.
    const WideString start =
        model_.RemoveEnabled() ? GetUserDataPath(model_.SchemeText()) : GetUserDataPath({});
    const WideString path = ChooseExistingFile(this, "Choose Sound Scheme", start,
                                               "Sound Schemes (*.qsn);;All Files (*)");
    // A cancelled choice leaves the model and the controls as they were.
    if (path.empty())
        return;
    model_.SetScheme(path);
    Refresh();
}

void TSoundSettingsForm2::RmvBtnClick()
{
    model_.RemoveScheme();
    Refresh();
}

void TSoundSettingsForm2::EventLstBxClick()
{
    // Also reached when code changes the current row, as the constructor and TWBoxClick do outside
    // Refresh; those calls are meant to go through.
    if (refreshing_)
        return;
    model_.Select(EventLstBx->currentRow());
    Refresh();
}

void TSoundSettingsForm2::TWBoxClick()
{
    if (refreshing_)
        return;
    model_.ChooseTypewriter(TWBox->currentIndex());
    // Choosing a typewriter can move the model's selection, so the list follows it. If the row
    // changes, EventLstBxClick selects the same event once more, which fits the model's state.
    EventLstBx->setCurrentRow(model_.Selected());
    Refresh();
}

void TSoundSettingsForm2::CustSndBrowseBtnClick()
{
    // The file dialog opens at the present custom sound; the path is empty when the event has
    // none.
    const WideString path = ChooseExistingFile(this, "Choose Sound File", model_.CustomSound(),
                                               "Sound Files (*.wav);;All Files (*)");
    if (path.empty())
        return;
    model_.SetCustomSound(path);
    Refresh();
}

void TSoundSettingsForm2::CustSndClearBtnClick()
{
    model_.ClearCustomSound();
    Refresh();
}

void TSoundSettingsForm2::PlayBtnClick()
{
    // Play returns a text when it fails and nothing otherwise. The controls need no refresh, as no
    // choice is changed here.
    if (const std::optional<AnsiString> failure = model_.Play())
        ShowErrorMessage(*failure);
}

void TSoundSettingsForm2::EnableControlClick(QObject *sender)
{
    if (refreshing_)
        return;
    // The check box's own state is not read: the model toggles the selected event, and Refresh
    // then sets the box to match it.
    if (sender == EnableChkBx)
        model_.ToggleEnabled();
    else if (sender == E)
        model_.EnableAll();
    else
        model_.DisableAll();
    Refresh();
}

void TSoundSettingsForm2::VolBarChange()
{
    if (refreshing_)
        return;
    // The volume goes to the model at each step of the slider, and Refresh brings the label up to
    // date.
    model_.SetVolume(VolBar->value());
    Refresh();
}

void TSoundSettingsForm2::ButtonClick(QObject *sender, int32_t index)
{
    // The base class handles the click first, so the modal result read next belongs to this click.
    // Changes reach the model as they are made, which is why a cancel must be passed on to it.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrCancel)
        model_.Cancel();
}

void ShowSoundsDialog(TSoundManager &manager)
{
    // The form lives on the stack and exec returns when it closes, so the manager must outlive
    // this call and no longer.
    TSoundSettingsForm2 form(manager);
    form.exec();
}
