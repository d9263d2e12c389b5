/*
 * Finds the occurrences of a selected whole word in short steps and keeps them in the view marks
 * of the document. A selection change clears the old result and picks the text; repeated search
 * calls then pass one paragraph after another to the search in the service slot, and the finished
 * matches can be selected together or dropped. SearchState ties the steps together: it holds the
 * next paragraph while a search runs and a marker value otherwise. Picking and searching both run
 * with apostrophes counted as word characters, so they agree on where a word ends.
 */
#include "editing/SelectionMatches.h"

#include "document/DocumentSettings.h"
#include "document/EditOptions.h"
#include "document/InterfaceUpdates.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/CollapsedHeadings.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/TemporaryHighlight.h"
#include "editing/ViewMarksHost.h"
#include "foundation/text/CharClasses.h"
#include "platform/ServiceSlotListing.h"

#include <QString>

namespace {

// Modes of SetApostrophesWordClass.
constexpr int kApostrophesInWords = 0;
constexpr int kApostrophesFromSettings = 2;

SelectionMatchSearch literalSearch;
ServiceSlot<SelectionMatchSearch> searchSlot =
    ServiceSlot<SelectionMatchSearch>::Optional("selection match search", literalSearch);

// Apostrophes count as word characters for the life of a scope.
class ApostrophesInWords
{
public:
    ApostrophesInWords() { SetApostrophesWordClass(kApostrophesInWords); }
    ~ApostrophesInWords()
    {
        // The setting is read when the scope ends, so leaving it applies the document settings and
        // not the mode that was in force before.
        const uint32_t off = GetDocumentSettings().Options().FlagsDOff;
        SetApostrophesWordClass(kApostrophesFromSettings,
                                (off & kFlagsDOffApostrophesArePunctuation) != 0);
    }
};

WideString ParText(const TDoc &doc, int32_t par, int32_t from, int32_t to)
{
    // The result is a copy because the plain text lives only as long as this scoped object.
    ScopedPlainText text(*doc.ParagraphAt(par));
    return WideString(text.Text() + from, size_t(to - from));
}

// The selected text to look for, empty when the selection is no whole word range of one
// paragraph or holds nothing to find.
WideString MatchTextOf(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (selection.Count() != 1 || IsFragmentEmpty(&selection))
        return {};
    const TTextRange &range = *selection.GetRange(0);
    if (range.Start.Par != range.End.Par ||
        range.End.Offset - range.Start.Offset > kMaxMatchTextLength ||
        !IsWholeWordRange(doc, range))
        return {};
    WideString text = ParText(doc, range.Start.Par, range.Start.Offset, range.End.Offset);
    // Cell and row end characters at the end of the range are no part of the word, so they are
    // dropped before the search.
    while (!text.empty() && (text.back() == kCellEndChar || text.back() == kRowEndChar))
        text.pop_back();
    // One letter or digit outside a find code is enough. "^p" gives nothing, since the caret and
    // the p are both skipped, while "^pa" is accepted for its a.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'^') {
            ++i; // a find code
            continue;
        }
        if (QChar(text[i]).isLetterOrNumber())
            return text;
    }
    return {};
}

bool IsWordChar(char16_t ch)
{
    return !IsWordSeparator(ch);
}

// The paragraphs searched: main text and notes, or the header or footer being edited.
struct MatchSearchStories
{
    int32_t First = 0;
    int32_t Last = -1;
};

MatchSearchStories SearchedStories(TDoc &doc)
{
    // When the range of the edited header or footer cannot be had, the search falls back to the
    // main text through the endnotes.
    if (doc.EditedHeaderFooter != kNoHandle) {
        TTextRange range;
        if (GetFieldRange(doc, doc.EditedHeaderFooter, range))
            return {range.Start.Par, range.End.Par};
    }
    return {doc.StoryFirstPar(spMain), doc.StoryLastPar(spEndnotes)};
}

} // namespace

void SelectionMatchSearch::MarkSelectionMatches(TDoc &doc, int32_t par)
{
    TSelectionMatches &m = ViewMarksOf(doc).Matches;
    const WideString &needle = m.Text;
    if (needle.empty())
        return;
    ScopedPlainText plain(*doc.ParagraphAt(par));
    const int32_t length = doc.ParagraphAt(par)->Length();
    const QString hay = QString::fromUtf16(plain.Text(), length);
    const QString what = QString::fromUtf16(needle.data(), qsizetype(needle.size()));
    const Qt::CaseSensitivity cs = (GetEditOptions().EditFlags() & kEditFlagInstancesExact)
                                       ? Qt::CaseSensitive
                                       : Qt::CaseInsensitive;
    // A word boundary is asked for only on a side where the text itself has a word character; text
    // that starts with a bracket may follow a letter directly.
    const bool wordStart = IsWordChar(needle.front());
    const bool wordEnd = IsWordChar(needle.back());
    // A rejected hit moves the search on by one character. For "cat" in "concat cat" the hit at 3
    // fails because n stands before it, and the one at 7 is kept. Hits that overlap are tried as
    // well.
    for (qsizetype at = hay.indexOf(what, 0, cs); at >= 0; at = hay.indexOf(what, at + 1, cs)) {
        const qsizetype end = at + what.size();
        if (wordStart && at > 0 && !IsWordSeparator(hay[at - 1].unicode()))
            continue;
        if (wordEnd && end < hay.size() && !IsWordSeparator(hay[end].unicode()))
            continue;
        TTextRange found;
        MakeParRange(par, int32_t(at), int32_t(end), found);
        AddFoundRange(m.Matches, found);
    }
}

ServiceSlot<SelectionMatchSearch> &SelectionMatchSearchSlot()
{
    return searchSlot;
}
QM_LIST_SLOT(SelectionMatchSearchSlot)

SelectionMatchSearch &GetSelectionMatchSearch()
{
    return searchSlot.Get();
}

void UpdateSelectionMatches(TDoc &doc)
{
    TSelectionMatches &m = ViewMarksOf(doc).Matches;
    m.SearchState = kMatchesNone;
    m.ProgressCounter = 0;
    // Counts as a search step, so the search holds off until the selection has rested for longer
    // than the budget time.
    m.LastSearchStep = ViewMarksTick();
    m.LastProgressTick = kNoTick;
    m.ClearMatches();
    m.Text.clear();
    {
        ApostrophesInWords apostrophes;
        const bool off = (GetEditOptions().EditFlags() & kEditFlagNoInstanceHighlight) != 0;
        // With the option off or the spotlight active, the text stays empty and the state stays
        // kMatchesNone, so later idle calls do nothing.
        if (!off && !doc.IsSpotlightActive()) {
            m.Text = MatchTextOf(doc);
            if (!m.Text.empty())
                m.SearchState = SearchedStories(doc).First;
        }
    }
    GetInterfaceUpdates().RequestUIUpdate();
}

bool SearchSelectionMatches(TDoc &doc)
{
    TSelectionMatches &m = ViewMarksOf(doc).Matches;
    if (m.SearchState < 0)
        return false;
    if (m.LastProgressTick == kNoTick)
        m.LastProgressTick = ViewMarksTick();
    // The same 100 ms serve as the pause: at exactly 100 since the last step or selection change
    // the call still waits, at 101 it searches.
    if (ViewMarksTicksSince(m.LastSearchStep) <= kMatchSearchBudgetMs)
        return false;
    const int32_t began = ViewMarksTick();
    const int32_t last = SearchedStories(doc).Last;
    DocSelection selection(doc);
    {
        // The word tests of the paragraph search depend on this mode, which must be the one the
        // text was picked with.
        ApostrophesInWords apostrophes;
        while (m.SearchState <= last) {
            if (!selection.Collapsed.IsParHidden(m.SearchState))
                GetSelectionMatchSearch().MarkSelectionMatches(doc, m.SearchState);
            // Advanced before the time check, so a break leaves the next call to start at the
            // following paragraph. As the check comes last, a call gets through at least one
            // remaining paragraph however long it takes, and hidden ones are stepped over.
            ++m.SearchState;
            m.LastSearchStep = ViewMarksTick();
            if (ViewMarksTicksSince(began) > kMatchSearchBudgetMs)
                break;
        }
    }
    if (m.SearchState > last) {
        m.SearchState = kMatchesFinished;
        // A lone match is the selected word itself, so there is something new to paint from two
        // on.
        if (m.MatchCount() >= 2)
            RepaintView(doc);
        GetInterfaceUpdates().RequestUIUpdate();
    } else if (ViewMarksTicksSince(m.LastProgressTick) > kMatchProgressMs) {
        m.LastProgressTick = ViewMarksTick();
        ++m.ProgressCounter;
        GetInterfaceUpdates().RequestUIUpdate();
    }
    return true;
}

void SelectAllMatches(TDoc &doc)
{
    EndHighlight(doc, false);
    TSelectionMatches &m = ViewMarksOf(doc).Matches;
    if (m.MatchCount() > 0) {
        TCompoundFragment &selection = doc.Selection();
        selection.Assign(m.Matches);
        // Caret and anchor must follow the active range of the new selection; without matches the
        // old selection and both positions stay.
        doc.Caret = selection.Active()->End;
        doc.Anchor = selection.Active()->Start;
    }
    // Ends the search but keeps the matches; EnterSelectsMatches then no longer applies.
    m.SearchState = kMatchesNone;
    RepaintView(doc);
    GetInterfaceUpdates().RequestUIUpdate();
}

bool EnterSelectsMatches(const TDoc &doc)
{
    const TSelectionMatches &m = ViewMarksOf(doc).Matches;
    return m.SearchState == kMatchesFinished && m.MatchCount() > 0 &&
           (GetEditOptions().EditFlags() & kEditFlagEnterSelectsInstances) != 0;
}

void CancelSelectionMatches(TDoc &doc)
{
    // While this flag is set the matches outlive the selection change.
    if (doc.StateFlag(sfHighlightSelecting))
        return;
    TSelectionMatches &m = ViewMarksOf(doc).Matches;
    // The same threshold as at the end of the search: below two matches no repaint was asked for,
    // so none is needed to take marks away.
    if (m.SearchState == kMatchesFinished && m.MatchCount() >= 2)
        RepaintView(doc);
    m.SearchState = kMatchesNone;
    m.ClearMatches();
}
