/*
 * Runs the tools that act on whole sections and decides when they are available. Both the enabling
 * rule and the execution ask HighlightedSection for an index into the document's section list, so
 * they agree on which section is meant. The properties command takes another path: it makes the
 * caret's section the remembered one and brings up the page. A merge relies on the enabling rule
 * having passed, since that is where the neighbour's existence is checked.
 */
#include "app/commands/format/SectionPanelCommands.h"

#include "app/commands/edit/SelectionCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/sections/SectionDeletion.h"
#include "editing/sections/SectionMerge.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/SectionsPageChoice.h"
#include "sideboard/board/TControlBoard.h"

#include <vector>

namespace {

// Why the page's tools are disabled.
constexpr uint8_t kOneSection = 61;
constexpr uint8_t kNoSectionHighlighted = 62;
constexpr uint8_t kFirstSectionHighlighted = 63;
constexpr uint8_t kLastSectionHighlighted = 64;

// The section the Sections page highlights: the one chosen there, else the caret's.
int32_t HighlightedSection(TDoc &doc)
{
    // Negative when no section is highlighted; both callers test for that before they use the
    // index.
    return ChooseSectionsPageItems(doc, 0, 1).current;
}

// The page's tools work on the text, not on a header or footer being edited.
void LeaveHeaderFooter(const TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle)
        ExecuteCommand(kCmdHeaderFooter);
}

void ShowSectionProperties(TDoc &doc)
{
    // Stored before the page is shown, so that the page finds the caret's section as its
    // remembered choice.
    BoardMemoriesOf(doc).section = doc.SectionOfPar(doc.Caret.Par);
    if (!GetOptionsHolder().View.Board.shown)
        ExecuteCommand(kCmdControlBoard);
    ShowControlBoardPage(cbSections);
}

void SelectSection(TDoc &doc, const TSection &section)
{
    // The caret alone at the section's start: the current section is then that one.
    ResetFragment(doc.Selection());
    doc.Caret = {section.FirstPar, 0};
    ExecuteSelectionCommand(doc, kCmdSelectCurrentSection);
}

// The highlighted section takes its neighbour's properties and the break between them goes.
void MergeWithNeighbour(TDoc &doc, int32_t highlighted, TCommandId id)
{
    // With section 2 highlighted, merging with the previous one gives neighbour 1 and merging with
    // the next gives 3.
    const int32_t neighbour =
        id == kCmdMergeHighlightedAndPreviousSection ? highlighted - 1 : highlighted + 1;
    const std::vector<TSection *> &sections = doc.Sections();
    Perform(doc, TAssignSectionPropertiesRequest{sections[size_t(highlighted)]->Handle,
                                                 sections[size_t(neighbour)]->Handle});
}

} // namespace

bool SectionPanelCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdSectionProperties, kCmdSelectSectionInTheDocumentWindow,
                        kCmdMergeHighlightedAndPreviousSection, kCmdMergeHighlightedAndNextSection,
                        kCmdDeleteSection});
}

bool SectionPanelCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // Merging and deleting need a section to remain.
    const bool needsTwo = id != kCmdSelectSectionInTheDocumentWindow;
    const int32_t count = int32_t(c.doc->Sections().size());
    // Checked before the highlight, so a document with one section reports that reason even when
    // nothing is highlighted.
    if (needsTwo && count < 2)
        return c.Disable(kOneSection);
    const int32_t highlighted = HighlightedSection(*c.doc);
    if (highlighted < 0)
        return c.Disable(kNoSectionHighlighted);
    if (id == kCmdMergeHighlightedAndPreviousSection && highlighted == 0)
        return c.Disable(kFirstSectionHighlighted);
    // With three sections the last index is 2, which has no next section.
    if (id == kCmdMergeHighlightedAndNextSection && highlighted == count - 1)
        return c.Disable(kLastSectionHighlighted);
    return true;
}

bool ExecuteSectionPanelCommand(TDoc &doc, TCommandId id)
{
    if (!SectionPanelCommandCarried(id))
        return false;
    if (id == kCmdSectionProperties) {
        ShowSectionProperties(doc);
        return true;
    }
    // Left before the highlight is looked up, because the lookup can fall back on the caret's
    // section.
    LeaveHeaderFooter(doc);
    const int32_t highlighted = HighlightedSection(doc);
    // The command counts as handled though there is nothing to act on; false is kept for ids of
    // other commands.
    if (highlighted < 0)
        return true;
    const TSection &section = *doc.Sections()[size_t(highlighted)];
    if (id == kCmdSelectSectionInTheDocumentWindow)
        SelectSection(doc, section);
    else if (id == kCmdDeleteSection)
        DeleteSection(doc, section.Handle);
    else
        MergeWithNeighbour(doc, highlighted, id);
    return true;
}
