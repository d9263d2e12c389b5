/*
 * Shows the form for saving a document as an e-book, with two smaller dialogs for font embedding
 * exceptions and page margins. Check boxes and the font choice go to the model as soon as they
 * change, through ControlChange, which also updates the buttons that depend on them. The text
 * fields are taken later, by TakeAndValidate, which both Preview and Save must pass. The cover box
 * mirrors the model's Covers list index for index, and choosing its last entry asks for a picture
 * file. The two smaller dialogs write to the stored settings, not to the model, so cancelling the
 * main form does not undo them.
 */
#include "output/TEbookFormView.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/ValueEditRules.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/EbookUi.h"
#include "output/SaveAsEbook.h"
#include "output/dialogs/TEbookForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kHelpContextEbook = 37610;
// Serves as both the thumbnail size and the combo box's icon size, so the squares are shown
// unscaled.
constexpr int kCoverItemSide = 62;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

WideString W(const QString &text)
{
    return text.toStdU16String();
}

// A thumbnail square: the picture scaled to fit, centred; or the entry's text wrapped.
QIcon CoverIcon(const QImage &picture, const QString &text, const QColor &window)
{
    QPixmap square(kCoverItemSide, kCoverItemSide);
    square.fill(window);
    QPainter painter(&square);
    if (!picture.isNull()) {
        // Taking 4 off the side leaves at least 2 pixels free all round: a 400x800 picture becomes
        // 29x58 and is drawn at x 16, y 2.
        const QImage scaled = picture.scaled(kCoverItemSide - 4, kCoverItemSide - 4,
                                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((kCoverItemSide - scaled.width()) / 2,
                          (kCoverItemSide - scaled.height()) / 2, scaled);
    } else {
        // An entry whose picture could not be obtained arrives here with empty text and shows as a
        // blank square.
        painter.drawText(square.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    return QIcon(square);
}

} // namespace

TEbookFormView::TEbookFormView(TEbookForm &model, QWidget *owner) : TFormEx(owner), model_(model)
{
    setWindowTitle(QStringLiteral("Save As eBook"));
    SetHelpContext(kHelpContextEbook);
    const TEbookInfo &info = model.Info;
    auto edit = [](const WideString &text) { return new QLineEdit(Q(text)); };
    TitleEdt = edit(info.Title);
    AuthorEdt = edit(info.Author);
    SubjectEdt = edit(info.Subject);
    DescEdt = edit(info.Description);
    PubEdt = edit(info.Publisher);
    IdEdt = edit(info.Identifier);
    CoverageEdt = edit(info.Coverage);
    RightsEdt = edit(info.Rights);
    PriceEdt = edit(info.Price);
    DateEdt = edit(info.Date);
    CustomDataMemo = new QPlainTextEdit(Q(info.CustomData));
    CustomDataMemo->setFixedHeight(60);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Title:"), TitleEdt);
    fields->addRow(QStringLiteral("&Author:"), AuthorEdt);
    fields->addRow(QStringLiteral("&Subject:"), SubjectEdt);
    fields->addRow(QStringLiteral("&Description:"), DescEdt);
    fields->addRow(QStringLiteral("&Publisher:"), PubEdt);
    fields->addRow(QStringLiteral("&Identifier:"), IdEdt);
    fields->addRow(QStringLiteral("C&overage:"), CoverageEdt);
    fields->addRow(QStringLiteral("&Rights:"), RightsEdt);
    fields->addRow(QStringLiteral("Pr&ice:"), PriceEdt);
    fields->addRow(QStringLiteral("Publication da&te:"), DateEdt);
    fields->addRow(QStringLiteral("C&ustom data:"), CustomDataMemo);

    CoverCmbBx = new QComboBox;
    CoverCmbBx->setIconSize(QSize(kCoverItemSide, kCoverItemSide));
    CoverCmbBx->setMaxVisibleItems(3);
    // Needs CoverCmbBx to exist, as it fills that box and selects the model's cover in it.
    FillCovers();
    // The activated signal comes from the user's choice and not from code, so the clearing and
    // reselecting in FillCovers do not call CoverChosen.
    connect(CoverCmbBx, &QComboBox::activated, this, [this](int index) { CoverChosen(index); });
    auto *cover = new QGroupBox(QStringLiteral("Co&ver"));
    (new QVBoxLayout(cover))->addWidget(CoverCmbBx);

    MargChkBx = new QCheckBox(QStringLiteral("Save page mar&gins"));
    MargSetupBtn = new QPushButton(QStringLiteral("Set&up..."));
    FntCmbBx = new QComboBox;
    // The position of each entry is the model's FontSave value, so the order must not change on
    // its own.
    FntCmbBx->addItems({QStringLiteral("Don't save"), QStringLiteral("Save, but don't embed"),
                        QStringLiteral("Save and embed")});
    EmbedExBtn = new QPushButton(QStringLiteral("E&xceptions..."));
    NoteContNumChkBx = new QCheckBox(QStringLiteral("Nu&mber notes continuously"));
    EncloseNoteRefChkBx =
        new QCheckBox(QStringLiteral("Enclose note references in curly &brackets"));
    ManLstChkBx = new QCheckBox(QStringLiteral("Save manual &lists"));
    Limit300ChkBx = new QCheckBox(QStringLiteral("Limit topic file si&ze to 300 KB"));
    // The controls get their values before the signals are connected below. Otherwise the first
    // setChecked would run ControlChange, which copies all the controls, and overwrite model
    // settings not yet shown with the defaults of the other controls.
    MargChkBx->setChecked(model.SaveMargins());
    FntCmbBx->setCurrentIndex(model.FontSave());
    NoteContNumChkBx->setChecked(model.ContinuousNotes());
    EncloseNoteRefChkBx->setChecked(model.EncloseNoteRefs());
    ManLstChkBx->setChecked(model.ManualLists());
    Limit300ChkBx->setChecked(model.LimitSize());
    auto *options = new QGroupBox(QStringLiteral("Options"));
    auto *optionRows = new QVBoxLayout(options);
    auto *margins = new QHBoxLayout;
    margins->addWidget(MargChkBx);
    margins->addWidget(MargSetupBtn);
    optionRows->addLayout(margins);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(FntCmbBx);
    fonts->addWidget(EmbedExBtn);
    optionRows->addLayout(fonts);
    for (QCheckBox *box : {NoteContNumChkBx, EncloseNoteRefChkBx, ManLstChkBx, Limit300ChkBx})
        optionRows->addWidget(box);
    for (QCheckBox *box :
         {MargChkBx, NoteContNumChkBx, EncloseNoteRefChkBx, ManLstChkBx, Limit300ChkBx})
        connect(box, &QCheckBox::toggled, this, [this] { ControlChange(); });
    // For the font box too, activated leaves out changes made by code, such as the setCurrentIndex
    // above.
    connect(FntCmbBx, &QComboBox::activated, this, [this] { ControlChange(); });
    connect(MargSetupBtn, &QPushButton::clicked, this,
            [this] { ShowEbookPageMarginsDialog(this); });
    connect(EmbedExBtn, &QPushButton::clicked, this, [this] { EditEmbedExceptions(); });

    PreviewBtn = new QPushButton(QStringLiteral("Pre&view"));
    OKBtn = new QPushButton(QStringLiteral("Save"));
    OKBtn->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    // Preview takes the fields into the model just as Save does but keeps the form open, so they
    // stay in the model even if the form is cancelled afterwards.
    connect(PreviewBtn, &QPushButton::clicked, this, [this] {
        if (TakeAndValidate())
            PreviewEbook(model_);
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (TakeAndValidate())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PreviewBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancel);

    auto *right = new QVBoxLayout;
    right->addWidget(cover);
    right->addWidget(options);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    // The text fields get three fifths of the stretch and the cover and options two fifths.
    columns->addLayout(fields, 3);
    columns->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // Sets the first state of the margin and exceptions buttons. It must come last, since it reads
    // every option control and touches both buttons; the model just gets back the values it
    // supplied.
    ControlChange();
}

void TEbookFormView::FillCovers()
{
    // The list is rebuilt from scratch, one item per entry of Covers in the same order, which
    // CoverChosen relies on to use the combo index as an index into Covers.
    CoverCmbBx->clear();
    const QColor window = palette().color(QPalette::Window);
    for (const TAvailableCover &entry : model_.Covers) {
        QImage picture;
        QString text;
        switch (entry.EntryKind) {
        case TAvailableCover::None:
            text = QStringLiteral("(None)");
            break;
        case TAvailableCover::DocumentPicture:
            // A handle that no longer leads to a shape leaves the picture null, and the entry
            // keeps its place as a blank square.
            if (TShape *shape = model_.Document().Shape(entry.Shape))
                picture = shape->Picture().RenderToBitmap().ToImage();
            break;
        case TAvailableCover::PictureFile:
            // A file that is missing or cannot be decoded gives a null image, handled the same
            // way.
            picture = QImageReader(Q(entry.FileName)).read();
            break;
        case TAvailableCover::LoadFromFile:
            text = QStringLiteral("Load\nfrom\nfile...");
            break;
        }
        // The item text stays empty because the icon already carries the picture or the wording.
        CoverCmbBx->addItem(CoverIcon(picture, text, window), QString());
    }
    // Clearing the box lost its selection, so it is taken from the model again.
    CoverCmbBx->setCurrentIndex(model_.SelectedCover);
}

void TEbookFormView::CoverChosen(int index)
{
    // The last entry is the one that loads a file: with 5 covers it is index 4. The size is cast
    // before the subtraction, so the comparison is done in signed numbers.
    if (index == static_cast<int>(model_.Covers.size()) - 1) {
        // The user's click has already moved the box to the load entry. Going back to the model's
        // cover first keeps the two in step if the file dialog is cancelled or the file is not
        // accepted.
        CoverCmbBx->setCurrentIndex(model_.SelectedCover);
        const std::optional<WideString> file = GetEbookUi().AskPictureFile();
        // After a successful add, FillCovers shows the longer list and selects whatever the model
        // now holds as SelectedCover.
        if (file && model_.AddCoverFile(*file)) {
            FillCovers();
            CoverCmbBx->setFocus();
        }
        return;
    }
    model_.SelectedCover = index;
}

void TEbookFormView::ControlChange()
{
    // One handler serves all the option controls, so it copies every value and need not know which
    // control changed.
    model_.SetSaveMargins(MargChkBx->isChecked());
    model_.SetFontSave(FntCmbBx->currentIndex());
    model_.SetContinuousNotes(NoteContNumChkBx->isChecked());
    model_.SetEncloseNoteRefs(EncloseNoteRefChkBx->isChecked());
    model_.SetManualLists(ManLstChkBx->isChecked());
    model_.SetLimitSize(Limit300ChkBx->isChecked());
    // The answers come from the model after it has the new values, so these two lines must follow
    // the setters. The margin button is greyed out, while the exceptions button disappears.
    MargSetupBtn->setEnabled(model_.MarginSetupEnabled());
    EmbedExBtn->setVisible(model_.EmbedExceptionsVisible());
}

bool TEbookFormView::TakeAndValidate()
{
    // The fields go straight into the model and are checked there, so rejected text stays in the
    // model as well as in the controls. The options need no copying here, as ControlChange has
    // kept them current.
    TEbookInfo &info = model_.Info;
    info.Title = W(TitleEdt->text());
    info.Author = W(AuthorEdt->text());
    info.Subject = W(SubjectEdt->text());
    info.Description = W(DescEdt->text());
    info.Publisher = W(PubEdt->text());
    info.Identifier = W(IdEdt->text());
    info.Coverage = W(CoverageEdt->text());
    info.Rights = W(RightsEdt->text());
    info.Price = W(PriceEdt->text());
    info.Date = W(DateEdt->text());
    info.CustomData = W(CustomDataMemo->toPlainText());
    const auto failure = model_.Validate();
    if (!failure)
        return true;
    // The order is the model's field numbering, from 0 for the title to 10 for the custom data,
    // and must follow what Validate reports.
    QWidget *const controls[] = {TitleEdt,    AuthorEdt, SubjectEdt, DescEdt, PubEdt,        IdEdt,
                                 CoverageEdt, RightsEdt, PriceEdt,   DateEdt, CustomDataMemo};
    // A field number outside 0 to 10 sends the focus to the cover box.
    QWidget *focus = failure->Field >= 0 && failure->Field < 11
                         ? controls[failure->Field]
                         : static_cast<QWidget *>(CoverCmbBx);
    // Focus is moved before the message, so the user is back in the field concerned when the
    // message closes.
    focus->setFocus();
    GetEbookUi().ShowMessage(failure->Message);
    return false;
}

void TEbookFormView::EditEmbedExceptions()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Font Embedding Exceptions"));
    auto *list = new QListWidget;
    QStringList names;
    // Without a font manager the list still offers the exceptions stored earlier.
    if (FontManagerExists())
        for (const TFontListEntry &entry : FontManager().FillFontList())
            names << Q(entry.name);
    const QString stored = Q(GetOptionsHolder().LoadSave.EbookFntEmbedEx);
    // The setting holds names joined by two bars, so "Arial||Georgia" gives two names. Skipping
    // empty parts makes an empty setting give no names instead of one empty name.
    const QStringList exceptions = stored.split(QStringLiteral("||"), Qt::SkipEmptyParts);
    // Exceptions for fonts not in the manager's list are added too; otherwise pressing OK would
    // drop them from the setting without a word.
    for (const QString &name : exceptions)
        if (!names.contains(name))
            names << name;
    names.sort(Qt::CaseInsensitive);
    // Comparison here is case-sensitive, so names that differ just in case stay separate, next to
    // each other after the sort.
    names.removeDuplicates();
    for (const QString &name : names) {
        // Giving the list as parent both appends the item and makes the list its owner. Setting a
        // check state is what makes the tick box appear.
        auto *item = new QListWidgetItem(name, list);
        item->setCheckState(exceptions.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The setting is rebuilt from the ticked names alone, in list order; with none ticked it
    // becomes empty.
    QStringList checked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->text();
    GetOptionsHolder().LoadSave.EbookFntEmbedEx = W(checked.join(QStringLiteral("||")));
}

bool ShowEbookPageMarginsDialog(QWidget *owner)
{
    // The dialog edits this local copy, and the stored margins change just at the end, after an
    // accepted OK.
    TEbookMargins margins = LoadEbookMargins();
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Page margins"));
    auto *unit = new QComboBox;
    // Object names let the controls, which are locals here and not members, be found from the
    // dialog with findChild.
    unit->setObjectName(QStringLiteral("UnitCmbBx"));
    unit->addItems({QStringLiteral("%"), QStringLiteral("in"), QStringLiteral("cm"),
                    QStringLiteral("em"), QStringLiteral("pt"), QStringLiteral("px")});
    // The unit is kept as its position in this list, so the order of the items has to stay as it
    // is.
    unit->setCurrentIndex(margins.Unit);
    // Both arrays follow the order of margins.Texts: top, left, right, bottom. The same index i
    // links name, label, edit and stored text.
    const char *const names[] = {"TopEdt", "LeftEdt", "RightEdt", "BottomEdt"};
    const char *const labels[] = {"&Top:", "&Left:", "&Right:", "&Bottom:"};
    const QChar point = QLocale().decimalPoint().front();
    QLineEdit *edits[4];
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Unit:"), unit);
    for (int i = 0; i < 4; ++i) {
        // Stored numbers use a full stop; they are shown with the locale's decimal sign, so "1.5"
        // appears as "1,5" where a comma is usual.
        edits[i] = new QLineEdit(Q(margins.Texts[i]).replace(u'.', point));
        edits[i]->setObjectName(QString::fromLatin1(names[i]));
        form->addRow(QString::fromLatin1(labels[i]), edits[i]);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Capturing by reference works because exec below runs while these locals are still alive.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        for (int i = 0; i < 4; ++i)
            margins.Texts[i] = W(edits[i]->text());
        // A result of 0 or more is the index of the first bad text and so of its edit; a negative
        // one means all four passed. Returning without accept keeps the dialog open on the bad
        // field.
        const int32_t bad = FirstInvalidMargin(margins);
        if (bad >= 0) {
            edits[bad]->setFocus();
            GetEbookUi().ShowMessage({kTextTheSpecifiedNumberIsInvalid, {}});
            return;
        }
        margins.Unit = unit->currentIndex();
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Returning false tells the caller that nothing was stored.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    StoreEbookMargins(margins);
    return true;
}
