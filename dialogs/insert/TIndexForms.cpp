/*
 * Provides two dialogs around index field codes: one for marking or modifying an index entry, one
 * for the index itself. Each parses a given code into its controls, gathers them again through
 * Choices, and leaves it to the Show functions at the end to build the new code once the dialog
 * was accepted. Checks run before a dialog closes, and a refused one puts the focus on the control
 * to correct. The index dialog also feeds its current choices through a renderer to keep a preview
 * up to date. Both offer the identifiers and bookmarks already present in the document, yet accept
 * typed names too.
 */
#include "dialogs/insert/TIndexForms.h"

#include "dialogs/insert/IndexPreview.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "editing/fields/BookmarkOperations.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"
#include "platform/Unicode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t kMarkEntryHelpContext = 37650;
constexpr uint32_t kModifyEntryHelpContext = 37651;
constexpr uint32_t kIndexHelpContext = 37655;
// The position is the leader's number as the index options store it, from 0 for none to 3.
constexpr const char *kIndexLeaders[] = {"(none)", "..........", "----------", "_____"};

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

WideString Wide(const QString &text)
{
    return text.toStdU16String();
}

QComboBox *NamesBox(QWidget *parent, const std::vector<WideString> &names, const WideString &text,
                    int x, int y, int width)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->setGeometry(x, y, width, 24);
    for (const WideString &name : names)
        box->addItem(Text(name));
    // Set after the items are added, because a combo box that was empty selects its first item and
    // would show that name instead of the given text.
    box->setEditText(Text(text));
    return box;
}

QLabel *Label(const char *text, QWidget *parent, int x, int y, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->setBuddy(buddy);
    return label;
}

std::vector<WideString> BookmarkNames(TDoc &doc)
{
    std::vector<WideString> names;
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        names.push_back(entry.Name);
    return names;
}

} // namespace

// Walks all field handles and collects the identifiers of the index entry codes, sorted and
// without repeats, for the drop-down lists of both dialogs.
std::vector<WideString> IndexEntryIdentifiers(TDoc &doc)
{
    std::vector<WideString> identifiers;
    // Handles start at 1 and the count is itself a valid handle, hence the inclusive limit. A
    // handle without a field yields null and is skipped.
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        if (field == nullptr || field->Kind != fkCode || field->Type != ftIndexEntry)
            continue;
        TXEOptions options;
        ParseXECode(field->CodeText, options);
        if (!options.EntryType.empty())
            identifiers.push_back(options.EntryType);
    }
    std::sort(identifiers.begin(), identifiers.end());
    // unique removes neighbouring repeats only, so it depends on the sort above: b, a, b is sorted
    // to a, b, b and ends as a, b. The comparison is exact, so names differing in case both stay.
    identifiers.erase(std::unique(identifiers.begin(), identifiers.end()), identifiers.end());
    return identifiers;
}

TXEForm::TXEForm(TDoc &doc, const WideString &code, int32_t mode, QWidget *owner)
    : TFormEx(owner), doc_(doc)
{
    // Mode 1 modifies an existing entry; any other value marks a new one.
    const bool modify = mode == 1;
    setWindowTitle(modify ? "Modify Index Entry" : "Mark Index Entry");
    SetHelpContext(modify ? kModifyEntryHelpContext : kMarkEntryHelpContext);
    setFixedSize(500, 330);
    const XEChoices choices = XEChoicesFromCode(code);

    EntryEdt = new QLineEdit(Text(choices.Options.EntryText), this);
    EntryEdt->setGeometry(130, 10, 250, 24);
    Label("Index &entry:", this, 10, 14, EntryEdt);
    IdentifierBox =
        NamesBox(this, IndexEntryIdentifiers(doc), choices.Options.EntryType, 130, 40, 250);
    Label("I&dentifier:", this, 10, 44, IdentifierBox);
    auto *hint = new QLabel("Separate subentries with colons. For example, \"mammals:bears\" or "
                            "\"mammals:bears:brown bear\"",
                            this);
    hint->setGeometry(10, 72, 480, 34);
    hint->setWordWrap(true);

    CrossRefBtn = new QRadioButton("&Cross-reference:", this);
    CrossRefBtn->move(10, 114);
    CrossRefEdt = new QLineEdit(Text(choices.CrossReference), this);
    CrossRefEdt->setGeometry(160, 112, 220, 24);
    CurrentPageBtn = new QRadioButton("Current &page", this);
    CurrentPageBtn->move(10, 144);
    PageRangeBtn = new QRadioButton("Page &range", this);
    PageRangeBtn->move(10, 174);
    BookmarkBox = NamesBox(this, BookmarkNames(doc), choices.Bookmark, 160, 172, 220);
    CrossRefBtn->setChecked(choices.Reference == xrCrossReference);
    CurrentPageBtn->setChecked(choices.Reference == xrCurrentPage);
    PageRangeBtn->setChecked(choices.Reference == xrPageRange);
    BoldChkBx = new QCheckBox("&bold", this);
    BoldChkBx->move(10, 214);
    BoldChkBx->setChecked(choices.Options.BoldPageNumber);
    ItalicChkBx = new QCheckBox("&italic", this);
    ItalicChkBx->move(100, 214);
    ItalicChkBx->setChecked(choices.Options.ItalicPageNumber);

    MarkBtn = new QPushButton(modify ? "OK" : "&Mark", this);
    MarkBtn->setGeometry(395, 10, 95, 26);
    MarkBtn->setDefault(true);
    MarkAllBtn = new QPushButton("Mark &All", this);
    MarkAllBtn->setGeometry(395, 40, 95, 26);
    // Marking all occurrences makes no sense for one existing entry, so the button is hidden and
    // Cancel moves up into its place.
    MarkAllBtn->setVisible(!modify);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(395, modify ? 40 : 70, 95, 26);

    // Entering an edit chooses its kind of reference.
    connect(CrossRefEdt, &QLineEdit::textEdited, this, [this] { CrossRefBtn->setChecked(true); });
    // Unlike textEdited above, this signal also fires when a name is picked from the list. It is
    // connected after the box was filled, so the initial text does not switch the choice to a page
    // range.
    connect(BookmarkBox, &QComboBox::editTextChanged, this,
            [this] { PageRangeBtn->setChecked(true); });
    connect(CrossRefBtn, &QRadioButton::clicked, this, [this] { CrossRefEdt->setFocus(); });
    connect(PageRangeBtn, &QRadioButton::clicked, this, [this] { BookmarkBox->setFocus(); });
    connect(MarkBtn, &QPushButton::clicked, this, [this] {
        if (Accept(false))
            SetModalResult(kMarkIndexEntry);
    });
    connect(MarkAllBtn, &QPushButton::clicked, this, [this] {
        if (Accept(true))
            SetModalResult(kMarkAllIndexEntries);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Reads the controls as they stand, without checking them. The cross-reference and the bookmark
// are both returned whichever button is checked, so Reference tells which one counts; with neither
// of their buttons checked it is the current page.
XEChoices TXEForm::Choices() const
{
    XEChoices choices;
    choices.Options.EntryText = Wide(EntryEdt->text());
    choices.Options.EntryType = Wide(IdentifierBox->currentText().trimmed());
    choices.Options.BoldPageNumber = BoldChkBx->isChecked();
    choices.Options.ItalicPageNumber = ItalicChkBx->isChecked();
    choices.Reference = CrossRefBtn->isChecked()    ? xrCrossReference
                        : PageRangeBtn->isChecked() ? xrPageRange
                                                    : xrCurrentPage;
    choices.CrossReference = Wide(CrossRefEdt->text());
    choices.Bookmark = Wide(BookmarkBox->currentText());
    return choices;
}

// Tells whether the dialog may close. An unknown bookmark is a question the user can override,
// whereas the other failures show a warning and keep the dialog open.
bool TXEForm::Accept(bool markAll)
{
    const XEChoices choices = Choices();
    // The check receives the bookmark lookup as a function, so it needs no access to the document
    // itself.
    const XECheck check = CheckXEChoices(
        choices, markAll, [this](const WideString &name) { return BookmarkExists(doc_, name); });
    switch (check) {
    case XECheck::Ok:
        return true;
    case XECheck::UnknownBookmark: {
        std::string question = XECheckText(check);
        // The text for this result must contain %s: if find came back with npos, replace would
        // throw std::out_of_range.
        question.replace(question.find("%s"), 2,
                         BookmarkBox->currentText().trimmed().toStdString());
        if (AskYesNo(question))
            return true;
        BookmarkBox->setFocus();
        return false;
    }
    case XECheck::EmptyCrossReference:
        ShowWarningMessage(XECheckText(check));
        CrossRefEdt->setFocus();
        return false;
    case XECheck::NoBookmarkName:
        ShowWarningMessage(XECheckText(check));
        BookmarkBox->setFocus();
        return false;
    case XECheck::MarkAllNeedsCurrentPage:
        ShowWarningMessage(XECheckText(check));
        CurrentPageBtn->setFocus();
        return false;
    // The results not listed above are taken to concern the entry text, so the focus goes there.
    default:
        ShowWarningMessage(XECheckText(check));
        EntryEdt->setFocus();
        return false;
    }
}

TIndexForm::TIndexForm(TDoc &doc, const WideString &code, bool columnsAllowed, QWidget *owner)
    : TFormEx(owner), doc_(doc), columnsAllowed_(columnsAllowed)
{
    setWindowTitle("Index");
    SetHelpContext(kIndexHelpContext);
    setFixedSize(760, 300);
    TIndexOptions options;
    ParseIndexCode(code, options, doc.DefaultLanguage);

    IndentedBtn = new QRadioButton("&indented", this);
    IndentedBtn->move(70, 12);
    RunInBtn = new QRadioButton("&run-in", this);
    RunInBtn->move(170, 12);
    Label("Type:", this, 10, 14, nullptr);
    IndentedBtn->setChecked(!options.RunIn);
    RunInBtn->setChecked(options.RunIn);
    RightAlignChkBx = new QCheckBox("Right-&align page numbers", this);
    RightAlignChkBx->move(10, 44);
    RightAlignChkBx->setChecked(options.TabSeparator);
    LeaderBox = new QComboBox(this);
    LeaderBox->setGeometry(110, 70, 150, 24);
    for (const char *text : kIndexLeaders)
        LeaderBox->addItem(text);
    // A code can carry a number outside the list, so it is limited first: 7 selects the last
    // leader and a negative one selects none.
    LeaderBox->setCurrentIndex(std::clamp<int>(options.DigitValue, 0, 3));
    Label("&Tab leader:", this, 10, 74, LeaderBox);
    ColumnsEdt = new QSpinBox(this);
    ColumnsEdt->setRange(0, 4);
    ColumnsEdt->setSpecialValueText("Auto");
    ColumnsEdt->setGeometry(110, 104, 80, 24);
    // 0 is the lowest value of the range and therefore shown as Auto. It is also used when columns
    // are not allowed, whatever the code says.
    ColumnsEdt->setValue(columnsAllowed ? options.Columns : 0);
    ColumnsEdt->setEnabled(columnsAllowed);
    Label("&Columns:", this, 10, 108, ColumnsEdt);
    LanguageBox = new QComboBox(this);
    LanguageBox->setGeometry(110, 136, 220, 24);
    for (const auto &[name, id] : GetLangManager().Languages()) {
        // The language id travels as the item's data, and Choices reads it back from there rather
        // than from the name.
        LanguageBox->addItem(Text(name), id);
        if (id == options.Language)
            LanguageBox->setCurrentIndex(LanguageBox->count() - 1);
    }
    // A language missing from the manager's list is added at the top and selected. Without this,
    // opening the dialog and pressing OK would change the language to another one.
    if (LanguageBox->findData(options.Language) < 0) {
        LanguageBox->insertItem(0, Text(GetLanguageName(options.Language)), options.Language);
        LanguageBox->setCurrentIndex(0);
    }
    Label("&Language:", this, 10, 140, LanguageBox);
    HeadingsChkBx = new QCheckBox("Index &headings", this);
    HeadingsChkBx->move(10, 172);
    HeadingsChkBx->setChecked(options.HeadingLetters);
    IdentifierBox = NamesBox(this, IndexEntryIdentifiers(doc), options.EntryType, 110, 200, 220);
    Label("I&dentifier:", this, 10, 204, IdentifierBox);
    BookmarkBox = NamesBox(this, BookmarkNames(doc), options.Bookmark, 110, 232, 220);
    Label("&Bookmark:", this, 10, 236, BookmarkBox);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(375, 10, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(375, 40, 85, 26);
    PreviewBox = new QScrollArea(this);
    PreviewBox->setGeometry(470, 10, 280, 280);
    PreviewBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PreviewImg = new QLabel;
    PreviewImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PreviewBox->setWidget(PreviewImg);
    // The signals are connected after the controls got their first values, so filling them does
    // not draw the preview over and over. The UpdateControls call at the end draws it for the
    // first time.
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{IndentedBtn, RunInBtn, RightAlignChkBx})
        connect(button, &QAbstractButton::toggled, this, [this] { UpdateControls(); });
    connect(HeadingsChkBx, &QAbstractButton::toggled, this, [this] { RefreshPreview(); });
    for (QComboBox *box : {LeaderBox, LanguageBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { RefreshPreview(); });
    connect(ColumnsEdt, &QSpinBox::valueChanged, this, [this] { RefreshPreview(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OKClick())
            SetModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    UpdateControls();
}

// A leader needs a right-aligned page number, and that option is offered for the indented type
// only, so the leader list depends on both. Disabled controls keep their values, and switching
// back to indented brings them back.
void TIndexForm::UpdateControls()
{
    const bool indented = IndentedBtn->isChecked();
    RightAlignChkBx->setEnabled(indented);
    LeaderBox->setEnabled(indented && RightAlignChkBx->isChecked());
    RefreshPreview();
}

void TIndexForm::RefreshPreview()
{
    QImage image;
    // Laid out before the dialog shows, the viewport has no size yet: the box's own counts.
    const int width = PreviewBox->width() - 2 * PreviewBox->frameWidth() -
                      PreviewBox->verticalScrollBar()->sizeHint().width();
    // The width leaves out both frame edges and the scroll bar: with a box of 280, a frame of 1
    // and a bar of 16 it is 262. If rendering fails, an empty image clears the old preview.
    if (!RenderIndexPreview(doc_, IndexPreviewCode(doc_, Choices(), columnsAllowed_), width, image))
        image = QImage();
    PreviewImg->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget by default, so the label has to take the size of
    // the new picture itself for the scroll range to follow.
    PreviewImg->resize(PreviewImg->sizeHint());
}

// Gathers the input for both the preview and the final code, so the two work from the same
// choices. Right alignment and leader are passed beside the options as the controls show them,
// even while those are disabled; interpreting them is left to the code builder.
IndexChoices TIndexForm::Choices() const
{
    IndexChoices choices;
    TIndexOptions &o = choices.Options;
    o.RunIn = RunInBtn->isChecked();
    o.Columns = ColumnsEdt->value();
    o.HeadingLetters = HeadingsChkBx->isChecked();
    o.Language = LanguageBox->currentData().toInt();
    o.EntryType = Wide(IdentifierBox->currentText().trimmed());
    o.Bookmark = Wide(BookmarkBox->currentText().trimmed());
    choices.RightAlign = RightAlignChkBx->isChecked();
    choices.Leader = LeaderBox->currentIndex();
    return choices;
}

bool TIndexForm::OKClick()
{
    const WideString bookmark = Wide(BookmarkBox->currentText().trimmed());
    // An empty name means no bookmark and passes. Here an unknown one is refused outright, while
    // the entry dialog lets the user confirm it.
    if (!bookmark.empty() && !BookmarkExists(doc_, bookmark)) {
        ShowWarningMessageFmtW("The \"%s\" bookmark could not be found in this document.",
                               bookmark);
        BookmarkBox->setFocus();
        return false;
    }
    return true;
}

// Returns which of the two mark buttons was used and replaces code in those cases. Any other way
// of closing the dialog is reported as mrCancel and leaves code untouched.
int32_t ShowMarkIndexEntryDialog(TDoc &doc, WideString &code, int32_t mode)
{
    TXEForm form(doc, code, mode);
    const int32_t result = form.exec();
    if (result == kMarkIndexEntry || result == kMarkAllIndexEntries)
        code = BuildXECode(form.Choices());
    return result == kMarkIndexEntry || result == kMarkAllIndexEntries ? result : mrCancel;
}

// Both codes are written after OK alone, from the form that still exists once exec has returned.
// settingCode may be null when the caller has no use for the setting.
bool ShowIndexDialog(TDoc &doc, WideString &code, bool columnsAllowed, WideString *settingCode)
{
    TIndexForm form(doc, code, columnsAllowed);
    if (form.exec() != mrOk)
        return false;
    code = BuildIndexCode(form.Choices(), form.ColumnsAllowed());
    if (settingCode)
        *settingCode = IndexSettingCode(form.Choices(), form.ColumnsAllowed());
    return true;
}
