/*
 * Runs the interactive spelling check and its dialogs. The two commands at the end build an
 * interactive check object and hand it to the checking run, which calls back for words, messages
 * and languages. For a word, a fresh model and form are made: the form copies edits into the model
 * at once, asks it which buttons are enabled, and passes each click to it. A click that yields an
 * answer closes the form, and the answer travels back through Run to the checking run. Afterwards
 * the document's spelling marks are scheduled for a recheck and repainted.
 */
#include "app/dialogs/SpellingDialogs.h"

#include "app/dialogs/LanguageDialogs.h"
#include "app/program/ProgramDictionaryDownloads.h"
#include "app/program/ProgramSpelling.h"
#include "app/shell/TMainForm.h"
#include "dialogs/TSpellcheckEditForm.h"
#include "dialogs/TStrLstEditForm.h"
#include "document/TDoc.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/languages/TLangManager.h"
#include "platform/Unicode.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryPackages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Limits both edits. A document word of 70 characters shows its first 63, while the model keeps
// the whole text.
constexpr int kMaxWordLength = 63;
constexpr uint32_t kSpellingHelpContext = 20000;

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// Line breaks of the texts are CRs.
QString Lines(const QString &text)
{
    // Works on a copy, because replace changes the string it is called on.
    return QString(text).replace(u'\r', u'\n');
}

// Centred over the main window with its bottom on the main window's bottom, above the
// status bar when that shows.
void PlaceAtMainWindowBottom(QWidget &form)
{
    const TMainForm *main = GetMainForm();
    if (main == nullptr)
        return;
    const QRect frame = main->geometry();
    int bottom = frame.bottom();
    if (const QStatusBar *status = main->findChild<QStatusBar *>(); status && status->isVisible())
        bottom -= status->height();
    // The form has not been shown yet, so its size is settled here before it is used. With a main
    // window at left 100 and 1000 wide, a form 400 wide goes to 100 + (1000 - 400) / 2 = 400. With
    // the bottom at 749, a status bar of 20 and a form 300 high, its top is 749 - 20 - 300 = 429.
    form.adjustSize();
    form.move(frame.left() + (frame.width() - form.width()) / 2, bottom - form.height());
}

} // namespace

// The order matters: fields are filled from the model first, then the buttons are made, then the
// signals connected, and ShowStates comes last because it needs the buttons.
TSpellcheckForm::TSpellcheckForm(SpellingDialogModel &model, SpellingDialogQuestions &questions,
                                 QWidget *owner)
    : TFormEx(owner), MisspeltWordLbl(new QLabel), MisspeltWordEdt(new QLineEdit),
      RplcWithEdt(new QLineEdit), SuggestLstBx(new QListWidget), LexCmbBx(new QComboBox),
      model_(model), questions_(questions)
{
    setWindowTitle(Text(model_.Caption()));
    SetHelpContext(kSpellingHelpContext);
    MisspeltWordLbl->setText(Text(model_.WordLabel()));
    MisspeltWordLbl->setBuddy(MisspeltWordEdt);
    MisspeltWordEdt->setReadOnly(true);
    MisspeltWordEdt->setMaxLength(kMaxWordLength);
    MisspeltWordEdt->setText(Text(model_.DocumentText()));
    RplcWithEdt->setMaxLength(kMaxWordLength);
    RplcWithEdt->setText(Text(model_.Replacement));
    for (const WideString &suggestion : model_.Suggestions())
        SuggestLstBx->addItem(Text(suggestion));
    if (model_.Suggestions().empty()) {
        // The placeholder is an ordinary list item, so the list is disabled to keep a click from
        // copying it into the replacement.
        SuggestLstBx->addItem(QStringLiteral("(no suggestions)"));
        SuggestLstBx->item(0)->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        SuggestLstBx->setEnabled(false);
    } else {
        // Highlights the suggestion equal to the proposed replacement; when none matches, no row
        // is chosen here.
        const auto found = SuggestLstBx->findItems(RplcWithEdt->text(), Qt::MatchExactly);
        if (!found.isEmpty())
            SuggestLstBx->setCurrentItem(found.front());
    }
    for (const WideString &name : model_.LexiconNames())
        LexCmbBx->addItem(Text(name));
    // The first name added to an empty combo box selects itself, so the model's index is applied
    // once the list is complete. The change signal is not connected yet; otherwise, with index 2
    // in the model, adding the first name would already have overwritten it with 0.
    LexCmbBx->setCurrentIndex(model_.Lexicon);

    ChangeBtn = ActionButton(saChange, QStringLiteral("&Change"));
    ChangeAllBtn = ActionButton(saChangeAll, QStringLiteral("C&hange All"));
    IgnoreBtn = ActionButton(saIgnore, QStringLiteral("&Ignore"));
    IgnoreAllBtn = ActionButton(saIgnoreAll, QStringLiteral("Ignore A&ll"));
    AddToLexBtn =
        ActionButton(saAddDocumentWord, QStringLiteral("&Add Document Word to Dictionary"));
    AddReplacementToLexBtn =
        ActionButton(saAddReplacement, QStringLiteral("Add R&eplacement to Dictionary"));
    EditLexBtn = ActionButton(saEditLexicon, QStringLiteral("E&dit..."));
    CloseBtn = ActionButton(saClose, QStringLiteral("Close"));
    ChangeBtn->setDefault(true);

    // Keeps the model in step with each keystroke, so an action finds the current text there and
    // the buttons follow, for example when the edit becomes empty.
    connect(RplcWithEdt, &QLineEdit::textChanged, this, [this](const QString &text) {
        model_.Replacement = text.toStdU16String();
        ShowStates();
    });
    connect(LexCmbBx, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.Lexicon = index;
        ShowStates();
    });
    // Setting the text raises textChanged, which carries the suggestion on into the model.
    connect(SuggestLstBx, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { RplcWithEdt->setText(item->text()); });
    connect(SuggestLstBx, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The text has to be set before the action, since Change works on the replacement held by
        // the model.
        RplcWithEdt->setText(item->text());
        ButtonClick(saChange);
    });

    auto *grid = new QGridLayout;
    grid->addWidget(MisspeltWordLbl, 0, 0);
    grid->addWidget(MisspeltWordEdt, 1, 0);
    auto *replacementLbl = new QLabel(QStringLiteral("Suggested &replacement:"));
    replacementLbl->setBuddy(RplcWithEdt);
    grid->addWidget(replacementLbl, 2, 0);
    grid->addWidget(RplcWithEdt, 3, 0);
    // The list spans rows 4 to 8, which puts the dictionary row at 9. The seven buttons beside it
    // take rows 1 to 7, the first level with the misspelt word.
    grid->addWidget(SuggestLstBx, 4, 0, 5, 1);
    auto *lexicons = new QHBoxLayout;
    lexicons->addWidget(LexCmbBx, 1);
    lexicons->addWidget(EditLexBtn);
    grid->addLayout(lexicons, 9, 0);
    QPushButton *const column[] = {ChangeBtn,   ChangeAllBtn,           IgnoreBtn, IgnoreAllBtn,
                                   AddToLexBtn, AddReplacementToLexBtn, CloseBtn};
    int row = 1;
    for (QPushButton *button : column)
        grid->addWidget(button, row++, 1);
    // The widgets were created without a parent; setting the layout makes the form their owner.
    setLayout(grid);
    ShowStates();
    // With the whole replacement selected, typing replaces it at once.
    RplcWithEdt->selectAll();
    RplcWithEdt->setFocus();
}

// Creates a button and files it under its action, which is how ShowStates later finds the state
// and hint for it. A button made any other way would not be updated.
QPushButton *TSpellcheckForm::ActionButton(TSpellAction action, const QString &caption)
{
    auto *button = new QPushButton(caption);
    // Without this a focused button would become the dialog's default, and Enter would no longer
    // mean Change.
    button->setAutoDefault(false);
    buttons_[action] = button;
    connect(button, &QPushButton::clicked, this, [this, action] { ButtonClick(action); });
    return button;
}

// Has to run after every change to the model's replacement or dictionary, and after each action
// that leaves the form open, since the buttons do not watch the model themselves.
void TSpellcheckForm::ShowStates()
{
    const bool lexicons = LexCmbBx->count() > 0;
    LexCmbBx->setEnabled(lexicons);
    for (const auto &[action, button] : buttons_) {
        button->setEnabled(model_.Enabled(action));
        button->setToolTip(Lines(Text(model_.Hint(action))));
    }
}

// Carries out an action through the model. No answer means the form stays open with refreshed
// buttons; an answer is stored and ends the modal run.
void TSpellcheckForm::ButtonClick(TSpellAction action)
{
    // Handled apart because it opens another window and never answers for the word.
    if (action == saEditLexicon) {
        // The editor opens with the word in its edit.
        StringListEditorPreset = model_.Word();
        ProgramSpellcheckersQuestions editor;
        model_.EditLexicon(editor);
        // The preset is shared with other uses of the editor, so it must not outlast this call.
        StringListEditorPreset.clear();
        ShowStates();
        return;
    }
    const int lexicons = LexCmbBx->count();
    const std::optional<TSpellAnswer> answer = model_.Act(action, questions_);
    if (LexCmbBx->count() != static_cast<int>(model_.LexiconNames().size()) || lexicons == 0) {
        LexCmbBx->clear();
        for (const WideString &name : model_.LexiconNames())
            LexCmbBx->addItem(Text(name));
        LexCmbBx->setCurrentIndex(model_.Lexicon);
    }
    // Nothing was typed to add, so the focus goes to where the word is needed.
    if (action == saAddReplacement && !answer && model_.Replacement.empty())
        RplcWithEdt->setFocus();
    ShowStates();
    if (!answer)
        return;
    // Stored before the form ends, because Run reads it as soon as exec returns.
    answer_ = *answer;
    SetModalResult(mrOk);
}

TSpellAnswer TSpellcheckForm::Run()
{
    PlaceAtMainWindowBottom(*this);
    // Reset so that an answer from an earlier run cannot be returned again.
    answer_ = kSpellStop;
    if (exec() != mrOk)
        return kSpellStop;
    return answer_;
}

// Offers three ways to capitalize the word, each with the patterns the question gives for it. The
// option values serve as button ids, so the checked id can be turned straight back into an option.
TAdjustWordCaseForm::TAdjustWordCaseForm(const WordCapitalizationQuestion &question, QWidget *owner)
    : TFormEx(owner),
      RadBtn1(new QRadioButton(QStringLiteral("This word can be written\nentirely in &lower case, "
                                              "and three\ncapitalization patterns are\npossible "
                                              "for this word:"))),
      RadBtn2(new QRadioButton(QStringLiteral("The &first letter of this word is\nalways in "
                                              "upper case, and only\ntwo capitalization patterns "
                                              "are\npossible for this word:"))),
      RadBtn3(new QRadioButton(QStringLiteral("This word is always written\nentirely in &upper "
                                              "case:"))),
      L1(new QLabel), L2(new QLabel), L3(new QLabel), group_(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Add Word To Dictionary"));
    auto *explanation = new QLabel(QStringLiteral(
        "You are about to add a word containing capital letters to the current user dictionary. "
        "It is important to add this word with proper capitalization. Otherwise, Quillmar might "
        "not be able to detect wrongly capitalized forms of this word nor suggest proper "
        "replacements in the future. Please select one of the following options, then click OK:"));
    explanation->setWordWrap(true);
    auto *column = new QVBoxLayout;
    column->addWidget(explanation);
    // The three arrays run in parallel: the same index must mean the same option in each.
    QRadioButton *radios[] = {RadBtn1, RadBtn2, RadBtn3};
    QLabel *labels[] = {L1, L2, L3};
    const TWordCapitalization options[] = {wcLowerCase, wcCapitalized, wcUpperCase};
    for (int i = 0; i < 3; ++i) {
        group_->addButton(radios[i], options[i]);
        QStringList patterns;
        for (const WideString &pattern : question.Patterns(options[i]))
            patterns << Text(pattern);
        labels[i]->setText(patterns.join(u'\n'));
        QFont bold = labels[i]->font();
        bold.setBold(true);
        labels[i]->setFont(bold);
        labels[i]->setIndent(24);
        column->addWidget(radios[i]);
        column->addWidget(labels[i]);
    }
    // Preselected has to be one of the three options above; for another id the group returns null.
    group_->button(question.Preselected)->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { SetModalResult(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { SetModalResult(mrCancel); });
    column->addWidget(buttons);
    setLayout(column);
}

// The group is exclusive and starts with a button checked, so there is an id to convert.
TWordCapitalization TAdjustWordCaseForm::Chosen() const
{
    return static_cast<TWordCapitalization>(group_->checkedId());
}

bool ProgramSpellingQuestions::Confirm(const WideString &text)
{
    return AskYesNo(platform::WideToUtf8(text));
}

void ProgramSpellingQuestions::Tell(const WideString &text)
{
    ShowInfoMessage(platform::WideToUtf8(text));
}

std::optional<TWordCapitalization>
ProgramSpellingQuestions::AskCapitalization(const WordCapitalizationQuestion &question)
{
    TAdjustWordCaseForm form(question);
    // Cancelling gives no value, which the caller can tell apart from each of the three options.
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.Chosen();
}

namespace {

// Connects the checking run to the program's windows. One object serves a whole run, so what is
// noted in one word's dialog is still known after the last.
class ProgramInteractiveSpellcheck : public InteractiveSpellcheckUi
{
public:
    ProgramInteractiveSpellcheck(TSpellcheckManager &manager, bool singleWord)
        : manager_(manager), singleWord_(singleWord)
    {
    }

    TSpellAnswer AskWord(TSpellchecker &checker, const SpellingProblem &problem,
                         WideString &replacement) override
    {
        SpellingDialogModel model(checker, &manager_, problem, singleWord_,
                                  GetProgramFolder(kSpellcheckFolder));
        TSpellcheckForm form(model, questions_, GetMainForm());
        const TSpellAnswer answer = form.Run();
        // Copied out whatever the answer was, even when the dialog was closed.
        replacement = model.Replacement;
        // Once requested, it stays so: a later word without the request does not clear it.
        wholeDocument_ = wholeDocument_ || model.WholeDocumentRequested();
        return answer;
    }
    void Tell(const WideString &text) override { questions_.Tell(text); }
    bool Confirm(const WideString &text) override { return questions_.Confirm(text); }
    std::optional<int32_t> ChooseLanguage() override
    {
        // The dialog starts at the neutral language and writes the choice here; when it is
        // cancelled the variable is not used.
        int32_t language = kNeutralLanguage;
        if (!ChooseLanguageDialog(language, 0, QStringLiteral("Language")))
            return std::nullopt;
        return language;
    }
    // With a package to download the offer run asks (its question may be switched off);
    // otherwise the lack is told.
    bool OfferSpellchecker(int32_t language) override
    {
        // Both a server address and a package are needed. Index 0 is a valid package, hence the
        // comparison with zero.
        if (!ProductWebServer().empty() && FindDictionaryPackage(language) >= 0) {
            // The language is queued before the offer runs, so that the offer can include it.
            ProgramDictionaryDownloads().Requeue(language, ProductWebServer());
            return OfferDictionaryDownloads(false);
        }
        ShowInfoMessageFmtW("No spellchecker is installed for language %s.",
                            GetLanguageName(language));
        return false;
    }
    // Change All on the context menu's word asked for the whole document.
    bool WholeDocumentRequested() const { return wholeDocument_; }

private:
    TSpellcheckManager &manager_;
    bool singleWord_;
    bool wholeDocument_ = false;
    ProgramSpellingQuestions questions_;
};

} // namespace

// Does nothing when the program has no spelling object. The result of the run is dropped, and the
// marks are renewed however it ended, since words may have been corrected or added by then.
void SpellcheckDocument(TDoc &doc)
{
    ProgramSpelling *spelling = GetProgramSpelling();
    if (spelling == nullptr)
        return;
    ProgramInteractiveSpellcheck ui(spelling->Manager(), false);
    (void)RunInteractiveSpellcheck(doc, spelling->Manager(), ui);
    doc.ScheduleSpellRecheck();
    doc.RepaintSpellMarks();
}

// Without a spelling object the result is false, so no whole check follows.
bool SpellcheckSelectedWord(TDoc &doc)
{
    ProgramSpelling *spelling = GetProgramSpelling();
    if (spelling == nullptr)
        return false;
    ProgramInteractiveSpellcheck ui(spelling->Manager(), true);
    (void)RunInteractiveSpellcheck(doc, spelling->Manager(), ui, true);
    doc.ScheduleSpellRecheck();
    doc.RepaintSpellMarks();
    // Read only after the run, as the dialogs set it on the way.
    return ui.WholeDocumentRequested();
}
