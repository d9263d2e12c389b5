// The Overused Words window's " Frequencies " page.
#include "app/dialogs/OverusedWordsWindow.h"

#include "app/dialogs/FrequencyRowDelegate.h"

#include "document/TDoc.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/WordFrequencies.h"
#include "foundation/ProgramFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/SpellWordCase.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These indexes follow the order in which FrequenciesPage adds the two panels to FreqPanels; a
// change of that order has to change them too.
constexpr int kListPanel = 0;
constexpr int kAbortedPanel = 1;

// The button is made without a parent; the layout of the bar in FrequencyToggles gives it one, and
// with it an owner.
QToolButton *Toggle(const char *caption)
{
    auto *button = new QToolButton;
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(button->text());
    button->setCheckable(true);
    return button;
}

// Start and end share the paragraph, as an occurrence has just one: paragraph 4 with offsets 10 to
// 15 becomes the range from (4, 10) to (4, 15).
TTextRange RangeOf(const TWordOccurrence &occurrence)
{
    TTextRange range;
    range.Start.Par = range.End.Par = occurrence.Par;
    range.Start.Offset = occurrence.Start;
    range.End.Offset = occurrence.End;
    return range;
}

} // namespace

QWidget *TOverusedWordsForm::FrequencyToggles()
{
    SortAlphaBtn = Toggle("Sort in alphabetical order");
    SortCountBtn = Toggle("Sort by frequency");
    UnwantedFirstBtn = Toggle("Bring unwanted words to top");
    GroupBtn = Toggle("Group inflected forms");
    NumeralsBtn = Toggle("Report numerals");
    PhrasesBtn = Toggle("Report phrases");
    ShowFrequencyFlags();
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *button :
         {SortAlphaBtn, SortCountBtn, UnwantedFirstBtn, GroupBtn, NumeralsBtn, PhrasesBtn})
        row->addWidget(button);
    row->addStretch();
    return bar;
}

QWidget *TOverusedWordsForm::FrequenciesPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(FrequencyToggles());
    FreqPanels = new QStackedWidget;
    FreqLstBx = new QListWidget;
    FreqLstBx->setContextMenuPolicy(Qt::CustomContextMenu);
    FreqLstBx->setItemDelegate(new FrequencyRowDelegate(FreqLstBx));
    FreqPanels->addWidget(FreqLstBx);
    auto *aborted = new QWidget;
    auto *abortedColumn = new QVBoxLayout(aborted);
    ResumeBtn = new QPushButton(QStringLiteral("Resume"));
    abortedColumn->addWidget(new QLabel(QStringLiteral("Operation aborted by user.")), 0,
                             Qt::AlignCenter);
    abortedColumn->addWidget(ResumeBtn, 0, Qt::AlignCenter);
    FreqPanels->addWidget(aborted);
    // This also makes page the parent of FreqPanels, and RefreshFrequencies compares that parent
    // with the current tab to tell whether the page is in front. Wrapping FreqPanels in another
    // widget would break the comparison.
    column->addWidget(FreqPanels, 1);
    PrevOccurrenceBtn = new QPushButton(QStringLiteral("&Previous Occurence"));
    NextOccurrenceBtn = new QPushButton(QStringLiteral("&Next Occurence"));
    AllOccurrencesBtn = new QPushButton(QStringLiteral("Select &All Occurences"));
    AddUnwantedBtn = new QPushButton(QStringLiteral("+"));
    RemoveUnwantedBtn = new QPushButton(QStringLiteral("\u2212"));
    AddUnwantedBtn->setToolTip(QStringLiteral("Add to unwanted words"));
    RemoveUnwantedBtn->setToolTip(QStringLiteral("Remove from unwanted words"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {PrevOccurrenceBtn, NextOccurrenceBtn, AllOccurrencesBtn,
                                AddUnwantedBtn, RemoveUnwantedBtn})
        buttons->addWidget(button);
    column->addLayout(buttons);
    // This button comes from the constructor's initialiser list and is connected there with the
    // other word-list buttons, so it must exist before this page is built.
    column->addWidget(UnwantedBtn, 0, Qt::AlignLeft);
    // Comes last because it connects the buttons and the list made above.
    ConnectFrequencyPage();
    return page;
}

void TOverusedWordsForm::ConnectFrequencyPage()
{
    // The sort order needs no new count; the other four change what is counted.
    connect(SortAlphaBtn, &QToolButton::clicked, this,
            [this] { SetFrequencyFlags(kOverusedSortAlphabetically, true); });
    // Both sort buttons write the same bit. A click on the one already pressed releases it, and
    // ShowFrequencyFlags presses it again during the refresh that follows.
    connect(SortCountBtn, &QToolButton::clicked, this,
            [this] { SetFrequencyFlags(kOverusedSortAlphabetically, false); });
    const std::pair<QToolButton *, int32_t> toggles[] = {{UnwantedFirstBtn, kOverusedUnwantedFirst},
                                                         {GroupBtn, kOverusedGroupInflected},
                                                         {NumeralsBtn, kOverusedReportNumerals},
                                                         {PhrasesBtn, kOverusedReportPhrases}};
    // The handler takes its own copy of bit, since the array is gone when this method returns. The
    // bool that clicked passes is the state after the click.
    for (const auto &[button, bit] : toggles)
        connect(button, &QToolButton::clicked, this,
                [this, bit](bool on) { SetFrequencyFlags(bit, on); });
    connect(ResumeBtn, &QPushButton::clicked, this, [this] { RefreshFrequencies(); });
    connect(PrevOccurrenceBtn, &QPushButton::clicked, this, [this] { SelectOccurrence(false); });
    connect(NextOccurrenceBtn, &QPushButton::clicked, this, [this] { SelectOccurrence(true); });
    connect(AllOccurrencesBtn, &QPushButton::clicked, this, [this] { SelectAllOccurrences(); });
    connect(AddUnwantedBtn, &QPushButton::clicked, this, [this] { ChangeUnwanted(true); });
    connect(RemoveUnwantedBtn, &QPushButton::clicked, this, [this] { ChangeUnwanted(false); });
    connect(FreqLstBx, &QListWidget::itemDoubleClicked, this, [this] { SelectAllOccurrences(); });
    connect(FreqLstBx, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Send to &Clipboard"), this,
                       [this] { SendFrequenciesToClipboard(); });
        // The position arrives in coordinates of the viewport, not of the list widget with its
        // frame. exec returns after the menu has closed, so the menu can live on the stack.
        menu.exec(FreqLstBx->viewport()->mapToGlobal(at));
    });
    // The page is counted when its tab comes to the front; for the other tabs RefreshFrequencies
    // returns at once. The first tab was added before this connection, so building the window
    // starts no count.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { RefreshFrequencies(); });
}

void TOverusedWordsForm::SetFrequencyFlags(int32_t bits, bool on)
{
    int32_t &flags = GetOptionsHolder().OverusedWords.Flags;
    // Flags also holds the two check boxes of the Repetitions page, so just the given bits may
    // change: with flags 5 and bit 2, on gives 7; with flags 7 and bit 2, off gives 5.
    flags = on ? (flags | bits) : (flags & ~bits);
    RefreshFrequencies();
}

// Called on each refresh, which is harmless because the buttons are connected by clicked and
// setChecked does not send that signal. With toggled instead, a changed button would start another
// refresh from inside this one.
void TOverusedWordsForm::ShowFrequencyFlags()
{
    const int32_t flags = GetOptionsHolder().OverusedWords.Flags;
    SortAlphaBtn->setChecked(flags & kOverusedSortAlphabetically);
    SortCountBtn->setChecked(!(flags & kOverusedSortAlphabetically));
    UnwantedFirstBtn->setChecked(flags & kOverusedUnwantedFirst);
    GroupBtn->setChecked(flags & kOverusedGroupInflected);
    NumeralsBtn->setChecked(flags & kOverusedReportNumerals);
    PhrasesBtn->setChecked(flags & kOverusedReportPhrases);
}

void TOverusedWordsForm::changeEvent(QEvent *event)
{
    TFloatingNonModalForm::changeEvent(event);
    // Qt sends ActivationChange for losing the activation as well as for gaining it;
    // isActiveWindow leaves the second case. The user may have edited the text or changed to
    // another document in the meantime.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshFrequencies();
}

void TOverusedWordsForm::RefreshFrequencies()
{
    TDoc *doc = GetActiveDocument();
    // The count lets the program run, which may activate this window again: a refresh
    // then would count into the table the running count is filling.
    if (Pages->currentWidget() != FreqPanels->parentWidget() || doc == nullptr || IsProgramBusy())
        return;
    ShowFrequencyFlags();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // False means the count was broken off, and the Resume button then calls this method again.
    const bool counted = GetWordFrequencies(*doc);
    QApplication::restoreOverrideCursor();
    if (!counted) {
        // Items and rows are emptied together, because HighlightedItem uses the row number as an
        // index into the items.
        frequencyItems_.clear();
        FreqLstBx->clear();
        // The document may have been closed while the count let the program run. Then there is
        // nothing to resume, and the panel stays as it was.
        if (IsDocumentAlive(doc))
            FreqPanels->setCurrentIndex(kAbortedPanel);
        return;
    }
    FreqPanels->setCurrentIndex(kListPanel);
    const TWordFrequencyTable &table = *WordFrequencyTableOf(*doc);
    // The word lists are kept by primary language, so the variants of one language share their
    // unwanted words.
    const TOverusedWords_LangData &data =
        GetOptionsHolder().GetOverusedWordsData(table.Language & kLanguagePrimaryMask);
    // The pointer leads into frequencyItems_, which is replaced below, so the word is copied
    // first. It serves to find the same row again in the new list.
    const TFrequencyItem *highlighted = HighlightedItem();
    const WideString previous = highlighted != nullptr ? highlighted->Members.front() : u"";
    frequencyItems_ = BuildFrequencyList(table, GetOptionsHolder().OverusedWords.Flags, &data);
    FillFrequencyList(previous);
}

void TOverusedWordsForm::FillFrequencyList(const WideString &previous)
{
    // Has to be measured before the list is cleared. With row 12 selected and row 9 on top the
    // distance is 3; if the word comes back at row 20, row 17 is scrolled to the top. A selected
    // row above the visible part gives a negative distance, which counts as 0 below.
    const int fromTop = FreqLstBx->currentRow() - FreqLstBx->indexAt({0, 0}).row();
    FreqLstBx->clear();
    // The first row is selected when the earlier word is no longer in the list.
    int again = 0;
    for (size_t i = 0; i < frequencyItems_.size(); ++i) {
        const TFrequencyItem &item = frequencyItems_[i];
        const QString text = QString::fromStdU16String(item.Text);
        // Passing the list as parent appends the row, so row i belongs to frequencyItems_[i].
        auto *row = new QListWidgetItem(text, FreqLstBx);
        row->setData(FrequencyRowDelegate::kCountRole, QString::number(item.Occurrences.size()));
        row->setToolTip(text); // the whole text of a row cut short
        if (item.Unwanted)
            row->setForeground(Qt::red);
        // Compares with the members and not with the row's text, because after a change of
        // grouping the word may sit inside a row that shows another form.
        if (std::find(item.Members.begin(), item.Members.end(), previous) != item.Members.end())
            again = static_cast<int>(i);
    }
    // An empty list has no item to select or scroll to.
    if (FreqLstBx->count() == 0)
        return;
    FreqLstBx->setCurrentRow(again);
    // The selected row keeps its distance from the top of the list.
    FreqLstBx->scrollToItem(FreqLstBx->item(std::max(again - std::max(fromTop, 0), 0)),
                            QAbstractItemView::PositionAtTop);
}

// Null when no row is selected. The pointer is good until the next refresh, which replaces the
// items.
const TFrequencyItem *TOverusedWordsForm::HighlightedItem() const
{
    const int row = FreqLstBx->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= frequencyItems_.size())
        return nullptr;
    return &frequencyItems_[static_cast<size_t>(row)];
}

void TOverusedWordsForm::SelectOccurrence(bool forward)
{
    TDoc *doc = GetActiveDocument();
    const TFrequencyItem *item = HighlightedItem();
    if (doc == nullptr || item == nullptr)
        return;
    const TTextRange *selected = doc->Selection().Active();
    // SelectRanges leaves the caret at the end of the selection. With a word at 10 to 15 selected,
    // Next therefore searches from 15, while Previous takes 10, as the selected word itself lies
    // behind the caret.
    const TTextPos from = selected != nullptr && !forward ? selected->Start : doc->Caret;
    SelectRanges(*doc, {RangeOf(NearestOccurrence(*item, from, forward))});
}

void TOverusedWordsForm::SelectAllOccurrences()
{
    TDoc *doc = GetActiveDocument();
    const TFrequencyItem *item = HighlightedItem();
    if (doc == nullptr || item == nullptr)
        return;
    std::vector<TTextRange> ranges;
    // The ranges keep the order of the occurrences, and SelectRanges puts the caret at the end of
    // the last one.
    for (const TWordOccurrence &occurrence : item->Occurrences)
        ranges.push_back(RangeOf(occurrence));
    SelectRanges(*doc, ranges);
}

void TOverusedWordsForm::ChangeUnwanted(bool unwanted)
{
    TDoc *doc = GetActiveDocument();
    const TFrequencyItem *item = HighlightedItem();
    // Null for a document without a count; there is then no language to choose the word list by.
    const TWordFrequencyTable *table = doc != nullptr ? WordFrequencyTableOf(*doc) : nullptr;
    if (item == nullptr || table == nullptr)
        return;
    // The refresh below replaces the items.
    const std::vector<WideString> members = item->Members;
    ChangeUnwantedWords(
        GetOptionsHolder().GetOverusedWordsData(table->Language & kLanguagePrimaryMask), members,
        unwanted);
    TDocDispatcher &documents = GetDocDispatcher();
    // Marks the words in the tables already counted, which spares the open documents a new count
    // for this change. A document without a table is skipped.
    for (int32_t i = 0; i < documents.DocumentCount(); ++i)
        if (TWordFrequencyTable *counted = WordFrequencyTableOf(*documents.Document(i)))
            MarkUnwantedEntries(*counted, members, unwanted);
    RefreshFrequencies();
}

void TOverusedWordsForm::SendFrequenciesToClipboard()
{
    // Takes the text from the items and not from the widget, so the whole list is copied whatever
    // row is selected. After a broken-off count the items are empty.
    QGuiApplication::clipboard()->setText(
        QString::fromStdU16String(FrequencyListText(frequencyItems_)));
}
