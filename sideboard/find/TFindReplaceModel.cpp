/*
 * Runs the find dialog's rules without any widgets, on two records shared by the whole program:
 * SearchSettings with the options and formats, and SeriesState with the histories and what the
 * current series has done. The setters and ReadStored write those records, and the caption and
 * display queries read them. RunFindAction is the way in for commands: it either starts a search
 * on the document, with FindUi as the channel to the user, or returns the page on which the dialog
 * has to open first.
 */
#include "sideboard/find/TFindReplaceModel.h"

#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/words/WordUnits.h"
#include "embedded/UITextIds.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/SearchSettings.h"

namespace {

// A selection is large unless every range is empty or a short part of one paragraph
// that is one character, one word or inside one word.
constexpr int32_t kShortRangeChars = 128;

// The tests run from cheap to costly, and the word lookup comes last. With a word at offset 8 of
// length 8, the range 10 to 14 lies inside it and is not large, while 10 to 18 passes the word's
// end at 16 and is.
bool IsLargeRange(TDoc &doc, const TTextRange &range)
{
    if (range.Start.Par == range.End.Par && range.Start.Offset == range.End.Offset)
        return false;
    if (range.Start.Par != range.End.Par ||
        range.End.Offset - range.Start.Offset >= kShortRangeChars)
        return true;
    if (range.End.Offset - range.Start.Offset <= 1)
        return false;
    // The word is taken at the start of the range, so a range that begins in one word and ends in
    // the next fails the end test and counts as large.
    const TTextRun word = WordUnits(doc, nullptr).GetWordAt(range.Start);
    const int32_t wordEnd = word.Offset + word.Length;
    return !(range.Start.Offset >= word.Offset && range.End.Offset <= wordEnd);
}

// One large range is enough; a selection without ranges is not large.
bool IsLargeSelection(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i)
        if (IsLargeRange(doc, *selection.GetRange(i)))
            return true;
    return false;
}

} // namespace

bool TFindReplaceModel::WholeWordsShownChecked() const
{
    return SearchSettings().WholeWordsInEffect();
}

bool TFindReplaceModel::WholeWordsEnabled() const
{
    return !SearchSettings().Has(kFindWildcards);
}

// Closing drops both formats for good: opening the options again brings back neither the checks
// nor the formats.
void TFindReplaceModel::SetMoreOptions(bool more)
{
    SearchSettings().MoreOptions = more;
    if (!more) {
        SetFindFormatChecked(false);
        SetReplaceFormatChecked(false);
    }
}

void TFindReplaceModel::SetFindFormatChecked(bool checked)
{
    SearchSettings().FindFormatOn = checked;
    if (!checked)
        SearchSettings().FindFormat.Clear();
}

void TFindReplaceModel::SetReplaceFormatChecked(bool checked)
{
    SearchSettings().ReplaceFormatOn = checked;
    if (!checked)
        SearchSettings().ReplaceFormat.Clear();
}

void TFindReplaceModel::ClearHistories()
{
    SeriesState().FindHistory.clear();
    SeriesState().ReplaceHistory.clear();
}

// Fills either the caption or the strip with the two choices, or neither. A selection that a
// search itself made does not count as large, so stepping through hits does not bring up the
// strip. In selection mode a small selection gets the caption instead, and in remainder mode the
// size does not matter.
TScopeCaption TFindReplaceModel::ScopeCaption(TDoc &doc) const
{
    const TDocSearchState &state = SearchStateOf(doc);
    const bool large = IsLargeSelection(doc) && !state.MadeByFind;
    TScopeCaption out;
    switch (state.ScopeMode) {
    case smSelection:
        if (large) {
            out.StripVisible = true;
            out.SelectionChosen = true;
        } else {
            out.Caption = GetUIText(kTextSearchingSelection);
        }
        break;
    case smRemainder:
        out.Caption = GetUIText(kTextSearchingDocumentRemainder);
        break;
    default:
        out.StripVisible = large;
    }
    return out;
}

std::vector<int32_t> TFindReplaceModel::SpecialSymbols(bool replaceBox)
{
    std::vector<int32_t> out;
    const auto table = SpecialCodeTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].modes & (replaceBox ? kInReplace : kInFind))
            out.push_back(static_cast<int32_t>(i));
    return out;
}

void TFindReplaceModel::ReadStored(const TFindReplaceOptions &stored)
{
    TSearchSettings &settings = SearchSettings();
    // The cast keeps the low eight bits, so a stored 0x109 is read as 0x09.
    settings.Options = static_cast<uint8_t>(stored.FindTextFlags);
    // Set directly, not through SetMoreOptions, so reading the options leaves the two formats as
    // they are. A stored size other than 0 means open; WriteStored writes 1 or 0.
    settings.MoreOptions = stored.Size != 0;
    TSeriesState &series = SeriesState();
    series.FindHistory = stored.Find;
    series.ReplaceHistory = stored.Replace;
}

void TFindReplaceModel::WriteStored(TFindReplaceOptions &stored)
{
    const TSearchSettings &settings = SearchSettings();
    stored.FindTextFlags = settings.Options;
    stored.Size = settings.MoreOptions ? 1 : 0;
    const TSeriesState &series = SeriesState();
    stored.Find = series.FindHistory;
    stored.Replace = series.ReplaceHistory;
}

int32_t TFindReplaceModel::RunFindAction(TDoc &doc, FindUi &ui, int32_t action, bool panelVisible)
{
    TSeriesState &series = SeriesState();
    // Repeat becomes a concrete action before anything is checked, so it meets the same conditions
    // as that action. LastAction is used as an action number here, so its values other than laNone
    // must agree with TFindAction.
    if (action == faRepeat)
        action = series.LastAction == laNone ? static_cast<int32_t>(faFindNext) : series.LastAction;
    // A replacement may run without opening the dialog once one was made in this series, or while
    // the panel is visible with more options open.
    const bool replaceReady = series.Replaced || (panelVisible && SearchSettings().MoreOptions);
    switch (action) {
    case faFindNext:
        if (!panelVisible && !series.Searched)
            return fpFind;
        FindNext(doc, ui);
        return -1;
    case faReplaceNext:
        if (!replaceReady)
            return fpReplace;
        Replace(doc, ui, false);
        return -1;
    // Takes faReplaceAll and any number not handled above. The count is required by the call and
    // is dropped here.
    default: {
        if (!replaceReady)
            return fpReplace;
        int32_t count = 0;
        FindOrReplaceAll(doc, ui, true, false, count);
        return -1;
    }
    }
}

TFindReplaceModel &GetFindReplaceModel()
{
    static TFindReplaceModel model;
    return model;
}

// Tabs are compared with the cursor as it was on entry, and the shift is added after the loop. For
// "a", tab, "b" with the cursor at 2, the tab at index 1 lies before it, so the result is "a^tb"
// with the cursor at 3. A tab exactly at the cursor does not move it.
WideString ConvertTypedTabs(const WideString &text, int32_t &cursor)
{
    WideString out;
    int32_t moved = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\t') {
            out += u"^t";
            if (static_cast<int32_t>(i) < cursor)
                ++moved;
        } else {
            out += text[i];
        }
    }
    cursor += moved;
    return out;
}
