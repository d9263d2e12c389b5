#pragma once
// The program's side of the find panel: the documents it searches, its page on the
// Control Board with the "FINDPANEL" menu, its idle hit collection, and the choice of the
// panel instead of the Find/Replace dialog.
#include "platform/StringTypes.h"
#include "sideboard/find/FindPanelScope.h"

#include <cstdint>

class TFindPanel;

// Edit option: the find panel shows wherever the Find/Replace dialog was asked for.
constexpr uint32_t kEditFlagFindPanelInstead = 0x200000;

class ProgramFindPanelDocuments : public FindPanelDocuments
{
public:
    std::vector<TDoc *> OpenDocuments() override;
    TDoc *ActiveDocument() override;
    // The documents selected together on the document bar.
    std::vector<TDoc *> SelectedTogether() override;
    bool PanelShowing() override;
    bool DialogShowing() override;
    void RepaintHits(TDoc &doc) override;
    void Activate(TDoc &doc) override;
};

// The page's hooks into the program, set when the page is made.
void WireFindPanel(TFindPanel &panel);
// One idle slice of hit collection while the page shows; true while work is left.
bool RunFindPanelIdle();
// The hits a document paints: while the page shows and the document is searched.
bool ShowsFindResults(const TDoc &doc);
// When the user chose the panel instead of the dialog (and the board can show it): the
// panel comes up with its find box focused, more options opened for the Replace page.
bool ShowFindPanelInstead(bool replacePage);
// The text of every open document formatted with the face, searched as a format alone and
// listed on the find panel, which the Control Board shows; false when the board cannot
// show it.
bool ShowFontFragments(const WideString &face);
