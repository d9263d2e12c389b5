/*
 * Lets the user pick a kind of field and its options and turns them into field codes. The model
 * holds the choices; the form fills its lists from it once, and the handlers write each change
 * back. Choosing a kind runs KindChange(), which shows the control groups that kind needs, and
 * FillNotes() does the same work for the list of notes. OKClick() builds the codes, and
 * ShowFieldDialog() hands them to the caller.
 */
#include "dialogs/insert/TFieldForm.h"

#include "dialogs/insert/DateTimeModel.h"
#include "document/fields/FieldNames.h"
#include "foundation/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr uint32_t kFieldHelpContext = 8050;

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

QLabel *Label(const char *text, QWidget *parent, int x, int y, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->setBuddy(buddy);
    return label;
}

// A row outside the list, such as -1 for no choice, leaves the list as it is.
void SetRow(QListWidget *list, int32_t row)
{
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

} // namespace

// The document is kept by reference for BuildCodes(), so it must outlive the form.
TFieldForm::TFieldForm(TDoc &doc, uint8_t kind, const std::vector<WideString> &codes,
                       QWidget *owner)
    : TFormEx(owner), doc_(doc)
{
    setWindowTitle("Field");
    SetHelpContext(kFieldHelpContext);
    setFixedSize(640, 450);
    // Comes before the controls are made, since the lists below are filled from the model.
    model_.Init(doc, kind, codes);

    KindList = new QListWidget(this);
    KindList->setGeometry(10, 28, 250, 330);
    Label("&Fields:", this, 10, 10, KindList);
    for (const FieldKindRow &row : FieldKindRows())
        KindList->addItem(row.Name);
    DescriptionLbl = new QLabel(this);
    DescriptionLbl->setGeometry(10, 366, 620, 36);
    DescriptionLbl->setWordWrap(true);
    DescriptionLbl->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    const int x = 275;
    CaseBox = new QComboBox(this);
    CaseBox->setGeometry(x + 100, 28, 250, 24);
    for (int32_t i = 0; i < kCaseFormattingCount; ++i)
        CaseBox->addItem(CaseFormattingText(i));
    // Each group holds its controls with their labels, so that KindChange() can show or hide them
    // together.
    caseControls_ = {CaseBox, Label("&Case:", this, x, 32, CaseBox)};
    NumberBox = new QComboBox(this);
    NumberBox->setGeometry(x + 100, 58, 250, 24);
    numberControls_ = {NumberBox, Label("&Number format:", this, x, 62, NumberBox)};

    DateList = new QListWidget(this);
    DateList->setGeometry(x, 110, 355, 248);
    for (const FieldDateFormat &format : model_.DateFormats)
        DateList->addItem(Text(format.Sample));
    dateControls_ = {DateList, Label("&Date format:", this, x, 92, DateList)};
    // Lies exactly over the date list. The groups share this part of the form, so a kind that
    // asked for both lists would have one cover the other.
    TimeList = new QListWidget(this);
    TimeList->setGeometry(x, 110, 355, 248);
    for (const FieldDateFormat &format : model_.TimeFormats)
        TimeList->addItem(Text(format.Sample));
    timeControls_ = {TimeList, Label("&Time format:", this, x, 92, TimeList)};

    StyleBox = new QComboBox(this);
    StyleBox->setGeometry(x + 100, 110, 250, 24);
    for (const WideString &style : model_.Styles)
        StyleBox->addItem(Text(style));
    TopBtn = new QRadioButton("&top", this);
    TopBtn->move(x + 100, 166);
    BottomBtn = new QRadioButton("&bottom", this);
    BottomBtn->move(x + 170, 166);
    styleControls_ = {StyleBox, Label("&Style:", this, x, 114, StyleBox), TopBtn, BottomBtn,
                      Label("Search the page from:", this, x, 146, nullptr)};

    BookmarkBox = new QComboBox(this);
    BookmarkBox->setGeometry(x + 100, 110, 250, 24);
    for (const WideString &name : model_.Bookmarks)
        BookmarkBox->addItem(Text(name));
    RelativeChkBx = new QCheckBox("Display &relative position", this);
    RelativeChkBx->move(x, 174);
    bookmarkControls_ = {BookmarkBox, Label("&Bookmark:", this, x, 114, BookmarkBox),
                         RelativeChkBx};
    // Belongs to no group: bookmark and note kinds both use it, at different heights, so
    // KindChange() shows and places it.
    HyperlinkChkBx = new QCheckBox("Insert as &hyperlink", this);
    HyperlinkChkBx->move(x, 146);

    NoteClassBox = new QComboBox(this);
    NoteClassBox->setGeometry(x + 100, 28, 250, 24);
    NoteClassBox->addItems({"footnote", "endnote"});
    NoteList = new QListWidget(this);
    NoteList->setGeometry(x, 110, 355, 200);
    NoteLbl = Label("Select foot&note:", this, x, 92, NoteList);
    // The text changes between footnote and endnote; a fixed width leaves room for either.
    NoteLbl->setFixedWidth(200);
    FormattedChkBx = new QCheckBox("Insert for&matted", this);
    FormattedChkBx->move(x, 316);
    noteControls_ = {NoteClassBox, Label("&Reference to:", this, x, 32, NoteClassBox), NoteList,
                     NoteLbl, FormattedChkBx};

    OKBtn = new QPushButton("OK", this);
    OKBtn->setGeometry(450, 412, 85, 26);
    OKBtn->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(545, 412, 85, 26);

    SetRow(DateList, model_.DateFormat);
    SetRow(TimeList, model_.TimeFormat);
    // A combo box makes its first item current when it is filled. Setting the model's index before
    // the signals are connected corrects that without writing 0 into the model; -1 leaves the box
    // blank.
    StyleBox->setCurrentIndex(model_.Style);
    BookmarkBox->setCurrentIndex(model_.Bookmark);
    CaseBox->setCurrentIndex(model_.Choices().CaseIndex);
    BottomBtn->setChecked(model_.Choices().FromBottom);
    TopBtn->setChecked(!model_.Choices().FromBottom);
    HyperlinkChkBx->setChecked(model_.Choices().Hyperlink);
    RelativeChkBx->setChecked(model_.Choices().RelativePosition);
    // While a header or footer is being edited, the relative position cannot be changed.
    RelativeChkBx->setEnabled(!model_.EditingHeaderFooter);
    FormattedChkBx->setChecked(model_.Choices().Formatted);
    NoteClassBox->setCurrentIndex(model_.NoteClass);
    KindList->setCurrentRow(model_.Row());
    // The signals are not connected yet, so setting the row above did not run this, nor the
    // filling of the notes.
    KindChange();
    FillNotes();

    connect(KindList, &QListWidget::currentRowChanged, this, [this] {
        if (updating_)
            return;
        model_.SelectRow(KindList->currentRow());
        KindChange();
    });
    connect(DateList, &QListWidget::currentRowChanged, this,
            [this](int row) { model_.DateFormat = row; });
    connect(TimeList, &QListWidget::currentRowChanged, this,
            [this](int row) { model_.TimeFormat = row; });
    connect(CaseBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Choices().CaseIndex = std::max(index, 0); });
    // activated comes only from the user's own choice, so KindChange() can clear and refill the
    // box without overwriting the number format in the model.
    connect(NumberBox, &QComboBox::activated, this,
            [this](int index) { model_.SetNumberFormat(index); });
    connect(StyleBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Style = index; });
    // The two radio buttons share a parent and exclude each other, so choosing top switches bottom
    // off and this one connection covers both.
    connect(BottomBtn, &QRadioButton::toggled, this,
            [this](bool on) { model_.Choices().FromBottom = on; });
    connect(BookmarkBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Bookmark = index; });
    connect(HyperlinkChkBx, &QCheckBox::toggled, this,
            [this](bool on) { model_.Choices().Hyperlink = on; });
    connect(RelativeChkBx, &QCheckBox::toggled, this,
            [this](bool on) { model_.Choices().RelativePosition = on; });
    connect(FormattedChkBx, &QCheckBox::toggled, this,
            [this](bool on) { model_.Choices().Formatted = on; });
    connect(NoteClassBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_)
            return;
        model_.NoteClass = std::max(index, 0);
        // The old number counted rows of the other list, so the choice is dropped before the new
        // list is filled.
        model_.Note = -1;
        FillNotes();
    });
    connect(NoteList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (updating_)
            return;
        model_.Note = row;
        // Whether a note is chosen can decide whether OK is allowed.
        UpdateControls();
    });
    // The dialog closes only if OKClick() has built the codes.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (OKClick())
            SetModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Fits the right-hand side to the model's current kind. The model must already have the new row,
// so the list's handler calls SelectRow() first.
void TFieldForm::KindChange()
{
    updating_ = true;
    const FieldKindRow &row = model_.RowInfo();
    // The full stop is added here, so the descriptions in the table go without one.
    DescriptionLbl->setText(QString::fromUtf8(row.Description) + u'.');
    const bool noteRef = row.Kind == ftNoteRef;
    auto show = [](const std::vector<QWidget *> &controls, bool on) {
        for (QWidget *w : controls)
            w->setVisible(on);
    };
    show(caseControls_, row.Flags & fofCase);
    show(numberControls_, row.Flags & fofNumber);
    show(dateControls_, row.Flags & fofDate);
    show(timeControls_, row.Flags & fofTime);
    show(styleControls_, row.Flags & fofStyle);
    show(bookmarkControls_, row.Flags & fofBookmark);
    show(noteControls_, noteRef);
    HyperlinkChkBx->setVisible((row.Flags & fofBookmark) || noteRef);
    // For a note the box goes below "Insert formatted", which stands at 316; for a bookmark it
    // goes between the name and the relative position.
    HyperlinkChkBx->move(HyperlinkChkBx->x(), noteRef ? 340 : 146);
    NumberBox->clear();
    for (int32_t i = 0; i < model_.NumberFormatCount(); ++i)
        NumberBox->addItem(NumberFormatText(i));
    const int32_t number = model_.Choices().NumberFormat;
    // The chosen number format may not exist for this kind. With 3 formats on offer, a choice of 5
    // shows a blank box, while the model keeps the 5 until the user picks another.
    NumberBox->setCurrentIndex(number < model_.NumberFormatCount() ? number : -1);
    updating_ = false;
    UpdateControls();
}

// Shows the notes of the chosen class, 0 being footnotes, and selects the model's note.
void TFieldForm::FillNotes()
{
    // Clearing the list changes its current row; without the flag the handler would store that in
    // the model and lose the chosen note.
    updating_ = true;
    NoteLbl->setText(model_.NoteClass == 0 ? "Select foot&note:" : "Select end&note:");
    NoteList->clear();
    for (const FieldNoteItem &note : model_.NoteClass == 0 ? model_.Footnotes : model_.Endnotes)
        NoteList->addItem(Text(note.Text));
    // Here -1 is meant: it leaves no note selected.
    NoteList->setCurrentRow(model_.Note);
    updating_ = false;
    UpdateControls();
}

void TFieldForm::UpdateControls()
{
    OKBtn->setEnabled(model_.OKEnabled());
}

// Tests the model again, so a direct call cannot build codes from an incomplete choice; false
// means that nothing was built.
bool TFieldForm::OKClick()
{
    if (!model_.OKEnabled())
        return false;
    // The codes are kept in the form, to be read after exec() returns.
    codes_ = model_.BuildCodes(doc_);
    return true;
}

// On Cancel it returns false and leaves kind and codes as they came in; on OK both are replaced.
bool ShowFieldDialog(TDoc &doc, uint8_t &kind, std::vector<WideString> &codes)
{
    TFieldForm form(doc, kind, codes);
    if (form.exec() != mrOk)
        return false;
    kind = form.Model().Kind();
    codes = form.Codes();
    return true;
}
