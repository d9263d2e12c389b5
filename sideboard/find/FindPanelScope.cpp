/*
 * Turns a scope number into the documents to search, and reads or drops the hits kept in each
 * document's search state. Questions about open, active and selected documents go through one
 * optional slot. The collecting state lives in PanelResumePar: zero after a clearing, negative
 * once the document has been searched to its end, so the count read here may still grow before
 * that.
 */
#include "sideboard/find/FindPanelScope.h"

#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "platform/ServiceSlotListing.h"

#include <algorithm>

namespace {

FindPanelDocuments noDocuments;
ServiceSlot<FindPanelDocuments> documentsSlot =
    ServiceSlot<FindPanelDocuments>::Optional("find panel documents", noDocuments);

constexpr size_t kLeastSelectedTogether = 2;

} // namespace

ServiceSlot<FindPanelDocuments> &FindPanelDocumentsSlot()
{
    return documentsSlot;
}
QM_LIST_SLOT(FindPanelDocumentsSlot)

std::vector<TDoc *> GetFindPanelScopeDocuments(uint8_t scope)
{
    FindPanelDocuments &documents = documentsSlot.Get();
    if (scope == fsAllDocuments)
        return documents.OpenDocuments();
    if (scope == fsSelectedDocuments) {
        std::vector<TDoc *> selected = documents.SelectedTogether();
        return selected.size() >= kLeastSelectedTogether ? selected : std::vector<TDoc *>{};
    }
    // Any scope value other than the two tested above also lands here and acts as the active
    // document.
    TDoc *active = documents.ActiveDocument();
    return active ? std::vector<TDoc *>{active} : std::vector<TDoc *>{};
}

int32_t OpenDocumentIndex(const TDoc &doc)
{
    const std::vector<TDoc *> open = documentsSlot.Get().OpenDocuments();
    const auto at = std::find(open.begin(), open.end(), &doc);
    return at == open.end() ? -1 : static_cast<int32_t>(at - open.begin());
}

void ClearFindResultsMark(TDoc &doc)
{
    TDocSearchState &state = SearchStateOf(doc);
    // Must be read before the clearing below, which would make it false every time. A finished
    // search without hits has a negative PanelResumePar and so still counts as shown.
    const bool shown = state.PanelResumePar != 0 || !state.PanelHitRecords.empty();
    ResetFragment(*state.PanelHits);
    state.PanelHitRecords.clear();
    state.PanelHitTexts.clear();
    state.PanelResumePar = 0;
    state.PanelCutOffSlices = 0;
    state.PanelHitsEdit = doc.History().LastOperationId();
    if (shown)
        documentsSlot.Get().RepaintHits(doc);
}

void ClearFindHighlightsInAllDocuments()
{
    for (TDoc *doc : documentsSlot.Get().OpenDocuments())
        ClearFindResultsMark(*doc);
}

bool PanelHitsComplete(const TDoc &doc)
{
    return SearchStateOf(doc).PanelResumePar < 0;
}

int32_t PanelHitCount(const TDoc &doc)
{
    return static_cast<int32_t>(SearchStateOf(doc).PanelHitRecords.size());
}
