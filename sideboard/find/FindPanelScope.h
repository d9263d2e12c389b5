#pragma once
// The documents the find panel searches and the hits it keeps in each of them. The
// program answers which documents are open, which is active and which the document bar
// selects together, and whether the panel shows; without it nothing is open.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <vector>

class TDoc;

enum TFindPanelScope : uint8_t
{
    fsActiveDocument = 0,
    fsSelectedDocuments = 1,
    fsAllDocuments = 2,
};

class FindPanelDocuments
{
public:
    virtual ~FindPanelDocuments() = default;
    // In the order of the program's document list.
    virtual std::vector<TDoc *> OpenDocuments() { return {}; }
    virtual TDoc *ActiveDocument() { return nullptr; }
    // The documents the document bar selects together.
    virtual std::vector<TDoc *> SelectedTogether() { return {}; }
    // The Control Board shows the find page.
    virtual bool PanelShowing() { return false; }
    // The Find/Replace dialog shows: the panel's search is off meanwhile.
    virtual bool DialogShowing() { return false; }
    // The marks of the hits are painted anew.
    virtual void RepaintHits(TDoc &) {}
    // The document's window comes to the front before a replacement runs in it.
    virtual void Activate(TDoc &) {}
};
ServiceSlot<FindPanelDocuments> &FindPanelDocumentsSlot();

// Scope 1 needs two documents selected together; with fewer it searches nothing.
std::vector<TDoc *> GetFindPanelScopeDocuments(uint8_t scope);
// The index of the document among the open documents, -1 when it is not open.
int32_t OpenDocumentIndex(const TDoc &doc);
// Every open document's hits dropped, to be collected again.
void ClearFindHighlightsInAllDocuments();
void ClearFindResultsMark(TDoc &doc);
// The hits are collected to the end of the document.
bool PanelHitsComplete(const TDoc &doc);
int32_t PanelHitCount(const TDoc &doc);
