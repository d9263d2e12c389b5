/*
 * Builds the print dialog's controls and ties them to the model in both directions. A typical
 * handler writes one value into the model and then calls UpdateControls, which sets the controls
 * from the model again, so a rule that changes several values shows everywhere without its handler
 * knowing. The controls have to exist before Connect, which runs before the first refresh. OK
 * closes the dialog only when the model accepts; otherwise the model names the control to focus.
 */
#include "output/dialogs/PrintDialogView.h"

#include "foundation/PaperSizes.h"
#include "output/PrinterGroup.h"
#include "output/SheetGeometry.h"
#include "output/dialogs/PrintDialogModel.h"
#include "output/dialogs/PrintDialogQuestionBoxes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr uint32_t kHelpContextPrint = 4100;
constexpr int kCollateTimerMs = 250;
// Has to agree with the step in the model, which converts between list index and booklet size by
// itself.
constexpr int kBookletStep = 4;
constexpr int kPagesEditWidth = 160;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// Hands the widget back, so that a control is created, named by its number and assigned in one
// expression.
template <class Widget> Widget *Named(Widget *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Takes a choice index, not a page count: choice 0 reads "1 page" and choice 4 reads "8 pages".
QString PagesPerSheetText(int32_t choice)
{
    const int32_t pages = PagesPerSheetOf(choice);
    return pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
}

} // namespace

PrintDialogView::PrintDialogView(PrintDialogModel &model, QWidget *owner)
    : TFormEx(owner), model_(model)
{
    setWindowTitle(QStringLiteral("Print"));
    SetHelpContext(kHelpContextPrint);
    auto *layout = new QVBoxLayout(this);
    // Goes first of all because Connect and UpdateControls use PrinterBox and PrintToFileChk,
    // which no other step here creates.
    BuildPrinterGroup(*layout);
    BuildRangeGroup(*layout);
    BuildSheetGroup(*layout);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = Named(new QPushButton(QStringLiteral("OK")), 1039);
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel")), 2);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    Connect();
    // Gives the controls their first values, including the entries of the pages per sheet box,
    // which is built empty.
    UpdateControls();
    // Owned by the dialog, so it stops when the dialog is destroyed.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        // A refresh clears and refills this box, which would disturb the user while its list is
        // open.
        if (PagesPerSheetBox->view()->isVisible())
            return;
        // Compared before and after, so that the full refresh runs only on a real change and not
        // four times a second.
        const bool wasEnabled = model_.CollateEnabled();
        model_.UpdatePrintDialogControls();
        if (model_.CollateEnabled() != wasEnabled)
            UpdateControls();
    });
    timer->start(kCollateTimerMs);
}

void PrintDialogView::BuildPrinterGroup(QVBoxLayout &layout)
{
    layout.addWidget(Build(model_.Printers()));
}

void PrintDialogView::BuildRangeGroup(QVBoxLayout &layout)
{
    auto *group = new QGroupBox(QStringLiteral("Page range"));
    auto *grid = new QGridLayout(group);
    // Both captions are set just once, as the page numbers in them come from facts the model does
    // not change.
    AllPagesRad = Named(new QRadioButton(Q(model_.AllPagesCaption())), 1056);
    CurrentPageRad = Named(new QRadioButton(Q(model_.CurrentPageCaption())), 1065);
    SelectionRad = Named(new QRadioButton(QStringLiteral("&Selection")), 1057);
    PagesRad = Named(new QRadioButton(QStringLiteral("Pa&ges:")), 1066);
    PagesEdt = Named(new QLineEdit, 1161);
    PagesEdt->setMinimumWidth(kPagesEditWidth);
    // Lets eventFilter see the box gain the focus, for which QLineEdit has no signal.
    PagesEdt->installEventFilter(this);
    auto *hint = Named(new QLabel(QStringLiteral("Enter page numbers and/or page ranges separated "
                                                 "by commas. For example, 1,3,7-14")),
                       1107);
    hint->setWordWrap(true);
    ReverseChk = Named(new QCheckBox(QStringLiteral("Re&verse page order (... 3, 2, 1)")), 1049);
    FilterBox = Named(new QComboBox, 1150);
    FilterBox->addItems({QStringLiteral("All pages in range"), QStringLiteral("Odd pages only"),
                         QStringLiteral("Even pages only")});
    grid->addWidget(AllPagesRad, 0, 0);
    grid->addWidget(CurrentPageRad, 1, 0);
    grid->addWidget(SelectionRad, 2, 0);
    grid->addWidget(PagesRad, 3, 0);
    grid->addWidget(PagesEdt, 3, 1);
    grid->addWidget(hint, 4, 0, 1, 2);
    grid->addWidget(ReverseChk, 5, 0, 1, 2);
    grid->addWidget(FilterBox, 6, 0, 1, 2);
    layout.addWidget(group);
}

void PrintDialogView::BuildSheetGroup(QVBoxLayout &layout)
{
    auto *group = new QGroupBox(QStringLiteral("Copies and sheets"));
    auto *grid = new QGridLayout(group);
    TwoSidedChk = Named(new QCheckBox(QStringLiteral("T&wo-sided printing")), 1051);
    OptionsBtn = Named(new QPushButton(QStringLiteral("Op&tions...")), 1036);
    BookletsChk = Named(new QCheckBox(QStringLiteral("Print &booklets:")), 1050);
    BookletSizeBox = Named(new QComboBox, 1149);
    // Runs from 4 to 64, since 17 * 4 = 68 is excluded. That makes 16 entries at indices 0 to 15,
    // and "Max" lands on index 16, as the model expects.
    for (int size = kBookletStep; size < kBookletSizeEntries * kBookletStep; size += kBookletStep)
        BookletSizeBox->addItem(QString::number(size));
    BookletSizeBox->addItem(QStringLiteral("Max"));
    auto *bookletLabel = Named(new QLabel(QStringLiteral("pages per boo&klet")), 1104);
    // The buddy receives the focus when the label's shortcut key is pressed.
    bookletLabel->setBuddy(BookletSizeBox);
    CutLinesChk = Named(new QCheckBox(QStringLiteral("Print c&ut lines")), 1053);
    CopiesEdt = Named(new QLineEdit, 1154);
    auto *copiesLabel = new QLabel(QStringLiteral("Number of &copies:"));
    copiesLabel->setBuddy(CopiesEdt);
    CollateChk = Named(new QCheckBox(QStringLiteral("C&ollate")), 1041);
    PagesPerSheetLbl = Named(new QLabel, 1103);
    PagesPerSheetBox = Named(new QComboBox, 1151);
    PagesPerSheetLbl->setBuddy(PagesPerSheetBox);
    PaperBox = Named(new QComboBox, 1148);
    // The document's own size takes the first place, so standard paper i is found at index i + 1;
    // the model stores this list index.
    PaperBox->addItem(QStringLiteral("Same as document page size"));
    for (int32_t i = 0; i < kStandardPaperCount; ++i)
        PaperBox->addItem(QString::fromStdString(GetPaperSizeName(i, false)));
    auto *paperLabel = new QLabel(QStringLiteral("Scale to &paper size:"));
    paperLabel->setBuddy(PaperBox);
    grid->addWidget(TwoSidedChk, 0, 0);
    grid->addWidget(OptionsBtn, 0, 1);
    grid->addWidget(BookletsChk, 1, 0);
    grid->addWidget(BookletSizeBox, 1, 1);
    grid->addWidget(bookletLabel, 1, 2);
    grid->addWidget(CutLinesChk, 2, 0);
    grid->addWidget(copiesLabel, 3, 0);
    grid->addWidget(CopiesEdt, 3, 1);
    grid->addWidget(CollateChk, 3, 2);
    grid->addWidget(PagesPerSheetLbl, 4, 0);
    grid->addWidget(PagesPerSheetBox, 4, 1, 1, 2);
    grid->addWidget(paperLabel, 5, 0);
    grid->addWidget(PaperBox, 5, 1, 1, 2);
    layout.addWidget(group);
}

void PrintDialogView::Connect()
{
    // Wraps a handler so that a refresh follows it. The inner function passes on whatever
    // arguments the signal sends, so one wrapper serves indices, check states and texts.
    const auto changed = [this](auto apply) {
        return [this, apply](auto... value) {
            apply(value...);
            UpdateControls();
        };
    };
    connect(PrinterBox, &QComboBox::currentIndexChanged, this,
            changed([this](int index) { model_.PrinterIndex = index; }));
    // toggled also fires when a refresh changes the box. The handler then writes the value the
    // model already has and refreshes once more, and this ends there because the box no longer
    // changes.
    connect(PrintToFileChk, &QCheckBox::toggled, this,
            changed([this](bool on) { model_.PrintToFile = on; }));
    // Uses clicked, which setChecked does not emit, so a refresh that selects a button does not
    // write the range back.
    const auto range = [this, changed](QRadioButton *button, uint8_t kind) {
        connect(button, &QRadioButton::clicked, this,
                changed([this, kind](bool) { model_.Range = kind; }));
    };
    range(AllPagesRad, prAllPages);
    range(CurrentPageRad, prCurrentPage);
    range(SelectionRad, prSelection);
    range(PagesRad, prPageRanges);
    // Connected after the handler above and so called after it: the range is already set when the
    // focus arrives, and eventFilter has nothing left to do.
    connect(PagesRad, &QRadioButton::clicked, PagesEdt, [this] { PagesEdt->setFocus(); });
    // textEdited reports only the user's typing. With textChanged, a text set by the refresh would
    // switch the range to page ranges.
    connect(PagesEdt, &QLineEdit::textEdited, this,
            changed([this](const QString &text) { model_.SetPagesText(text.toStdU16String()); }));
    connect(ReverseChk, &QCheckBox::toggled, this,
            changed([this](bool on) { model_.Reverse = on; }));
    connect(FilterBox, &QComboBox::currentIndexChanged, this,
            changed([this](int index) { model_.FilterIndex = index; }));
    // clicked again, because the model ticks this box by itself for booklets, and that must not
    // count as the user's choice. The booklets and collate boxes follow the same pattern.
    connect(TwoSidedChk, &QCheckBox::clicked, this,
            changed([this](bool on) { model_.ClickTwoSided(on); }));
    connect(OptionsBtn, &QPushButton::clicked, this,
            changed([this](bool) { model_.OptionsClick(); }));
    connect(BookletsChk, &QCheckBox::clicked, this, changed([this](bool on) {
                model_.ClickBooklets(on);
                BookletsChk->setFocus();
            }));
    connect(BookletSizeBox, &QComboBox::currentIndexChanged, this,
            changed([this](int index) { model_.BookletSizeIndex = index; }));
    connect(CutLinesChk, &QCheckBox::toggled, this,
            changed([this](bool on) { model_.CutLines = on; }));
    connect(CopiesEdt, &QLineEdit::textEdited, this,
            changed([this](const QString &text) { model_.CopiesText = text.toStdU16String(); }));
    connect(CollateChk, &QCheckBox::clicked, this,
            changed([this](bool on) { model_.ClickCollate(on); }));
    // activated fires only when the user picks an entry, not when the list is refilled.
    connect(PagesPerSheetBox, &QComboBox::activated, this,
            changed([this](int index) { model_.SelectPagesPerSheet(index); }));
    connect(PaperBox, &QComboBox::currentIndexChanged, this,
            changed([this](int index) { model_.PaperIndex = index; }));
    // Not connected to accept directly, since the model may refuse to close.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Entering the pages box by mouse or keyboard selects page ranges, even before anything is typed.
// The test of the range spares a refresh when it is already chosen, and the event is passed on so
// that the box handles its focus as usual.
bool PrintDialogView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PagesEdt && event->type() == QEvent::FocusIn && model_.Range != prPageRanges) {
        model_.Range = prPageRanges;
        UpdateControls();
    }
    return TFormEx::eventFilter(watched, event);
}

void PrintDialogView::OkClicked()
{
    if (model_.OkClick(PrintDialogQuestionBoxes())) {
        accept();
        return;
    }
    // A refused attempt may still have stored new two-sided options, and the refresh comes before
    // the focus is moved.
    UpdateControls();
    // When the two-sided wizard was cancelled the target is fcNone, and the focus stays where it
    // is.
    if (model_.Focus() == PrintDialogModel::fcPagesText) {
        PagesEdt->setFocus();
    } else if (model_.Focus() == PrintDialogModel::fcPaper) {
        PaperBox->setFocus();
        // Opens the list at once, as the user has just answered that the paper needs choosing.
        PaperBox->showPopup();
    }
}

void PrintDialogView::ShowPrinterDetails()
{
    ShowDetails(model_.PrinterDetails());
}

// Safe to repeat at any time, because it only reads the model and sets the controls; a new control
// whose value the model can change needs a line here.
void PrintDialogView::UpdateControls()
{
    // Setting an index or refilling a list would emit currentIndexChanged, whose handlers write to
    // the model and call this method again. The blockers last until the method returns.
    const QSignalBlocker blockPrinter(PrinterBox), blockPps(PagesPerSheetBox),
        blockBooklet(BookletSizeBox), blockPaper(PaperBox), blockFilter(FilterBox);
    PrinterBox->setCurrentIndex(model_.PrinterIndex);
    // Needed here because the printer box's own signal is blocked.
    ShowPrinterDetails();
    PrintToFileChk->setChecked(model_.PrintToFile);
    CurrentPageRad->setEnabled(model_.CurrentPageEnabled());
    SelectionRad->setEnabled(model_.SelectionEnabled());
    QRadioButton *ranges[] = {AllPagesRad, CurrentPageRad, SelectionRad, PagesRad};
    // The range value is the array index, so the order of the buttons must follow the values of
    // the range constants. Checking one button unchecks the others of the group.
    ranges[model_.Range]->setChecked(true);
    // setText moves the cursor to the end, so replacing an equal text would disturb typing in the
    // middle; the copies box is treated alike.
    if (PagesEdt->text().toStdU16String() != model_.PagesText)
        PagesEdt->setText(Q(model_.PagesText));
    ReverseChk->setChecked(model_.Reverse);
    FilterBox->setCurrentIndex(model_.FilterIndex);
    TwoSidedChk->setChecked(model_.TwoSided());
    TwoSidedChk->setEnabled(model_.TwoSidedEnabled());
    BookletsChk->setChecked(model_.Booklets());
    BookletSizeBox->setCurrentIndex(model_.BookletSizeIndex);
    BookletSizeBox->setEnabled(model_.BookletControlsEnabled());
    CutLinesChk->setChecked(model_.CutLines);
    CutLinesChk->setEnabled(model_.BookletControlsEnabled());
    if (CopiesEdt->text().toStdU16String() != model_.CopiesText)
        CopiesEdt->setText(Q(model_.CopiesText));
    CollateChk->setChecked(model_.Collate());
    CollateChk->setEnabled(model_.CollateEnabled());
    PagesPerSheetLbl->setText(Q(model_.PagesPerSheetCaption()));
    // Refilled on each refresh because booklets offer four choices instead of six. The position is
    // set afterwards, as it only has a meaning within the new list.
    PagesPerSheetBox->clear();
    for (int32_t choice : model_.PagesPerSheetItems())
        PagesPerSheetBox->addItem(PagesPerSheetText(choice), choice);
    PagesPerSheetBox->setCurrentIndex(model_.PagesPerSheetPosition());
    PaperBox->setCurrentIndex(model_.PaperIndex);
}
