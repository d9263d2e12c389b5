#pragma once
// The find panel without its widgets. The panel is a second view of the program's search
// settings (SearchSettings): its boxes write into them, and every change of the search
// drops the hits of all documents so that they are collected again in idle slices. The
// scope, the pending edit and the result list's state are the panel's own.
#include "platform/StringTypes.h"
#include "sideboard/find/FindPanelScope.h"
#include "sideboard/find/FindResultsMarkup.h"
#include "sideboard/find/SearchSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

class FindUi;
class TDoc;

// The results wait this long after the last edit of the search before they are rebuilt.
constexpr int32_t kResultsEditPauseMs = 1000;

struct TFindResultsView
{
    QString Caption;
    QString Text;
    bool Complete = true;
    bool Rebuilt = false; // the text is current; false while the last edit is fresh
    bool SelectAllEnabled = false;
    bool ReplaceAllEnabled = false;
};

class TFindPanelModel
{
public:
    uint8_t Scope = fsActiveDocument;
    bool PatternValid = false;
    // The tick of the last edit of the search controls; 0 none.
    int32_t LastEditTime = 0;
    bool RefreshFinished = false;

    // Scope 1 falls back to 0 while fewer than two documents are selected together; the
    // scopes the box offers.
    void SettleScope();
    std::vector<uint8_t> ScopeChoices() const;
    std::vector<TDoc *> ScopeDocuments() const { return GetFindPanelScopeDocuments(Scope); }

    // Validates the search; empty on success, else the message the results show.
    AnsiString CheckPanelPattern();

    // The controls' edits: each notes the edit time; a changed search drops the hits.
    void FindTextEdited(const WideString &text);
    void ReplaceTextEdited(const WideString &text);
    void FindFormatChecked(bool checked);
    void ReplaceFormatChecked(bool checked);
    void ScopeChosen(uint8_t scope);
    void NoteEdit();
    // Drops every document's hits when the search differs from the one they were
    // collected for (changed by the dialog, a command or a saved search too).
    void FollowSearchChanges();

    // One idle slice for the first document of the scope whose hits are unfinished;
    // false when there was nothing to do.
    bool CollectStep();

    // The result list as the refresher shows it at tick now.
    TFindResultsView BuildResults(int32_t now, bool sizeChanged, const TFindResultsLook &look);

    // The panel's buttons, over the scope's documents from the last to the first.
    void SelectAll();
    // false when the run was cancelled.
    bool ReplaceAll(FindUi &ui, int32_t &count);
    // Enter in the find box searches forward whatever the direction.
    void FindNextForward(TDoc &doc, FindUi &ui);
    // A hit link: the hit becomes the document's selection; false when there is none.
    bool SelectHit(TDoc &doc, int32_t hit);
    // The parts hidden under collapsed headings become the selection; with expand the
    // headings are all expanded afterwards and the selection given up.
    void SelectCollapsedParts(TDoc &doc, bool expand);
    void ToggleDocumentBlock(TDoc &doc);

private:
    struct TCollectedFor
    {
        uint8_t Options = 0;
        WideString FindText;
        TFindFormat FindFormat;
        bool FindFormatOn = false;
        bool operator==(const TCollectedFor &) const = default;
    };
    static TCollectedFor CurrentSearch();
    bool SearchOn() const;

    TCollectedFor collectedFor_;
};

TFindPanelModel &GetFindPanelModel();
