/*
 * Edits the collected words of one language in the string-list editor, with an options page below
 * the list. VovurAvuzDialog works on copies of the words and options and writes both back only
 * after OK. Switching on the as-you-type check is the exception: it takes effect even when the
 * dialog is cancelled. The page reports each change to VovurAvuzOptionsModel, which also decides
 * which controls are enabled.
 */
#include "app/dialogs/VovurAvuzDialog.h"

#include "dialogs/TStrLstEditForm.h"
#include "foundation/MessageBox.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "proofing/TSpellchecker.h"
#include "proofing/completion/WordCompletion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr uint32_t kVovurAvuzHelpContext = 20010;
constexpr int kMaxTypedText = 63;

// Changes one bit and leaves the others alone: flags 5 with bit 4 off gives 1, and flags 5 with
// bit 2 on gives 7.
void SetBit(int32_t &flags, uint32_t bit, bool on)
{
    flags = on ? flags | static_cast<int32_t>(bit) : flags & ~static_cast<int32_t>(bit);
}

// The options live in two places: three in the program-wide edit options, and the collecting of
// words in the checker's own configuration. StoreOptions must write each one back to where it is
// read here.
VovurAvuzOptions CurrentOptions(const TSpellchecker &checker)
{
    const TEditOptions &edit = GetOptionsHolder().Edit;
    VovurAvuzOptions options;
    options.Enabled = (edit.Flags & kEditFlagVovurAvuz) != 0;
    options.SkipsEncrypted = (edit.Flags & kEditFlagVovurAvuzSkipsEncrypted) != 0;
    options.LongerBy = edit.VovurAvuz_SuggAddedLength;
    options.CollectsWords = checker.Config().CollectsWords;
    return options;
}

void StoreOptions(const VovurAvuzOptions &options, TSpellchecker &checker)
{
    TEditOptions &edit = GetOptionsHolder().Edit;
    SetBit(edit.Flags, kEditFlagVovurAvuz, options.Enabled);
    SetBit(edit.Flags, kEditFlagVovurAvuzSkipsEncrypted, options.SkipsEncrypted);
    edit.VovurAvuz_SuggAddedLength = options.LongerBy;
    checker.SetCollectsWords(options.CollectsWords);
}

} // namespace

TVovurAvuzOptionsPage::TVovurAvuzOptionsPage(VovurAvuzOptionsModel &model,
                                             std::function<bool()> askSpellcheck, QWidget *parent)
    : QWidget(parent), EnableChkBx(new QCheckBox(QStringLiteral("E&nable Vovur Avuz"))),
      CollectChkBx(new QCheckBox(QStringLiteral("&Collect words for Vovur Avuz"))),
      ExcludeChkBx(new QCheckBox(QStringLiteral("Exclude &password-protected documents"))),
      LongerBySpin(new QSpinBox), model_(model)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(EnableChkBx, 0, 0, 1, 3);
    grid->addWidget(CollectChkBx, 1, 0, 1, 3);
    grid->addWidget(ExcludeChkBx, 2, 0, 1, 3);
    auto *longer =
        new QLabel(QStringLiteral("Suggestions must be &longer\nthan the typed word by at least"));
    longer->setBuddy(LongerBySpin);
    grid->addWidget(longer, 3, 0);
    LongerBySpin->setRange(kMinVovurAvuzLongerBy, kMaxVovurAvuzLongerBy);
    grid->addWidget(LongerBySpin, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("character(s)")), 3, 2);
    // The handlers are connected only after this, because setRange above can move the spin box's
    // value, and that must not overwrite the model's.
    ShowState();
    connect(EnableChkBx, &QCheckBox::toggled, this,
            [this, ask = std::move(askSpellcheck)](bool on) {
                // The question is asked only when the model calls for it. A refusal and a question
                // never asked both reach SetEnabled as false, and ShowState then shows whatever
                // state the model settled on.
                const bool accepted = model_.AsksForSpellcheck(on) && ask();
                model_.SetEnabled(on, accepted);
                ShowState();
            });
    connect(CollectChkBx, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetCollectsWords(on);
        ShowState();
    });
    connect(ExcludeChkBx, &QCheckBox::toggled, this,
            [this](bool on) { model_.SetSkipsEncrypted(on); });
    connect(LongerBySpin, &QSpinBox::valueChanged, this,
            [this](int value) { model_.SetLongerBy(value); });
}

void TVovurAvuzOptionsPage::ShowState()
{
    const VovurAvuzOptions &options = model_.Options();
    for (auto [box, on] :
         {std::pair{EnableChkBx, options.Enabled}, std::pair{CollectChkBx, options.CollectsWords},
          std::pair{ExcludeChkBx, options.SkipsEncrypted}}) {
        // Without the blocker, setChecked would emit toggled and run the handlers again, for the
        // enable box possibly with its question. It lasts for one pass of the loop, so each box is
        // silenced only while it is set.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    const QSignalBlocker quiet(LongerBySpin);
    LongerBySpin->setValue(options.LongerBy);
    CollectChkBx->setEnabled(model_.CollectEnabled());
    ExcludeChkBx->setEnabled(model_.ExcludeEnabled());
    LongerBySpin->setEnabled(model_.LongerByEnabled());
}

void VovurAvuzDialog(TDoc &doc, const VovurAvuzSpelling &spelling)
{
    TSpellchecker *checker = spelling.checkerFor(doc);
    if (checker == nullptr)
        return;
    // The wait has to come before the collected words are read below.
    checker->WaitForCompletionCache();
    VovurAvuzOptionsModel model(CurrentOptions(*checker), spelling.checkingAsYouType());
    // A reference into the checker, while items is a separate copy for the editor; a cancelled
    // edit therefore leaves the checker's list as it was.
    CountedWords &collected = checker->Completion().Collected;
    std::vector<WideString> items = CollectedWordItems(collected);
    StringListEditorSetup setup;
    setup.Caption = platform::WideToUtf8(u"Vovur Avuz - " + GetLanguageName(checker->Language()));
    setup.Label = "Typed &words and phrases:";
    setup.HelpContext = kVovurAvuzHelpContext;
    // The page keeps a reference to model, which is a local of this function and so outlives the
    // editor run below.
    setup.Prepare = [&model](TStrLstEditForm &form) {
        form.StrEdt->setMaxLength(kMaxTypedText);
        auto *page = new TVovurAvuzOptionsPage(model, [] {
            return AskYesNo("The Quillmar Vovur Avuz feature needs Spellcheck-As-You-Type "
                            "(Tools | Options > Spellcheck) to be active.\n\nDo you want to "
                            "enable Spellcheck-As-You-Type?");
        });
        QBoxLayout *column = form.ListColumn();
        // Puts the page directly under the list. Inserting it into the form's layout also gives it
        // a parent, so it is destroyed with the form.
        column->insertWidget(column->indexOf(form.StrLstBx) + 1, page);
    };
    const bool ok = ShowStringListEditor(items, setup);
    // The check went on with the answer, whatever the dialog's end.
    if (model.SpellcheckSwitchedOn())
        spelling.switchCheckingOn();
    if (!ok)
        return;
    // The editor returns plain strings, so the previous counted list is passed in along with them.
    // The checker is told of the change only once the new list is in place.
    collected = CollectedWordsFromItems(collected, items);
    checker->MarkCompletionChanged();
    StoreOptions(model.Options(), *checker);
    spelling.forgetCompletionOffNote();
}
