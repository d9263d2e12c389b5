/*
 * Collects the list facts in stages, each needing the one before: whether the document has a list
 * at all, what the selected paragraphs hold, and, only if they share one list, its levels and the
 * paragraphs above. An early return leaves the remaining facts at their defaults.
 */
#include "app/core/ListCommandFacts.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "editing/lists/ListOperations.h"

namespace {

// A level 7 item can still be demoted, to level 8; a level 8 item cannot.
constexpr int32_t kDeepestDemotableLevel = 7;

void ReadSelectedItems(TDoc &doc, TListFacts &facts)
{
    std::unique_ptr<TCompoundFragment> ranges = SelectionOrCaretPar(doc);
    // Kept apart from OneList, which each item overwrites: lists 3, 5, 5 leave OneList at 5, and
    // only this flag shows that it must be cleared at the end.
    bool mixed = false;
    for (int32_t r = 0; r < ranges->Count(); ++r) {
        const TTextRange &range = *ranges->GetRange(r);
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            const TPar &par = *doc.ParagraphAt(i);
            const ObjectHandle list = par.Attrs().List;
            if (list <= 0 || !doc.List(list)) {
                // A paragraph without a list rules out OneList, but the loop goes on, so other
                // items still count for promoting and demoting.
                mixed = true;
                continue;
            }
            mixed = mixed || (facts.OneList != kNoHandle && facts.OneList != list);
            facts.OneList = list;
            facts.CanPromote = facts.CanPromote || par.Attrs().ListLevel >= 1;
            facts.CanDemote = facts.CanDemote || par.Attrs().ListLevel <= kDeepestDemotableLevel;
            const TStyle *style = par.GetStyle();
            facts.StyleControlled = facts.StyleControlled || (style && style->HasList());
        }
    }
    ReleaseFragment(std::move(ranges));
    if (mixed)
        facts.OneList = kNoHandle;
}

// Requires OneList to be set, since its definition is dereferenced at once.
void ReadListsBefore(TDoc &doc, TListFacts &facts)
{
    const TAutoList &own = *doc.List(facts.OneList);
    const int32_t first = SelectionFirstPar(doc);
    TTextRange story;
    MakeCurrentStoryRange(doc, story);
    // Runs upwards from the paragraph above the selection, so the first equal list met is the
    // nearest. It does not stop there, because the selection's own list may appear further up.
    for (int32_t i = first - 1; i >= story.Start.Par; --i) {
        const ObjectHandle list = doc.ParagraphAt(i)->Attrs().List;
        const TAutoList *definition = list > 0 ? doc.List(list) : nullptr;
        if (!definition)
            continue;
        if (list == facts.OneList) {
            facts.SameListBefore = true;
        } else if (!facts.EqualListBefore &&
                   AutoListsEqual(*definition, own, leNumberFormatsOnly)) {
            facts.EqualListBefore = true;
            facts.EqualList = list;
        }
    }
}

} // namespace

TListFacts SelectionListFacts(TDoc &doc)
{
    TListFacts facts;
    // A handle in the range may have no list behind it, so each is looked up until one answers.
    for (ObjectHandle h = 1; h <= doc.ListHandleCount() && !facts.HasLists; ++h)
        facts.HasLists = doc.List(h) != nullptr;
    if (!facts.HasLists)
        return facts;
    ReadSelectedItems(doc, facts);
    // Asked before the OneList test, so a mixed selection gets these two answers as well.
    facts.CanShrinkLabels = ApplyListLevelFormat(doc, false, false);
    facts.CanGrowLabels = ApplyListLevelFormat(doc, true, false);
    if (facts.OneList == kNoHandle)
        return facts;
    const TAutoList &list = *doc.List(facts.OneList);
    for (int32_t level = 0; level < list.UsedLevelCount() && !facts.NumberedLevel; ++level)
        facts.NumberedLevel = list.IsNumberedLevel(level);
    ReadListsBefore(doc, facts);
    return facts;
}
