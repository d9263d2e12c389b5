// Clicks on list labels select whole list items: the clicked one, those of its list and
// level, or its whole list; Ctrl+click adds or removes one item.
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/TDocForm.h"
#include "docwindow/mouse/ClickSelection.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kClicksOfLevel = 2;
constexpr int kClicksOfList = 3;

bool InList(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Attrs().List > 0;
}

// Ranges can share a paragraph: one ending and the next starting in paragraph 7 still give 7 once.
void AddOnce(std::vector<int32_t> &pars, int32_t par)
{
    if (std::find(pars.begin(), pars.end(), par) == pars.end())
        pars.push_back(par);
}

// The list paragraphs of the selection ranges.
std::vector<int32_t> SelectedItems(const TDoc &doc)
{
    std::vector<int32_t> pars;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t r = 0; r < selection.Count(); ++r) {
        const TTextRange &range = *selection.GetRange(r);
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            if (InList(doc, i))
                AddOnce(pars, i);
        }
    }
    return pars;
}

// Only paragraph numbers count: a range from the middle of 3 to the start of 5 covers 3, 4 and 5.
bool InsideSelection(const TDoc &doc, int32_t par)
{
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t r = 0; r < selection.Count(); ++r) {
        const TTextRange &range = *selection.GetRange(r);
        if (par >= range.Start.Par && par <= range.End.Par)
            return true;
    }
    return false;
}

// The items of the clicked paragraph's list in the current story, at its level too when
// the list has levels and byLevel is set.
void AddListItems(TDoc &doc, int32_t clicked, bool byLevel, std::vector<int32_t> &pars)
{
    const TParAttrs &own = doc.ParagraphAt(clicked)->Attrs();
    const TAutoList *list = doc.List(own.List);
    if (!list)
        return;
    // In a single-level list a double click therefore takes the same items as a triple click.
    const bool level = byLevel && !list->SingleLevel;
    TTextRange story;
    MakeCurrentStoryRange(doc, story);
    for (int32_t i = story.Start.Par; i <= story.End.Par; ++i) {
        const TParAttrs &attrs = doc.ParagraphAt(i)->Attrs();
        if (attrs.List == own.List && (!level || attrs.ListLevel == own.ListLevel))
            AddOnce(pars, i);
    }
}

} // namespace

// Collects paragraph indexes in pars, then turns them into one range each and selects those. The
// old selection has to be read before the caret is placed and the ranges are set.
void TDocForm::SelectListLabels(const TTextPos &pos, int clicks, int32_t togglePar)
{
    TDoc &doc = *doc_;
    const bool wasLabelMode = doc.ListLabelSelection;
    doc.ListLabelSelection = true;
    const bool toggle = togglePar != kNoToggle;
    ClickSelection click(*this, doc);
    std::vector<int32_t> pars;
    // Old items carry over for a toggle, or when the first label click lands inside an ordinary
    // selection; otherwise the click starts from nothing.
    if (click.HasSelection() && (toggle || !wasLabelMode) &&
        (toggle || InsideSelection(doc, pos.Par)))
        pars = SelectedItems(doc);
    click.PlaceCaret(pos, true);
    if (toggle) {
        // With items 4, 5 and 6, toggling 5 leaves 4 and 6, while toggling 8 adds it.
        const auto at = std::find(pars.begin(), pars.end(), togglePar);
        if (at != pars.end())
            pars.erase(at);
        else
            pars.push_back(togglePar);
        click.PlaceCaret(pos, true);
    }
    // A double or triple click adds to the items carried over; a single click adds its own
    // paragraph only in label mode or when none were.
    if (clicks == kClicksOfLevel || clicks == kClicksOfList)
        AddListItems(doc, pos.Par, clicks == kClicksOfLevel, pars);
    else if (!toggle && (wasLabelMode || pars.empty())) // a toggle stands as made
        AddOnce(pars, pos.Par);
    // Toggled and list items were appended at the end, so the ranges need sorting back into
    // document order.
    std::sort(pars.begin(), pars.end());
    std::unique_ptr<TCompoundFragment> ranges = AcquireFragment();
    ranges->SetCount(std::max<int32_t>(1, static_cast<int32_t>(pars.size())));
    for (size_t i = 0; i < pars.size(); ++i)
        MakeParRange(doc, *ranges->GetRange(static_cast<int32_t>(i)), pars[i]);
    if (!pars.empty())
        click.Selection().Collapsed.ExpandCollapsedInFragment(*ranges);
    // Toggling off the last item leaves no labels: the mode ends, so the next click does not count
    // as following a label selection, and a plain caret remains.
    doc.ListLabelSelection = !pars.empty();
    if (pars.empty())
        click.PlaceCaret(pos, false);
    else
        click.SelectRanges(*ranges);
    ReleaseFragment(std::move(ranges));
}
