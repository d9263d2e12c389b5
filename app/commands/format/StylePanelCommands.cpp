/*
 * Runs commands on the style chosen in the Styles page of the control board. The page instance
 * holds the choice, and ChosenStyle reads it afresh for both the enabling rule and the execution,
 * so nothing is cached here. Creating and importing work without a choice; the other commands are
 * refused without one.
 */
#include "app/commands/format/StylePanelCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "dialogs/styles/StylePanelActions.h"
#include "dialogs/styles/StylePanelSelection.h"
#include "dialogs/styles/TStylePanel.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/paragraphs/StyleOperations.h"
#include "sideboard/board/ControlBoardPages.h"

namespace {

TStylePanel *StylesPage()
{
    return static_cast<TStylePanel *>(ControlBoardPageInstance(cbStyles).data());
}

int32_t ChosenStyle()
{
    // The page may not exist, which counts the same as no chosen style: -1.
    const TStylePanel *page = StylesPage();
    return page ? page->ChosenStyle() : -1;
}

bool NeedsChosenStyle(TCommandId id)
{
    return id != kCmdNewStyle && id != kCmdImportStyles;
}

} // namespace

bool StylePanelCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdNewStyle, kCmdModifyStyle,
                        kCmdUpdateHighlightedStyleToMatchDocumentSelection, kCmdDeleteStyle,
                        kCmdApplyStyleToDocumentSelection,
                        kCmdSelectParagraphsAssociatedWithHighlightedStyle, kCmdImportStyles});
}

bool StylePanelCommandEnabled(TCommandId id)
{
    return !NeedsChosenStyle(id) || ChosenStyle() >= 0;
}

bool ExecuteStylePanelCommand(TDoc &doc, TCommandId id)
{
    // May stay -1 for a new style or an import, which do not need a choice.
    int32_t style = ChosenStyle();
    if (!StylePanelCommandCarried(id) || (NeedsChosenStyle(id) && style < 0))
        return false;
    switch (id) {
    case kCmdNewStyle:
    case kCmdModifyStyle:
        EditPanelStyle(doc, style, id == kCmdNewStyle);
        break;
    case kCmdDeleteStyle:
        DeletePanelStyle(doc, style);
        break;
    case kCmdImportStyles:
        ImportPanelStyles(doc);
        break;
    case kCmdUpdateHighlightedStyleToMatchDocumentSelection:
        Perform(doc, TUpdateStyleFromSelectionRequest{style});
        break;
    case kCmdApplyStyleToDocumentSelection:
        ApplyPanelStyle(doc, style);
        FocusDocumentWindow(doc);
        break;
    // Only the command that selects the style's paragraphs is left here; the focus moves to the
    // document only if some text was selected.
    default:
        if (SelectTextWithPanelStyle(doc, style, false) > 0)
            FocusDocumentWindow(doc);
    }
    return true;
}
