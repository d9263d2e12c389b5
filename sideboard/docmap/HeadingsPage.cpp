/*
 * Works out which paragraph the map should follow, rebuilds the document's heading items if needed
 * and passes the matching item to the map, doing no more work there than the change calls for.
 */
#include "sideboard/docmap/HeadingsPage.h"

#include "document/PageQueries.h"
#include "document/TDoc.h"
#include "document/fields/FieldRoutines.h"
#include "document/view/DocumentViewMarks.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/docmap/DocMapItemsMemory.h"
#include "sideboard/docmap/HeadingItems.h"
#include "sideboard/docmap/TDocMap.h"

#include <vector>

namespace {

int32_t FirstMainParOfPage(const TDoc &doc, int32_t page)
{
    if (!PageQueriesSlot().Installed() || page < 0 || page >= GetPageQueries().PageCount(doc))
        return -1;
    std::vector<int32_t> pars;
    GetPageQueries().BodyBoxParagraphs(doc, page, pars);
    for (int32_t par : pars) {
        if (doc.StoryOfPar(par) == spMain)
            return par;
    }
    return -1;
}

// Falls back to the given paragraph when no note field or no range is found.
int32_t NoteReferencePar(const TDoc &doc, int32_t par)
{
    const ObjectHandle note = GetFieldRoutines().FindFieldAt(doc, {par, 0, 0, 0}, fkNote);
    TTextRange range{};
    if (note != kNoHandle && GetFieldRoutines().GetFieldRange(doc, note, range))
        return range.Start.Par;
    return par;
}

} // namespace

int32_t HeadingsReferencePar(TDoc &doc)
{
    int32_t par = doc.Caret.Par;
    if (doc.EditedHeaderFooter != kNoHandle) {
        const int32_t onPage = FirstMainParOfPage(doc, doc.EditedPage);
        if (onPage >= 0)
            par = onPage;
    }
    if (doc.IsNotePar(par))
        par = NoteReferencePar(doc, par);
    return par;
}

void RefreshHeadingsPage(TDocMap &map, TDoc &doc)
{
    // During a temporary highlight the real caret may be the saved one, so the map waits.
    if (ViewMarksOf(doc).Highlight.State != 0)
        return;
    DocMapModel &model = map.Model();
    // Keeps FreshDocument and resizeEvent from starting another refresh inside this one.
    model.RefreshRunning = true;
    const int32_t reference = HeadingsReferencePar(doc);
    const bool changed = RebuildHeadingItems(doc);
    TDocMapItems &items = DocMapItemsOf(doc);
    const int32_t item = FindDocMapItemForPar(items, reference, GetOptionsHolder().View.DocMapLvls);
    if (changed || model.Items != &items || map.Document() != &doc)
        map.ShowItems(doc, items, item);
    else if (item != map.RequestedItem() || model.RebuildPending)
        map.SelectItem(item);
    model.RefreshRunning = false;
}
