/*
 * Runs hyphenation from the options dialog to the questions about single words. The command edits
 * a copy of the document's settings in the options form, performs the change when the form is
 * accepted, and for a manual run lets RunHyphenation ask about words through
 * ManualHyphenationQuestions. The custom pattern dialog opens from both the options form and a
 * word's question. It works on a model and writes to the language data only on OK, which is why
 * the options dialog keeps the old user forms to put back when it is cancelled itself.
 */
#include "app/dialogs/HyphenationDialogs.h"

#include "app/dialogs/ManualHyphenationPlacement.h"
#include "app/program/ProgramSpelling.h"
#include "app/shell/TMainForm.h"
#include "document/OperationDispatcher.h"
#include "document/selection/SelectionFormats.h"
#include "editing/InsertionOperations.h"
#include "files/DialogMemory.h"
#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/LanguageCodePages.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/hyphenation/HyphenationOptionsModel.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Measures are converted in whole hundredths of the user's unit, while the spin box shows units:
// 125 hundredths appear as 1.25.
constexpr double kHundredths = 100.0;
constexpr int kBoxFontPoints = 12;
constexpr int kBoxMargin = 8;
constexpr int kMarkerSize = 4;
// Word lists loaded from a file are at most this long.
constexpr size_t kMaxWordListBytes = size_t(4) << 20;

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// Null when the program has no spelling object, so callers check before use. The pointer refers to
// the spelling object's own data for the language, not to a copy, so changes made through it take
// effect there.
TLangHyphData *HyphDataOf(int32_t language)
{
    ProgramSpelling *spelling = GetProgramSpelling();
    return spelling != nullptr ? &spelling->Hyphenation().GetLangData(language) : nullptr;
}

QString LanguageName(int32_t language)
{
    return Text(GetLanguageName(language));
}

// Measuring and painting both use this font. If they differed, the letters would no longer sit
// between the boundaries worked out in BoundariesOf.
QFont BoxFont()
{
    QFont font;
    font.setPointSize(kBoxFontPoints);
    font.setBold(true);
    return font;
}

// The x of every letter boundary of the word drawn with the box's font.
std::vector<int32_t> BoundariesOf(const WideString &word)
{
    // Measures each prefix of the word, so n letters give n + 1 values: "cat" gives 8, then 8 plus
    // the widths of "c", "ca" and "cat". Even an empty word gives one value, so the last boundary
    // can be read.
    const QFontMetrics metrics(BoxFont());
    std::vector<int32_t> xs;
    for (size_t k = 0; k <= word.size(); ++k)
        xs.push_back(kBoxMargin + metrics.horizontalAdvance(Text(word.substr(0, k))));
    return xs;
}

} // namespace

// Fills the controls from the settings but keeps only a reference to them; nothing is written back
// before Store. The Customize handler holds a reference to the language data, so both arguments
// must outlive the form.
THyphOptForm::THyphOptForm(THyphenationSettings &settings, TLangHyphData &data,
                           const QString &languageName)
    : AutoBx(new QCheckBox(QStringLiteral("&Automatically hyphenate document"))),
      CapsBx(new QCheckBox(QStringLiteral("Hyphenate words in &CAPS"))),
      HyphZoneEdt(new QDoubleSpinBox), HyphLimitEdt(new QLineEdit),
      ManBtn(new QPushButton(QStringLiteral("&Manual..."))), settings_(settings)
{
    setWindowTitle(QStringLiteral("Hyphenation: %1").arg(languageName));
    AutoBx->setChecked(settings.Automatic != 0);
    CapsBx->setChecked(settings.Capitals != 0);
    const TMeasureUnit unit = CurrentMeasureUnit();
    HyphZoneEdt->setSuffix(QString::fromStdString(GetUnitSuffix(unit)));
    HyphZoneEdt->setRange(TwipsToUnitHundredths(kMinHyphenationZone, unit) / kHundredths,
                          TwipsToUnitHundredths(kMaxHyphenationZone, unit) / kHundredths);
    HyphZoneEdt->setValue(TwipsToUnitHundredths(settings.Zone, unit) / kHundredths);
    HyphLimitEdt->setText(Text(HyphenationLimitText(settings.ConsecutiveLimit)));
    // Rewrites a valid limit in its standard wording when the field is left. Text that does not
    // parse stays as typed, and Store then refuses it.
    connect(HyphLimitEdt, &QLineEdit::editingFinished, this, [this] {
        if (std::optional<int32_t> limit =
                ParseHyphenationLimit(HyphLimitEdt->text().toStdU16String()))
            HyphLimitEdt->setText(Text(HyphenationLimitText(*limit)));
    });
    // Starts with an empty pattern. Its OK changes the language data at once, before this form is
    // accepted; ShowHyphenationOptionsDialog takes that back on cancel.
    auto *customize = new QPushButton(QStringLiteral("C&ustomize..."));
    connect(customize, &QPushButton::clicked, this,
            [&data] { ShowCustomizeHyphenationDialog(data, {}); });
    // ButtonClick recognises this button by its sender, so the index carries no meaning here.
    connect(ManBtn, &QPushButton::clicked, this, [this] { ClickButton(ManBtn, -1); });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Hyphenation &zone:"), HyphZoneEdt);
    fields->addRow(QStringLiteral("&Limit consecutive hyphens to:"), HyphLimitEdt);
    auto *top = new QHBoxLayout;
    top->addWidget(AutoBx);
    top->addWidget(customize);
    auto *column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(CapsBx);
    column->addLayout(fields);
    column->addWidget(ManBtn, 0, Qt::AlignLeft);
    SetStdDialogLayout(*this, column);
}

// Parses the limit before writing any field, so a refused limit leaves the settings wholly
// unchanged and puts the focus on the field to correct.
bool THyphOptForm::Store()
{
    const std::optional<int32_t> limit =
        ParseHyphenationLimit(HyphLimitEdt->text().toStdU16String());
    if (!limit) {
        HyphLimitEdt->setFocus();
        return false;
    }
    settings_.Automatic = AutoBx->isChecked() ? 1 : 0;
    settings_.Capitals = CapsBx->isChecked() ? 1 : 0;
    // The conversion to int cuts off decimals, so 0.5 is added to round. A value of 0.29 times 100
    // comes out just below 29 in binary and would otherwise become 28.
    settings_.Zone = UnitHundredthsToTwips(int32_t(HyphZoneEdt->value() * kHundredths + 0.5));
    settings_.ConsecutiveLimit = *limit;
    return true;
}

// Manual hyphenation needs the automatic kind switched off, so a ticked box is asked about first,
// and answering No leaves the form open as it was. Both ways of accepting go through Store; when
// it fails, the form stays open.
void THyphOptForm::ButtonClick(QObject *sender, int32_t index)
{
    if (sender == ManBtn) {
        if (AutoBx->isChecked()) {
            if (!AskYesNo("Do you want to switch off automatic hyphenation for this document, "
                          "and proceed with manual hyphenation?"))
                return;
            AutoBx->setChecked(false);
        }
        if (Store()) {
            // Both accepting paths end in mrOk, so this flag is what lets
            // ShowHyphenationOptionsDialog tell a manual run from a plain OK. It is set only after
            // the settings are stored.
            manual_ = true;
            SetModalResult(mrOk);
        }
        return;
    }
    if (index == dbOK && !Store())
        return;
    TStdDlgForm::ButtonClick(sender, index);
}

// The model holds the pattern, the list and the selection; the handlers change the model and then
// call Refresh, which copies its state to the widgets. Model and form are separate, so the model
// must outlive the form.
TCustomizeHyphForm::TCustomizeHyphForm(CustomizeHyphenationModel &model, int32_t language)
    : PatternEdt(new QLineEdit), AddBtn(new QPushButton), PatternLstBx(new QListWidget),
      DelBtn(new QPushButton(QStringLiteral("&Delete"))), model_(model), language_(language)
{
    setWindowTitle(QStringLiteral("Customize Hyphenation: %1").arg(LanguageName(language)));
    auto *explanation = new QLabel(QStringLiteral(
        "Use this dialog to create custom lists of hyphenation patterns for specific words. The "
        "custom patterns found in the current list will substitute for the default patterns "
        "normally used or suggested by Automatic Hyphenation."));
    explanation->setWordWrap(true);
    auto *patternLbl = new QLabel(QStringLiteral("Hyphenation &pattern:"));
    patternLbl->setBuddy(PatternEdt);
    auto *load = new QPushButton(QStringLiteral("&Load from File..."));
    auto *save = new QPushButton(QStringLiteral("&Save to File..."));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    ok->setDefault(true);
    // textEdited is sent for the user's typing but not for setText, so the text that Refresh
    // writes does not come back here.
    connect(PatternEdt, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.SetPattern(text.toStdU16String());
        Refresh();
    });
    // Picking a row makes its form the current pattern. Row -1 means that no row is current, and a
    // row the model already has selected needs no work.
    connect(PatternLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != model_.Selected()) {
            model_.SetPattern(model_.Forms()[size_t(row)]);
            Refresh();
        }
    });
    connect(AddBtn, &QPushButton::clicked, this, [this] {
        model_.AddOrReplace();
        Refresh();
    });
    connect(DelBtn, &QPushButton::clicked, this, [this] {
        model_.Delete();
        Refresh();
    });
    connect(load, &QPushButton::clicked, this, [this] { LoadFromFile(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveToFile(); });
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    auto *grid = new QGridLayout;
    grid->addWidget(explanation, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Examples: com-bi-na-tion, draught.")), 1, 0, 1, 2);
    grid->addWidget(patternLbl, 2, 0);
    grid->addWidget(PatternEdt, 3, 0);
    grid->addWidget(AddBtn, 3, 1);
    grid->addWidget(PatternLstBx, 4, 0, 5, 1);
    grid->addWidget(DelBtn, 4, 1);
    grid->addWidget(load, 5, 1);
    grid->addWidget(save, 6, 1);
    grid->addWidget(ok, 7, 1);
    grid->addWidget(cancel, 8, 1);
    setLayout(grid);
    Refresh();
}

void TCustomizeHyphForm::Refresh()
{
    // Sets the text only when it differs, because setText moves the cursor to the end and would
    // disturb someone typing in the middle of a pattern.
    if (PatternEdt->text().toStdU16String() != model_.Pattern())
        PatternEdt->setText(Text(model_.Pattern()));
    // Rebuilding the list changes its current row. Without the blocker those signals would run the
    // row handler, and through it Refresh, in the middle of the rebuild.
    QSignalBlocker quiet(PatternLstBx);
    PatternLstBx->clear();
    for (const WideString &form : model_.Forms())
        PatternLstBx->addItem(Text(form));
    PatternLstBx->setCurrentRow(model_.Selected());
    AddBtn->setText(model_.Replaces() ? QStringLiteral("&Replace") : QStringLiteral("&Add"));
    AddBtn->setEnabled(model_.AddEnabled());
    DelBtn->setEnabled(model_.DeleteEnabled());
}

void TCustomizeHyphForm::LoadFromFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Load Hyphenation Patterns"), {},
                                     QStringLiteral("Plain text (*.txt);;All Files (*)"), nullptr,
                                     QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    // At most 4 MiB (4 << 20 = 4194304 bytes) is accepted. When the reader returns nothing, the
    // list stays as it was.
    const std::optional<AnsiString> bytes =
        ReadBoundedFile(path.toStdU16String(), kMaxWordListBytes);
    if (!bytes)
        return;
    const WideString text =
        platform::CodePageToWide(AnsiCodePageOfLanguage(language_), *bytes).value_or(WideString());
    // Splitting at the line feed leaves a carriage return on lines ending in both, as SaveToFile
    // writes them; trimming removes it, so "a\r\nb" gives "a" and "b". Only the model changes
    // here, and the language data waits for OK.
    std::vector<WideString> lines;
    for (const QString &line : Text(text).split(u'\n'))
        lines.push_back(line.trimmed().toStdU16String());
    model_.Load(lines);
    Refresh();
}

void TCustomizeHyphForm::SaveToFile()
{
    // The first free name in the most recent document folder.
    const std::vector<WideString> &recent = GetOptionsHolder().DocPaths.Items();
    const QDir folder(recent.empty() ? QDir::homePath() : Text(recent.front()));
    // Counts up until a name is unused: with numbers 1 and 2 present in the folder, 3 is offered.
    // The user may still choose another name or folder.
    int32_t number = 1;
    while (folder.exists(QStringLiteral("Hyphenation Patterns %1.txt").arg(number)))
        ++number;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Hyphenation Patterns"),
        folder.filePath(QStringLiteral("Hyphenation Patterns %1.txt").arg(number)),
        QStringLiteral("Plain text (*.txt)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    WideString text;
    for (const WideString &form : model_.Forms())
        text += form + u"\r\n";
    const AnsiString bytes =
        platform::WideToCodePage(AnsiCodePageOfLanguage(language_), text).value_or(AnsiString());
    // Each step runs only if the one before succeeded, so a failed write never reaches Commit. The
    // single check at the end reports a failure of any of the three.
    platform::AtomicFileWriter writer(path.toStdString());
    Status status = writer.Open();
    if (status.ok())
        status = writer.Write(bytes.data(), bytes.size());
    if (status.ok())
        status = writer.Commit();
    if (!status.ok())
        ShowErrorMessageFmtW("Error writing file \"%s\".", path.toStdU16String());
}

// A pattern typed but not yet added would be lost on closing, so the model decides whether to ask
// first. The question shows the pattern in its normalized form, and No keeps the dialog open.
void TCustomizeHyphForm::OkClick()
{
    if (model_.AsksBeforeClosing() &&
        !AskYesNo("Are you sure that you want to close this dialog without adding the \"" +
                  platform::WideToUtf8(NormalizeHyphPattern(model_.Pattern())) + "\" pattern?"))
        return;
    SetModalResult(mrOk);
}

THyphenationBox::THyphenationBox(const WideString &word, std::vector<int32_t> suggested,
                                 int32_t keptAtStart, int32_t keptAtEnd)
    : model_(std::make_unique<ManualHyphenationModel>(word, BoundariesOf(word),
                                                      std::move(suggested), keptAtStart, keptAtEnd))
{
    // The last boundary already includes the left margin, so one more margin completes the width:
    // a word 60 wide ends at 68 and needs 76.
    const QFontMetrics metrics(BoxFont());
    setMinimumSize(model_->Boundaries().back() + kBoxMargin, metrics.height() + 2 * kBoxMargin);
}

// Draws in layers, later ones covering earlier ones: white ground, grey over the letters that must
// stay together, red suggestions, the letters, and last the chosen point.
void THyphenationBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const std::vector<int32_t> &xs = model_->Boundaries();
    // The kept counts are used as indexes into the boundaries, so neither may exceed the word's
    // length. With 10 letters there are 11 boundaries; keeping 1 and 3 shades up to boundary 1 and
    // from boundary 7 on.
    const int32_t keptStartX = xs[size_t(model_->KeptAtStart())];
    const int32_t keptEndX = xs[xs.size() - 1 - size_t(model_->KeptAtEnd())];
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, keptStartX, height()), QColor(Qt::lightGray));
    painter.fillRect(QRect(keptEndX, 0, width() - keptEndX, height()), QColor(Qt::lightGray));
    painter.setPen(Qt::red);
    for (int32_t point : model_->Suggested())
        if (point >= 0 && size_t(point) < xs.size())
            painter.drawLine(xs[size_t(point)], 0, xs[size_t(point)], height());
    painter.setPen(Qt::black);
    painter.setFont(BoxFont());
    const WideString &word = model_->Word();
    for (size_t i = 0; i < word.size(); ++i)
        painter.drawText(QRect(xs[i], 0, xs[i + 1] - xs[i], height()), Qt::AlignCenter,
                         Text(word.substr(i, 1)));
    if (const int32_t chosen = model_->Chosen(); chosen >= 0) {
        // A choice on a suggested point keeps the red line and any other gets a blue one. The blue
        // marker at the top is drawn in both cases, since a red line alone would look like a mere
        // suggestion.
        const bool suggested = std::find(model_->Suggested().begin(), model_->Suggested().end(),
                                         chosen) != model_->Suggested().end();
        const int32_t x = xs[size_t(chosen)];
        painter.setPen(suggested ? Qt::red : Qt::blue);
        painter.drawLine(x, 0, x, height());
        painter.fillRect(QRect(x - kMarkerSize, 0, 2 * kMarkerSize, kMarkerSize), Qt::blue);
    }
}

void THyphenationBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The model turns the x into a point. The callback runs after every left click, so the owner
    // must read the choice from the model instead of assuming a new one.
    model_->ClickAt(int32_t(event->position().x()));
    update();
    if (OnChoice)
        OnChoice();
}

int32_t ShowHyphenationOptionsDialog(THyphenationSettings &settings, int32_t language)
{
    TLangHyphData *data = HyphDataOf(language);
    if (data == nullptr)
        return kHyphenationOptionsCancel;
    // The customize dialog writes to the language data on its own OK, so a copy of the user forms
    // is taken beforehand and restored if the options form is then cancelled.
    const std::vector<WideString> kept = data->UserForms();
    THyphOptForm form(settings, *data, LanguageName(language));
    if (form.exec() != mrOk) {
        data->SetUserForms(kept);
        return kHyphenationOptionsCancel;
    }
    return form.Manual() ? kHyphenationOptionsManual : kHyphenationOptionsOk;
}

// Edits a model made from the data and applies it only on OK, so cancelling leaves the data alone.
// True tells the caller that the patterns may have changed and suggestions need working out again.
bool ShowCustomizeHyphenationDialog(TLangHyphData &data, const WideString &preset)
{
    CustomizeHyphenationModel model(data);
    model.SetPattern(preset);
    TCustomizeHyphForm form(model, data.Language());
    if (form.exec() != mrOk)
        return false;
    model.Apply(data);
    return true;
}

HyphenationAnswer ManualHyphenationQuestions::Ask(const HyphenationQuestion &question)
{
    TLangHyphData *data = HyphDataOf(language_);
    // The box numbers a point by the letters before it, while the question gives offsets one
    // lower: offset 2 becomes point 3, drawn between the third and fourth letters.
    std::vector<int32_t> suggested;
    for (int32_t offset : question.Points)
        suggested.push_back(offset + 1);
    // The letters that fit on the line may be split off; at least one stays at the start.
    const int32_t length = int32_t(question.Word.size());
    // For a word of 10 letters with Suggested at 6, the last 4 are kept together. Without a
    // positive suggestion just one letter is kept at the end.
    const int32_t keptAtEnd = question.Suggested > 0 ? length - question.Suggested : 1;
    TFormEx form;
    form.setWindowTitle(QStringLiteral("Manual Hyphenation: %1").arg(LanguageName(language_)));
    auto *box = new THyphenationBox(question.Word, suggested, 1, keptAtEnd);
    auto *hint =
        new QLabel(QStringLiteral("The red lines show hyphenation suggested by Quillmar."));
    hint->setVisible(!suggested.empty());
    auto *yes = new QPushButton(QStringLiteral("&Hyphenate"));
    auto *no = new QPushButton(QStringLiteral("Do&n't Hyphenate"));
    auto *customize = new QPushButton(QStringLiteral("C&ustomize..."));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    // Enter follows the choice: with a point chosen it hyphenates, without one it declines.
    // Hyphenate is disabled until there is a point, so mrYes goes with a real choice.
    const auto defaults = [box, yes, no] {
        const bool chosen = box->Model().Chosen() >= 0;
        yes->setEnabled(chosen);
        yes->setDefault(chosen);
        no->setDefault(!chosen);
    };
    box->OnChoice = defaults;
    QObject::connect(yes, &QPushButton::clicked, &form, [&form] { form.SetModalResult(mrYes); });
    QObject::connect(no, &QPushButton::clicked, &form, [&form] { form.SetModalResult(mrNo); });
    QObject::connect(cancel, &QPushButton::clicked, &form,
                     [&form] { form.SetModalResult(mrCancel); });
    QObject::connect(customize, &QPushButton::clicked, &form, [&, data] {
        if (data == nullptr)
            return;
        // Offers the word with its current suggestions marked as the starting pattern. After OK
        // the points are fetched again from the changed data, and the defaults are reapplied to
        // match whatever choice the model then holds.
        const WideString preset =
            TLangHyphData::Hyphenated(question.Word, box->Model().Suggested());
        if (!ShowCustomizeHyphenationDialog(*data, preset))
            return;
        std::vector<int32_t> points;
        data->GetHyphenPoints(question.Word, points);
        box->Model().Resuggest(points);
        box->update();
        defaults();
    });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {yes, no, customize, cancel})
        buttons->addWidget(button);
    auto *column = new QVBoxLayout(&form);
    column->addWidget(new QLabel(QStringLiteral("Click where you want to insert a hyphen:")));
    column->addWidget(box);
    column->addWidget(hint);
    column->addLayout(buttons);
    defaults();
    if (TMainForm *main = GetMainForm()) {
        // The size must be settled before the position is worked out from it. Without a main
        // window the placement is left to Qt.
        form.adjustSize();
        const QRect client(main->mapToGlobal(QPoint(0, 0)), main->size());
        // Where the user last left the dialog.
        std::optional<QPoint> last;
        if (const std::optional<TPoint> &place = RememberedDialogs().ManualHyphenationPlace)
            last = QPoint(place->x, place->y);
        form.move(ManualHyphenationTopLeft(client, form.frameGeometry().size(), last));
    }
    const int result = form.exec();
    // The bottom left corner is remembered, not the top left, and whichever button closed the
    // dialog; the next question passes it to ManualHyphenationTopLeft.
    const QPoint left = form.frameGeometry().bottomLeft();
    RememberedDialogs().ManualHyphenationPlace = TPoint{left.x(), left.y()};
    // The first value says whether the question was answered, the second gives the point or -1 for
    // no hyphen. Don't Hyphenate is therefore an answer, while Cancel or closing the window is
    // not.
    switch (result) {
    case mrYes:
        return {true, box->Model().Chosen()};
    case mrNo:
        return {true, -1};
    default:
        return {false, -1};
    }
}

void HyphenationCommand(TDoc &doc)
{
    // The form works on this copy, so the document changes only through Perform. The language at
    // the caret selects the hyphenation data for the form and for the questions of a manual run.
    THyphenationSettings settings = doc.Hyphenation;
    TCharAttrs format;
    GetCharFormatAt(doc, doc.Caret, format);
    const int32_t language = format[caLanguage];
    switch (ShowHyphenationOptionsDialog(settings, language)) {
    case kHyphenationOptionsOk:
        Perform(doc, TChangeHyphenationOptionsRequest{&settings});
        break;
    case kHyphenationOptionsManual: {
        // The new options go into the document before the manual run starts, so cancelling the run
        // does not take them back; it only leaves out the closing message.
        Perform(doc, TChangeHyphenationOptionsRequest{&settings});
        ManualHyphenationQuestions questions(language);
        const HyphenationRunResult result = RunHyphenation(doc, settings, questions);
        if (!result.Cancelled)
            ShowInfoMessage(platform::WideToUtf8(HyphenationDoneMessage(result.Skipped)));
        break;
    }
    default:
        break;
    }
}
