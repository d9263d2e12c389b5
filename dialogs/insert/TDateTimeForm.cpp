/*
 * Runs two modal dialogs: one chooses a language and a date or time format, the other edits a
 * single format picture. In the first, a control's handler changes the model and then calls
 * FillFormats() or UpdateControls() to show the result. updating_ stops the list from reporting
 * its own refilling as a choice of the user. Edits stay in the model until ShowDateTimeDialog()
 * sees OK and writes them to the program's settings, so Cancel needs no undo.
 */
#include "dialogs/insert/TDateTimeForm.h"

#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/LocalDateTime.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr uint32_t kDateTimeHelpContext = 8000;
// The regional formats follow the system's settings (the desktop's locale on Linux).
constexpr const char *kRegionalHints[kRegionalDateFormats] = {
    "\"Short Date\" format from the system's regional settings",
    "\"Long Date\" format from the system's regional settings"};

constexpr const char *kTimeLegend =
    "h\thour, 12-hour clock\n"
    "hh\thour, 12-hour clock, two digits\n"
    "H\thour, 24-hour clock\n"
    "HH\thour, 24-hour clock, two digits\n"
    "m\tminute\n"
    "mm\tminute, two digits\n"
    "s\tsecond\n"
    "ss\tsecond, two digits\n"
    "t\tA or P\n"
    "tt\tAM or PM\n"
    "Other characters are shown as typed; enclose letters in single quotes ('text').";
// Ends with a line break because the time legend is appended directly to it for date formats.
constexpr const char *kDateLegend = "d\tday\n"
                                    "dd\tday, two digits\n"
                                    "ddd\tday name, abbreviated\n"
                                    "dddd\tday name\n"
                                    "M\tmonth\n"
                                    "MM\tmonth, two digits\n"
                                    "MMM\tmonth name, abbreviated\n"
                                    "MMMM\tmonth name\n"
                                    "y\tyear, one digit\n"
                                    "yy\tyear, two digits\n"
                                    "yyyy\tyear, four digits\n";

// The message text is formatted with an empty argument list.
void ShowUserMessage(const UserMessage &message)
{
    std::vector<AnsiString> args;
    ShowWarningMessage(FormatUIText(message.textId, args));
}

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

TDateTimeForm::TDateTimeForm(const TDateTimeFormatInfo &settings, int32_t userLanguage,
                             int32_t language, QWidget *owner)
    : TFormEx(owner), model_(settings, userLanguage)
{
    setWindowTitle("Date & Time");
    SetHelpContext(kDateTimeHelpContext);
    setFixedSize(520, 400);

    auto *languageLbl = new QLabel("&Language:", this);
    languageLbl->move(10, 12);
    LanguageBox = new QComboBox(this);
    LanguageBox->setGeometry(90, 8, 300, 24);
    languageLbl->setBuddy(LanguageBox);
    // -1 means the requested language has not been found among the listed ones.
    int chosen = -1;
    for (const auto &[name, id] : GetLangManager().Languages()) {
        LanguageBox->addItem(Text(name), id);
        if (id == language)
            chosen = LanguageBox->count() - 1;
    }
    // A language that is not in the list is still offered: it goes in at the top and is
    // preselected, so opening the dialog does not silently switch to another one.
    if (chosen < 0) {
        LanguageBox->insertItem(0, Text(GetLanguageName(language)), language);
        chosen = 0;
    }

    auto *formatsLbl = new QLabel("&Available formats:", this);
    formatsLbl->move(10, 42);
    FormatList = new QTreeWidget(this);
    FormatList->setGeometry(10, 60, 380, 290);
    FormatList->setColumnCount(3);
    FormatList->setHeaderHidden(true);
    FormatList->setRootIsDecorated(false);
    FormatList->header()->setStretchLastSection(true);
    FormatList->setColumnWidth(0, 22);
    FormatList->setColumnWidth(1, 24);
    formatsLbl->setBuddy(FormatList);

    DefaultDateBtn = new QPushButton("Default &Date", this);
    DefaultDateBtn->setGeometry(400, 90, 110, 26);
    DefaultTimeBtn = new QPushButton("Default &Time", this);
    DefaultTimeBtn->setGeometry(400, 120, 110, 26);
    EditBtn = new QPushButton("&Edit...", this);
    EditBtn->setGeometry(400, 160, 110, 26);
    RestoreBtn = new QPushButton("&Restore...", this);
    RestoreBtn->setGeometry(400, 190, 110, 26);

    auto *caseLbl = new QLabel("&Case:", this);
    caseLbl->move(10, 364);
    CaseBox = new QComboBox(this);
    CaseBox->setGeometry(60, 360, 150, 24);
    for (int32_t i = 0; i < kCaseFormattingCount; ++i)
        CaseBox->addItem(CaseFormattingText(i));
    caseLbl->setBuddy(CaseBox);
    UpdateChkBx = new QCheckBox("&Update automatically", this);
    UpdateChkBx->move(230, 364);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(400, 10, 110, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(400, 40, 110, 26);

    // The controls get their first values before any signal is connected, so no handler runs for
    // them. The model is therefore given the language, and the list filled, by hand.
    CaseBox->setCurrentIndex(model_.CaseIndex);
    UpdateChkBx->setChecked(model_.UpdateAutomatically);
    LanguageBox->setCurrentIndex(chosen);
    model_.SelectLanguage(LanguageBox->itemData(chosen).toInt());
    FillFormats();

    // The language id travels as the item's data; the position in the box says nothing about it.
    // An index of -1, no current item, is passed over.
    connect(LanguageBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_ || index < 0)
            return;
        model_.SelectLanguage(LanguageBox->itemData(index).toInt());
        FillFormats();
    });
    // The rows stand in the model's order, so the item's position is the model's row number. Only
    // the buttons depend on the selection, hence no refill.
    connect(FormatList, &QTreeWidget::currentItemChanged, this, [this] {
        if (updating_)
            return;
        model_.Select(FormatList->indexOfTopLevelItem(FormatList->currentItem()));
        UpdateControls();
    });
    // The double click's first press has already made the row current, so the model knows it when
    // OK runs.
    connect(FormatList, &QTreeWidget::itemDoubleClicked, this, [this] { OKClick(); });
    // Each sample is rendered in the chosen case, so the whole list is filled again.
    connect(CaseBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_)
            return;
        model_.CaseIndex = std::max(index, 0);
        FillFormats();
    });
    connect(UpdateChkBx, &QCheckBox::toggled, this,
            [this](bool on) { model_.UpdateAutomatically = on; });
    connect(DefaultDateBtn, &QPushButton::clicked, this, [this] {
        model_.MakeDefaultDate();
        FillFormats();
    });
    connect(DefaultTimeBtn, &QPushButton::clicked, this, [this] {
        model_.MakeDefaultTime();
        FillFormats();
    });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(RestoreBtn, &QPushButton::clicked, this, [this] { RestoreBtnClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Rebuilds the list from the model and puts the model's selection back. Call it after any change
// to the rows, the language, the default marks or the case.
void TDateTimeForm::FillFormats()
{
    // clear() and setCurrentItem() raise currentItemChanged. Without the flag the handler would
    // pass passing rows, or -1 for no item, to the model and lose the selection.
    updating_ = true;
    FormatList->clear();
    // Read once, so that all samples show the same moment.
    const double now = CurrentDateTime();
    const QIcon regional = style()->standardIcon(QStyle::SP_ComputerIcon);
    const std::vector<DateTimeFormatRow> &rows = model_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t row = static_cast<int32_t>(i);
        auto *item = new QTreeWidgetItem(FormatList);
        const QString mark = QString::fromUtf8(model_.DefaultMark(row));
        item->setText(0, mark);
        if (mark == u"D")
            item->setToolTip(0, "Default date format for the selected language");
        else if (mark == u"T")
            item->setToolTip(0, "Default time format for the selected language");
        if (model_.IsRegional(row)) {
            item->setIcon(1, regional);
            item->setToolTip(1, kRegionalHints[rows[i].Index]);
        }
        item->setText(2, Text(RenderDateTime(now, rows[i].Picture, model_.Language(),
                                             model_.CaseIndex, false)));
    }
    // An empty list has no item to make current.
    if (!rows.empty())
        FormatList->setCurrentItem(FormatList->topLevelItem(model_.Selected()));
    updating_ = false;
    // The handler that normally does this was held off by updating_, so the buttons are set here.
    UpdateControls();
}

void TDateTimeForm::UpdateControls()
{
    DefaultDateBtn->setEnabled(model_.DefaultDateEnabled());
    DefaultTimeBtn->setEnabled(model_.DefaultTimeEnabled());
    EditBtn->setEnabled(model_.EditEnabled());
    RestoreBtn->setEnabled(model_.RestoreEnabled());
}

// Opens the selected picture in the edit dialog and refills the list if it was accepted.
void TDateTimeForm::EditBtnClick()
{
    if (!model_.EditEnabled())
        return;
    const DateTimeFormatRow &row = model_.Rows()[model_.Selected()];
    // The edit works on a copy, so Cancel leaves the model's row as it was. The row reference is
    // not used after EditSelected(), which may change the rows.
    WideString picture = row.Picture;
    if (EditDateTimeFormat(picture, !row.IsDate, model_.Language())) {
        model_.EditSelected(picture);
        FillFormats();
    }
}

void TDateTimeForm::RestoreBtnClick()
{
    // Any answer other than Yes keeps the formats.
    if (ShowMessageBox("Do you want to restore the original date/time formats for the selected "
                       "language?",
                       mtConfirmation, mbSetYesNo) != mrYes)
        return;
    model_.Restore();
    FillFormats();
}

// Only ends the dialog; the settings are written by ShowDateTimeDialog() after exec() returns.
void TDateTimeForm::OKClick()
{
    SetModalResult(mrOk);
}

// A date format may also contain time letters, so its form shows both legends and is taller; a
// time format gets the time legend alone.
TEditDateFmtForm::TEditDateFmtForm(const WideString &format, bool isTime, int32_t language,
                                   QWidget *owner)
    : TFormEx(owner), language_(language)
{
    setWindowTitle("Edit Date/Time Format");
    setFixedSize(440, isTime ? 330 : 480);
    auto *formatLbl = new QLabel("&Format:", this);
    formatLbl->move(10, 12);
    FormatEdt = new QLineEdit(Text(format), this);
    // QLineEdit cuts text that is already longer than the limit, so an overlong format is
    // shortened on opening.
    FormatEdt->setMaxLength(kMaxDateTimeFormatLength);
    FormatEdt->setGeometry(80, 8, 250, 24);
    formatLbl->setBuddy(FormatEdt);
    auto *previewLbl = new QLabel("Preview:", this);
    previewLbl->move(10, 44);
    PreviewLbl = new QLabel(this);
    PreviewLbl->setGeometry(80, 44, 250, 18);
    auto *legend = new QLabel(QString::fromUtf8(isTime ? "" : kDateLegend) + kTimeLegend, this);
    legend->setGeometry(10, 74, 420, isTime ? 240 : 390);
    legend->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    legend->setWordWrap(true);
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(345, 8, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(345, 38, 85, 26);
    connect(FormatEdt, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // The text was set before textChanged was connected, so the first preview is made by hand.
    UpdatePreview();
}

// Renders whatever has been typed so far, even a picture that OK would refuse; case formatting 0
// is used whatever the other dialog has chosen.
void TEditDateFmtForm::UpdatePreview()
{
    PreviewLbl->setText(Text(RenderDateTime(CurrentDateTime(), FormatEdt->text().toStdU16String(),
                                            language_, 0, false)));
}

// The check is made here and not while typing, since a half-typed picture may be refused. A
// refusal shows its message, returns the focus to the text and keeps the dialog open.
void TEditDateFmtForm::OKClick()
{
    if (const std::optional<UserMessage> refused =
            CheckDateTimeFormat(FormatEdt->text().toStdU16String())) {
        ShowUserMessage(*refused);
        FormatEdt->setFocus();
        return;
    }
    SetModalResult(mrOk);
}

bool EditDateTimeFormat(WideString &format, bool isTime, int32_t language)
{
    TEditDateFmtForm form(format, isTime, language);
    if (form.exec() != mrOk)
        return false;
    // The form is a local object that outlives exec(), so its edit box can still be read. The
    // caller's format is written on this path alone.
    format = form.FormatEdt->text().toStdU16String();
    return true;
}

// Returns false on Cancel, with the settings and the caller's language unchanged.
bool ShowDateTimeDialog(int32_t &language)
{
    TOptionsHolder &options = GetOptionsHolder();
    TDateTimeForm form(options.DateTime, options.Environment.userLanguage, language);
    if (form.exec() != mrOk)
        return false;
    // The model's result replaces the stored date and time settings as a whole.
    options.DateTime = form.Model().Accept();
    language = form.Model().Language();
    return true;
}
