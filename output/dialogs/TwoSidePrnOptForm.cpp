/*
 * Asks how a printer handles two-sided output in a wizard of four pages, and separately prompts
 * for paper before each pass of manual two-sided printing. The wizard keeps no answers itself:
 * clicks on the radio buttons write to the model, and UpdateWizard reads the label, page, button
 * states and choices back from it. Pages are shown by the model's page number, so their order in
 * PageCtrl must agree with the model. The paper prompt at the end is a free function that uses no
 * model.
 */
#include "output/dialogs/TwoSidePrnOptForm.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "output/DuplexPictures.h"
#include "output/dialogs/TwoSidedWizardModel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLabelWidth = 420;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// One radio button to be built by ChoicePage. button is a reference to the form's own pointer, so
// building the page also fills in that member; the other fields only supply the name, text and
// picture.
struct Choice
{
    QRadioButton *&button;
    const char *name;
    QString text;
    const char *imageName;
    QImage image;
};

// The label has no parent yet; it gets one, and with it an owner, when its row joins a layout
// installed on a widget.
QLabel *PictureLabel(const char *name, const QImage &image)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap::fromImage(image));
    return label;
}

// A page of two choices, each with its picture and its explanation.
QWidget *ChoicePage(const Choice &first, const Choice &second)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Makes the two buttons exclude each other, apart from the pairs on other pages. The page owns
    // the group.
    auto *group = new QButtonGroup(page);
    for (const Choice *choice : {&first, &second}) {
        auto *row = new QHBoxLayout;
        row->addWidget(PictureLabel(choice->imageName, choice->image));
        // Sets the form's member through the reference. The connections in the constructor and
        // UpdateWizard use these pointers, so all pages must be built before either.
        choice->button = new QRadioButton(choice->text);
        choice->button->setObjectName(QString::fromLatin1(choice->name));
        choice->button->setMinimumWidth(kLabelWidth);
        group->addButton(choice->button);
        row->addWidget(choice->button, 1);
        layout->addLayout(row);
    }
    layout->addStretch();
    return page;
}

// Fills a catalogue text by plain replacement, since it uses %d and %s and not the %1 of
// QString::arg. With count 3 and side "UP", "%d sheets, %s" becomes "3 sheets, UP". A placeholder
// that the text lacks is simply passed over.
QString StepText(int32_t id, int32_t count, const char *side)
{
    QString format = QString::fromUtf8(GetUIText(id));
    format.replace(QStringLiteral("%d"), QString::number(count));
    return format.replace(QStringLiteral("%s"), QString::fromLatin1(side));
}

} // namespace

// Builds all pages at once and keeps a reference to the model, which must outlive the form.
TTwoSidePrnOptForm::TTwoSidePrnOptForm(TwoSidedWizardModel &model, QWidget *owner)
    : TFormEx(owner), model_(model)
{
    setWindowTitle(Q(model.Caption()));
    auto *layout = new QVBoxLayout(this);
    MainLbl = new QLabel;
    MainLbl->setObjectName(QStringLiteral("MainLbl"));
    MainLbl->setWordWrap(true);
    QFont bold = MainLbl->font();
    bold.setBold(true);
    MainLbl->setFont(bold);
    layout->addWidget(MainLbl);
    PageCtrl = new QStackedWidget;
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    // Page 0 asks whether the printer is duplex. The following addWidget calls create pages 1 to
    // 3: feed side, output side and binding.
    PageCtrl->addWidget(ChoicePage(
        {NonDuplexRadBtn, "NonDuplexRadBtn",
         QStringLiteral("This is not a duplex printer, ie it cannot print on both sides of a "
                        "paper sheet automatically.\nOr this is a duplex printer but you want to "
                        "print in single-sided mode."),
         "NonDuplexImg", ComposeDuplexPicture(dpNonDuplex)},
        {DuplexRadBtn, "DuplexRadBtn",
         QStringLiteral("This is a duplex printer, ie it has full support for automatic "
                        "double-sided printing (please check in your printer's manual)."),
         "DuplexImg", ComposeDuplexPicture(dpDuplex)}));
    // Kept in a variable, unlike the other pages, so that the Help button can be added below the
    // choices.
    QWidget *feed = ChoicePage(
        {PrintsToTopRadBtn, "PrintsToTopRadBtn",
         QStringLiteral("This printer prints on the front side of sheets from the input tray"),
         "PrintsToTopImg", ComposeDuplexPicture(dpPrintsToTop)},
        {PrintsToBtmRadBtn, "PrintsToBtmRadBtn",
         QStringLiteral("This printer prints on the reverse side of sheets from the input tray"),
         "PrintsToBtmImg", ComposeDuplexPicture(dpPrintsToBottom)});
    auto *help = new QPushButton(QStringLiteral("&Help..."));
    connect(help, &QPushButton::clicked, this, [this] { TipBtnClick(); });
    // The cast holds because ChoicePage gives each page a QVBoxLayout; it must change if that
    // layout does.
    static_cast<QVBoxLayout *>(feed->layout())->addWidget(help, 0, Qt::AlignLeft);
    PageCtrl->addWidget(feed);
    PageCtrl->addWidget(ChoicePage(
        {OutputTopPrintedRadBtn, "OutputTopPrintedRadBtn",
         QStringLiteral("This printer sends sheets to the output tray with the printed side "
                        "facing UP"),
         "OutputTopPrintedImg", ComposeDuplexPicture(dpOutputTopPrinted)},
        {OutputTopBlankRadBtn, "OutputTopBlankRadBtn",
         QStringLiteral("This printer sends sheets to the output tray with the printed side "
                        "facing DOWN"),
         "OutputTopBlankImg", ComposeDuplexPicture(dpOutputTopBlank)}));
    PageCtrl->addWidget(ChoicePage(
        {BookRadBtn, "BookRadBtn",
         QStringLiteral("Binding or stapling can be done either along the short or long edge of "
                        "pages. With Quillmar, the choice of short or long-edge book binding is "
                        "actually determined by the page orientation."),
         "BookImg", BindingPicture(false)},
        {TabletRadBtn, "TabletRadBtn",
         QStringLiteral("You want to print tablets with the binding along the short edge of the "
                        "pages. This option reverses the back side of the page so that the pages "
                        "can be read calendar-style."),
         "TabletImg", BindingPicture(true)}));
    layout->addWidget(PageCtrl);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BackBtn = new QPushButton(QStringLiteral("< &Back"));
    // Created without a caption, because UpdateWizard takes it from the model for the current
    // page.
    NextBtn = new QPushButton;
    NextBtn->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    buttons->addWidget(BackBtn);
    buttons->addWidget(NextBtn);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(BackBtn, &QPushButton::clicked, this, [this] { BackBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    // Rejecting does not undo the model: answers clicked so far remain in it.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected to clicked and not to toggled: setChecked in UpdateWizard emits toggled but not
    // clicked, so refreshing the form never writes back into the model.
    connect(NonDuplexRadBtn, &QRadioButton::clicked, this, [this] { model_.SetDuplex(false); });
    connect(DuplexRadBtn, &QRadioButton::clicked, this, [this] { model_.SetDuplex(true); });
    connect(PrintsToTopRadBtn, &QRadioButton::clicked, this,
            [this] { model_.SetPrintsToFront(true); });
    connect(PrintsToBtmRadBtn, &QRadioButton::clicked, this,
            [this] { model_.SetPrintsToFront(false); });
    connect(OutputTopPrintedRadBtn, &QRadioButton::clicked, this,
            [this] { model_.SetOutputFaceUp(true); });
    connect(OutputTopBlankRadBtn, &QRadioButton::clicked, this,
            [this] { model_.SetOutputFaceUp(false); });
    connect(BookRadBtn, &QRadioButton::clicked, this, [this] { model_.SetBinding(dbBook); });
    connect(TabletRadBtn, &QRadioButton::clicked, this, [this] { model_.SetBinding(dbTablet); });
    // Comes last, as it needs the buttons of all pages as well as Back and Next.
    UpdateWizard();
}

// Shows the model's present state. It has to run after each step, because a click on Back or Next
// changes only the model.
void TTwoSidePrnOptForm::UpdateWizard()
{
    MainLbl->setText(Q(model_.MainLabel()));
    PageCtrl->setCurrentIndex(model_.Page());
    BackBtn->setEnabled(model_.BackEnabled());
    NextBtn->setText(Q(model_.NextCaption()));
    // Checking one button of a pair clears the other through their group, so only the right one is
    // named. With Duplex false, NonDuplexRadBtn is checked. The pairs on hidden pages are set too,
    // so a page is already correct when it comes up.
    const TTwoSidedOptions &options = model_.Options;
    (options.Duplex ? DuplexRadBtn : NonDuplexRadBtn)->setChecked(true);
    (model_.PrintsToFront() ? PrintsToTopRadBtn : PrintsToBtmRadBtn)->setChecked(true);
    (model_.OutputFaceUp() ? OutputTopPrintedRadBtn : OutputTopBlankRadBtn)->setChecked(true);
    (options.Binding == dbTablet ? TabletRadBtn : BookRadBtn)->setChecked(true);
}

// The model returns true when the wizard is finished, and the form then closes as accepted.
// Otherwise it has changed its state, and the form follows.
void TTwoSidePrnOptForm::NextBtnClick()
{
    if (model_.NextBtnClick())
        accept();
    else
        UpdateWizard();
}

void TTwoSidePrnOptForm::BackBtnClick()
{
    model_.BackBtnClick();
    UpdateWizard();
}

void TTwoSidePrnOptForm::TipBtnClick()
{
    ShowInfoMessage(GetUIText(kTextToFindOutHowYourPrinter));
}

// Asks the user to load paper and waits for the answer: true for OK, false for Cancel or for
// closing the window. pass is 0 before the first side and 1 before the second. printsFront matters
// only for the later pass, where it selects the picture and the word in the text.
bool ShowTwoSidePrintForm(const AnsiString &printer, int32_t sheets, uint8_t pass, bool printsFront,
                          QWidget *owner)
{
    TFormEx form(owner);
    form.setWindowTitle(
        QStringLiteral("Two-Sided Printing (%1)").arg(QString::fromStdString(printer)));
    auto *layout = new QVBoxLayout(&form);
    auto *row = new QHBoxLayout;
    // Picture and wording must agree on the direction: with pass 1 and printsFront false, the
    // picture is dpStep2BlankDown and side is "DOWN". With pass 0 the direction is ignored.
    const uint32_t picture = pass == 0 ? dpStep1 : printsFront ? dpStep2BlankUp : dpStep2BlankDown;
    row->addWidget(
        PictureLabel(pass == 0 ? "Step1Img" : "Step2Img", ComposeDuplexPicture(picture)));
    auto *text = new QLabel;
    text->setWordWrap(true);
    text->setMinimumWidth(kLabelWidth);
    const char *side = printsFront ? "UP" : "DOWN";
    if (pass == 0) {
        text->setObjectName(QStringLiteral("Step1Lbl"));
        text->setText(QStringLiteral("Please place %1 blank paper sheet(s) in the input tray of "
                                     "your printer, then click OK.")
                          .arg(sheets));
    } else {
        text->setObjectName(QStringLiteral("Step2Lbl"));
        // A single sheet has a text of its own; both texts are filled in by the same function.
        text->setText(sheets == 1 ? StepText(kTextWhenPrintingOfTheFirstSide, sheets, side)
                                  : StepText(kTextWhenPrintingOfThePagesIs, sheets, side));
    }
    row->addWidget(text, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    // The tip concerns moving printed pages back to the tray, so it is offered only before the
    // second side.
    if (pass == 1) {
        auto *tip = new QPushButton(QStringLiteral("Important &Tip..."));
        QObject::connect(tip, &QPushButton::clicked, &form,
                         [] { ShowInfoMessage(GetUIText(kTextBeforeMovingThePrintedPagesBack)); });
        buttons->addWidget(tip);
    }
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The form lives on the stack and owns its widgets through the layout, so they are freed on
    // return.
    return form.exec() == QDialog::Accepted;
}
