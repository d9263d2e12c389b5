/*
 * Runs the floating window that searches a document for repeated words, lists its word counts and
 * finds overlong sentences. The options holder keeps the settings: the number boxes are filled
 * from it when the window is built and written back by a search. The handlers ask for the active
 * document at each click, since the window stays open while documents change. Search keeps the
 * last pair with its words and language, from which the next search goes on and AlwaysIgnore takes
 * what it stores. Results appear as a selection in the document.
 */
#include "app/dialogs/OverusedWordsWindow.h"

#include "app/core/TCommandManager.h"
#include "app/program/ProgramSpelling.h"
#include "app/shell/TMainForm.h"
#include "dialogs/TStrLstEditForm.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/view/CaretAndView.h"
#include "document/words/WordFrequencyTable.h"
#include "docwindow/DocFormHost.h"
#include "editing/CaretPlacement.h"
#include "foundation/MessageBox.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "proofing/SpellParagraph.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/overused/OverlongSentenceSearch.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kMinDistance = 1;
constexpr int kMaxDistance = 500;

// The search reaches the program's word lists and spellcheckers through these two functions and
// asks them by language. Checker gives null while the program has no spelling, so its result has
// to be tested.
RepetitionSources ProgramSources()
{
    RepetitionSources sources;
    sources.Data = [](int32_t primary) -> const TOverusedWords_LangData * {
        return &GetOptionsHolder().GetOverusedWordsData(primary);
    };
    sources.Checker = [](int32_t language) -> const TSpellchecker * {
        ProgramSpelling *spelling = GetProgramSpelling();
        return spelling != nullptr ? spelling->Manager().GetSpellchecker(language, true) : nullptr;
    };
    return sources;
}

// Reads the paragraph of Start alone, so the range must lie within one paragraph and End must not
// come before Start: offsets 10 and 15 give 5 characters.
WideString TextOf(TDoc &doc, const TTextRange &range)
{
    const SpellParagraph text = ReadSpellParagraph(*doc.ParagraphAt(range.Start.Par));
    return text.Text.substr(static_cast<size_t>(range.Start.Offset),
                            static_cast<size_t>(range.End.Offset - range.Start.Offset));
}

bool SameRange(const TTextRange &a, const TTextRange &b)
{
    return PosEqual(a.Start, b.Start) && PosEqual(a.End, b.End);
}

// True only while the selection is exactly the pair, in the order in which SelectRanges inserted
// it. Once the user selects something else, Search starts from the caret again.
bool Selected(const TDoc &doc, const TRepetition &pair)
{
    const TCompoundFragment &selection = doc.Selection();
    return selection.Count() == 2 && SameRange(*selection.GetRange(0), pair.First) &&
           SameRange(*selection.GetRange(1), pair.Second);
}

} // namespace

// Needs at least one range, as the first and the last are read without a test. The ranges keep
// their given order in the selection, which the comparison in Selected relies on.
void SelectRanges(TDoc &doc, const std::vector<TTextRange> &ranges)
{
    TCompoundFragment fragment;
    const TTextRange &first = ranges.front();
    fragment.SetRange(first.Start.Par, first.Start.Offset, first.End.Par, first.End.Offset);
    for (size_t i = 1; i < ranges.size(); ++i)
        fragment.InsertRange(static_cast<int32_t>(i), ranges[i]);
    doc.Selection().Assign(fragment);
    // Set with the selection before the state is updated and the view scrolled. A later forward
    // search in the Frequencies page starts from this place.
    doc.Caret = ranges.back().End;
    DocSelection selection(doc);
    selection.UpdateSelectionState();
    selection.ScrollSelectionIntoView();
    GetCaretAndView().Repaint(doc);
}

TOverusedWordsForm::TOverusedWordsForm(QWidget *owner)
    : TFloatingNonModalForm(owner), Pages(new QTabWidget), MinDistanceEdt(new QSpinBox),
      InflectedChkBx(new QCheckBox(QStringLiteral("Report in&flected forms"))),
      HomophonesChkBx(new QCheckBox(QStringLiteral("Report &homophones"))),
      PrevBtn(new QPushButton(QStringLiteral("&Previous"))),
      NextBtn(new QPushButton(QStringLiteral("&Next"))),
      IgnoreBtn(new QPushButton(QStringLiteral("Always &Ignore"))),
      IgnoredPairsBtn(new QPushButton(QStringLiteral("Words to I&gnore..."))),
      InflectedCustomBtn(new QPushButton(QStringLiteral("&Custom..."))),
      HomophonesCustomBtn(new QPushButton(QStringLiteral("C&ustom..."))),
      UnwantedBtn(new QPushButton(QStringLiteral("&Unwanted Words && Phrases..."))),
      CloseBtn(new QPushButton(QStringLiteral("Close"))), SentSizeEdt(new QSpinBox),
      OverlongPrevBtn(new QPushButton(QStringLiteral("&Previous"))),
      OverlongNextBtn(new QPushButton(QStringLiteral("&Next")))
{
    setWindowTitle(QStringLiteral("Overused Words"));
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const TOverusedWordsOptions &options = GetOptionsHolder().OverusedWords;
    MinDistanceEdt->setRange(kMinDistance, kMaxDistance);
    // A stored distance outside the limits is shown at the nearest one, 900 as 500. The option
    // itself stays as it is until StoreOptions runs.
    MinDistanceEdt->setValue(std::clamp(options.MinDistance, kMinDistance, kMaxDistance));
    InflectedChkBx->setChecked(options.Flags & kOverusedInflectedForms);
    HomophonesChkBx->setChecked(options.Flags & kOverusedHomophones);
    // There is no pair to ignore until a search has found one.
    IgnoreBtn->setEnabled(false);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *distanceLbl = new QLabel(QStringLiteral("&Minimum distance (words):"));
    distanceLbl->setBuddy(MinDistanceEdt);
    grid->addWidget(distanceLbl, 0, 0);
    grid->addWidget(MinDistanceEdt, 0, 1);
    grid->addWidget(InflectedChkBx, 1, 0);
    grid->addWidget(InflectedCustomBtn, 1, 1);
    grid->addWidget(HomophonesChkBx, 2, 0);
    grid->addWidget(HomophonesCustomBtn, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PrevBtn);
    buttons->addWidget(NextBtn);
    buttons->addWidget(IgnoreBtn);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->addWidget(IgnoredPairsBtn, 4, 0, 1, 2, Qt::AlignLeft);
    // The tabs must be added in the order of OverusedWordsPage, because ShowPage uses the value of
    // the enumeration as the tab's index.
    Pages->addTab(page, QStringLiteral(" Repetitions "));
    Pages->addTab(FrequenciesPage(), QStringLiteral(" Frequencies "));
    Pages->addTab(OverlongPage(), QStringLiteral("Overlong Sentences"));

    auto *column = new QVBoxLayout(this);
    column->addWidget(Pages);
    column->addWidget(CloseBtn, 0, Qt::AlignRight);

    connect(PrevBtn, &QPushButton::clicked, this, [this] { Search(false); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { Search(true); });
    connect(IgnoreBtn, &QPushButton::clicked, this, [this] { AlwaysIgnore(); });
    const std::pair<QPushButton *, OverusedWordList> listButtons[] = {
        {IgnoredPairsBtn, OverusedWordList::IgnoredPairs},
        {InflectedCustomBtn, OverusedWordList::InflectedForms},
        {HomophonesCustomBtn, OverusedWordList::Homophones},
        {UnwantedBtn, OverusedWordList::Unwanted}};
    for (const auto &[button, list] : listButtons)
        connect(button, &QPushButton::clicked, this, [this, list] { EditWordList(list); });
    // Hides the window without destroying it: ShowOverusedWordsWindow shows the same form again,
    // with its controls as they were.
    connect(CloseBtn, &QPushButton::clicked, this, [this] { hide(); });
    // Connected after the boxes got their stored state, so filling them does not write the options
    // back.
    connect(InflectedChkBx, &QCheckBox::toggled, this, [this] { StoreOptions(); });
    connect(HomophonesChkBx, &QCheckBox::toggled, this, [this] { StoreOptions(); });
}

void TOverusedWordsForm::ShowPage(OverusedWordsPage page)
{
    Pages->setCurrentIndex(static_cast<int>(page));
}

QWidget *TOverusedWordsForm::OverlongPage()
{
    // The box has no handler of its own; its value reaches the options when SearchOverlong runs.
    SentSizeEdt->setRange(kMinOverlongSentence, kMaxOverlongSentence);
    SentSizeEdt->setValue(std::clamp(GetOptionsHolder().OverusedWords.SentSize,
                                     kMinOverlongSentence, kMaxOverlongSentence));
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *sizeLbl = new QLabel(QStringLiteral("&Report sentences of at least (words):"));
    sizeLbl->setBuddy(SentSizeEdt);
    grid->addWidget(sizeLbl, 0, 0);
    grid->addWidget(SentSizeEdt, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(OverlongPrevBtn);
    buttons->addWidget(OverlongNextBtn);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    connect(OverlongPrevBtn, &QPushButton::clicked, this, [this] { SearchOverlong(false); });
    connect(OverlongNextBtn, &QPushButton::clicked, this, [this] { SearchOverlong(true); });
    return page;
}

void TOverusedWordsForm::SearchOverlong(bool forward)
{
    TDoc *doc = GetActiveDocument();
    if (doc == nullptr)
        return;
    GetOptionsHolder().OverusedWords.SentSize = SentSizeEdt->value();
    const TTextRange *selected = doc->Selection().Active();
    // A sentence found before is still selected with the caret at its end. Going back starts at
    // its beginning, so that the search leaves that sentence behind.
    const TTextPos from = selected != nullptr && !forward ? selected->Start : doc->Caret;
    const std::optional<TOverlongSentence> found =
        FindOverlongSentence(*doc, from, forward, SentSizeEdt->value());
    if (!found) {
        // While the run state has kRunBrowsing set, a search without result ends without a message
        // box.
        if ((GetCommandManager().RunState() & kRunBrowsing) == 0)
            ShowInfoMessage("No overlong sentences.");
        return;
    }
    TTextRange range = found->Range;
    // The caret goes to the end of the sentence, from where the next forward search continues.
    PlaceCaret(*doc, range.End, &range);
    DocSelection(*doc).ScrollSelectionIntoView();
    GetCaretAndView().Repaint(*doc);
    GetDocFormHost().ShowStatusMessage(u"Words in sentence: " +
                                       platform::Utf8ToWide(std::to_string(found->Words)));
}

void TOverusedWordsForm::StoreOptions()
{
    TOverusedWordsOptions &options = GetOptionsHolder().OverusedWords;
    options.MinDistance = MinDistanceEdt->value();
    // Changes one bit and keeps the others, because the toggles of the Frequencies page are stored
    // in the same Flags.
    auto set = [&options](int32_t bit, bool on) {
        options.Flags = on ? (options.Flags | bit) : (options.Flags & ~bit);
    };
    set(kOverusedInflectedForms, InflectedChkBx->isChecked());
    set(kOverusedHomophones, HomophonesChkBx->isChecked());
}

void TOverusedWordsForm::Search(bool forward)
{
    TDoc *doc = GetActiveDocument();
    if (doc == nullptr)
        return;
    // Comes before the query is built, which takes distance and flags from the options and not
    // from the controls.
    StoreOptions();
    const TOverusedWordsOptions &options = GetOptionsHolder().OverusedWords;
    // After a find the caret stands behind the second word of the pair. Going on from there would
    // pass over pairs that begin between the two words: with a pair at words 3 and 8, one that
    // begins at word 5 would be missed. That is why a pair still selected moves the start.
    RepetitionQuery query{doc->Caret, forward, options.MinDistance, options.Flags};
    // From a pair found before: Next goes on after its first word, Previous before it.
    if (found_ && Selected(*doc, *found_))
        query.From = forward ? found_->First.End : found_->First.Start;
    // A search without result also clears the old pair, so the next one starts from the caret.
    found_ = FindRepetition(*doc, query, ProgramSources());
    IgnoreBtn->setEnabled(found_.has_value());
    if (!found_) {
        ShowInfoMessage("No word repetitions.");
        return;
    }
    // Words and language are copied now, because the text may be edited or another document become
    // active before Always Ignore is clicked.
    foundWords_[0] = TextOf(*doc, found_->First);
    foundWords_[1] = TextOf(*doc, found_->Second);
    const SpellParagraph text = ReadSpellParagraph(*doc->ParagraphAt(found_->First.Start.Par));
    // Languages is indexed by character; an offset outside it gives language 0.
    foundLanguage_ = static_cast<size_t>(found_->First.Start.Offset) < text.Languages.size()
                         ? text.Languages[static_cast<size_t>(found_->First.Start.Offset)]
                         : 0;
    SelectRanges(*doc, {found_->First, found_->Second});
}

void TOverusedWordsForm::AlwaysIgnore()
{
    if (!found_)
        return;
    TOverusedWords_LangData &data = GetOptionsHolder().GetOverusedWordsData(foundLanguage_);
    data.AddIgnoredPair(foundWords_[0], foundWords_[1]);
    // The pair itself stays in found_, so Next and Previous can still go on from it; just a second
    // click for the same pair is prevented.
    IgnoreBtn->setEnabled(false);
}

void TOverusedWordsForm::EditWordList(OverusedWordList list)
{
    TDoc *doc = GetActiveDocument();
    if (doc == nullptr)
        return;
    const int32_t language = doc->GetMainLanguage();
    OverusedWordListEditing editing(GetOptionsHolder().GetOverusedWordsData(language), list);
    // The editor changes this copy of the entries, and Store below is reached only when it was
    // confirmed.
    std::vector<WideString> items = editing.Items();
    StringListEditorSetup setup;
    setup.Caption = platform::WideToUtf8(editing.Title(GetLanguageName(language)));
    setup.Label = editing.Label();
    // May refer to the local editing object, because the editor has finished before this method
    // returns.
    setup.Validate = [&editing](const WideString &entry) { return editing.Accepts(entry); };
    setup.Prepare = [hint = editing.Hint()](TStrLstEditForm &form) {
        if (hint.empty())
            return;
        // The hint separates its lines with carriage returns, which are turned into the line feeds
        // that a QLabel breaks at.
        auto *label = new QLabel(
            QString::fromStdU16String(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        form.ListColumn()->addWidget(label);
    };
    if (!ShowStringListEditor(items, setup))
        return;
    editing.Store(items);
    if (list != OverusedWordList::Unwanted)
        return;
    // The counts marked the words that were unwanted then.
    TDocDispatcher &documents = GetDocDispatcher();
    // The tables of all open documents are dropped, so that no old mark survives. ChangeUnwanted
    // can mark the tables in place instead, as it knows which words changed.
    for (int32_t i = 0; i < documents.DocumentCount(); ++i)
        FreeWordFrequencyTable(*documents.Document(i));
    RefreshFrequencies();
}

TOverusedWordsForm &ShowOverusedWordsWindow()
{
    // One form serves the whole run of the program: the first call creates it with the main form
    // as owner, and later calls bring it back to the front.
    static TOverusedWordsForm *window = nullptr;
    if (window == nullptr)
        window = new TOverusedWordsForm(GetMainForm());
    window->ShowFloating(true);
    window->raise();
    return *window;
}
