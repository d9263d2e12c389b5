/*
 * Decides whether a command of the file, edit and view bands may run at the moment. Each public
 * function builds an EnabledRuleContext over the installed facts, first answers the commands that
 * need no document, then tests c.Document() and passes the rest to rules that dereference c.doc.
 * Conditions are chained with && and ||, and the first one that fails records its reason through
 * Disable, so the order of the tests decides which reason the user gets. Some refusals are a plain
 * false with no reason. The groups are tried from top to bottom and the first match answers, so a
 * new command must be placed before any broader group that would also catch it.
 */
#include "app/commands/rules/EnabledStateRules.h"

#include "app/commands/edit/BrowseCommands.h"
#include "app/commands/edit/ClipCommands.h"
#include "app/commands/edit/FindCommands.h"
#include "app/commands/edit/LockCommands.h"
#include "app/commands/file/TransferCommands.h"
#include "app/commands/format/HeadingCommands.h"
#include "app/commands/insert/FieldListCommands.h"
#include "app/commands/insert/IndexCommands.h"
#include "app/commands/insert/IndexPageCommands.h"
#include "app/commands/insert/NoteCommands.h"
#include "app/commands/insert/ReferenceCommands.h"
#include "app/commands/view/DocBarCommands.h"
#include "app/commands/view/ToolbarViewCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/shell/boards/ControlBoardFrame.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "document/tables/TableSelection.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/docmap/DocMapCommands.h"
#include "sideboard/docmap/TDocMap.h"

namespace {

// IsFileCommandEnabled asks this before any document test, so the commands listed here stay
// enabled with nothing open. IdOneOf matches single ids, while IdIn takes pairs that are the first
// and last id of a range; an id added inside such a range becomes enabled here too.
bool AlwaysEnabledFileCommand(TCommandId id)
{
    return IdOneOf(id,
                   {kCmdCreateANewDocument, kCmdCreateNewDocumentFromTemplate, kCmdOpenDocument,
                    kCmdViewBackups, kCmdBackupOptions, kCmdDocumentTemplates, kCmdBatchConversion,
                    kCmdRemoveObsoleteRecentDocuments, kCmdRemoveAllRecentDocuments,
                    kCmdRemoveObsoleteInsertedFiles, kCmdRemoveAllInsertedFiles,
                    kCmdRemoveObsoleteRecentFolders, kCmdRemoveAllRecentFolders,
                    kCmdQuickPersonalization, kCmdInstallCopy, kCmdEnvelopes, kCmdUnnamed1245,
                    kCmdFavoritesListStart, kCmdOrganizeFavorites}) ||
           IdIn(id, {{kCmdChangeSettings, kCmdFactorySettings},
                     {kCmdFirstNewOfFormat, kCmdLastNewOfFormat},
                     {kCmdUnnamed1310, kCmdOpenDocumentProject}});
}

// The document test must come first, because the shape test needs a document to look at.
bool DocumentWithoutShapes(const EnabledRuleContext &c)
{
    return c.Document() && c.NoShapes();
}

// Every command sent here needs a document with no shapes selected; the switch adds further
// conditions for three of them, and the rest need nothing more.
bool SpellingCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    if (!DocumentWithoutShapes(c))
        return false;
    switch (id) {
    case kCmdAddToSpellcheckDictionary:
        return c.facts.MisspeltWordAtSelection(*c.doc) || c.Disable(drNotMisspelt);
    case kCmdShowNextMisspelling:
        return c.NoPreview();
    case kCmdAddToVovurAvuz:
        // The selection is tested before its language, so an empty selection is reported as such
        // and not as a mixed language.
        return c.Selection() &&
               (!c.facts.SelectionLanguageMixed(*c.doc) || c.Disable(drMixedLanguage));
    default:
        return true;
    }
}

// Cut, copy and their kin: a selection that is not only row ends, or selected shapes.
bool SelectionOrShapes(const EnabledRuleContext &c)
{
    // A text selection settles the answer by itself: if it covers only row ends the command is
    // refused, and selected shapes are not considered. Shapes count only when there is no text
    // selection.
    if (c.facts.HasSelection(*c.doc))
        return c.NoRowEnds();
    return c.facts.ShapesSelected(*c.doc) || c.Disable(drNoSelection);
}

bool PasteEnabled(const EnabledRuleContext &c)
{
    // Row ends are tested first, so with row ends selected and an unusable clipboard the reason
    // given is the one for row ends.
    return c.NoRowEnds() && (c.facts.ClipboardPasteable() || c.Disable(drNothingToPaste));
}

// The table pastes also need cells on the clipboard and the caret in a table; the shape
// seen is kept for the choice of the Paste item. These conditions give no reason.
bool TablePasteEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // The general paste conditions come first and give their own reasons; the clipboard shape is
    // read only after they pass.
    if (!PasteEnabled(c))
        return false;
    const uint8_t shape = c.facts.ClipboardTableShape();
    // This makes the enabled test change shared state: the shape is stored before the tests below,
    // so it is up to date even when they refuse the command.
    GetCommandManager().SetPasteShapeKind(shape);
    // A text selection rules the table pastes out even inside a table; they work from the caret
    // alone.
    if (shape == kNoClipboardTable || c.facts.HasSelection(*c.doc) || !c.facts.InTable(*c.doc))
        return false;
    // Only pasting as new columns depends on the widths of the caret row. With shape tseAllRows
    // and a relative width in that row, kCmdPasteAsNewColumns is refused while kCmdPasteAsNewRows
    // stays enabled.
    const bool columnsPasted = shape == tseColumns || shape == tseAllRows;
    return id != kCmdPasteAsNewColumns || !columnsPasted ||
           !c.facts.CaretRowHasRelativeWidth(*c.doc);
}

bool RevoveZeduCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // None of these commands may run from within the Revove Zedu document itself, so this comes
    // before the conditions of the single commands.
    if (c.facts.IsRevoveZedu(*c.doc))
        return c.Disable(drRevoveZedu);
    // Pasting needs text to paste and a place for it, while the other two commands take from the
    // selection and so share the rule of cut and copy.
    if (id == kCmdPasteFromRevoveZedu)
        return (c.facts.RevoveZeduHasText() || c.Disable(drRevoveZeduEmpty)) && c.NoRowEnds() &&
               c.NoShapes();
    return SelectionOrShapes(c);
}

// Serves the four commands that EditCommandWithDocument routes here; an id added to that list
// without a case of its own gets the sorting rule from the default branch.
bool SelectionCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    switch (id) {
    // Joining needs one range that reaches over more than one paragraph. Two ranges fail with
    // drSeveralRanges before the paragraph test is made.
    case kCmdJoinParagraphs:
        return c.Selection() &&
               (c.facts.SelectedRanges(*c.doc) <= 1 || c.Disable(drSeveralRanges)) &&
               (!c.facts.SelectionInOneParagraph(*c.doc) || c.Disable(drOneParagraph)) &&
               c.NoShapes();
    case kCmdSplitParagraphs:
        // No selection is required: a count of 0 passes the <= 1 test, so splitting also works
        // with just a caret.
        return (c.facts.SelectedRanges(*c.doc) <= 1 || c.Disable(drSeveralRanges)) && c.NoShapes();
    default: // kCmdSortInAscendingOrder, kCmdSortInDescendingOrder
        // Sorting has the conditions of joining and also refuses tables and notes.
        return c.Selection() &&
               (c.facts.SelectedRanges(*c.doc) <= 1 || c.Disable(drSeveralRanges)) &&
               (!c.facts.SelectionInOneParagraph(*c.doc) || c.Disable(drOneParagraph)) &&
               (!c.facts.SelectionHasTables(*c.doc) || c.Disable(drTables)) && c.NoNotes() &&
               c.NoShapes();
    }
}

bool CaseCommandEnabled(const EnabledRuleContext &c)
{
    if (!c.NoShapes())
        return false;
    // Without a selection the command can still act on the word at the caret, but only when
    // FormatWithoutSelection allows it. If that option is off, or the caret is not at a word, the
    // reason is drNoSelection.
    return c.facts.HasSelection(*c.doc) ||
           (c.facts.FormatWithoutSelection() && c.facts.WordAtCaret(*c.doc)) ||
           c.Disable(drNoSelection);
}

// Requires c.doc to be set, which IsEditCommandEnabled ensures. The specific groups come first,
// then the command modules are asked in turn whether they carry the id, and whatever is left needs
// only that no shapes are selected.
bool EditCommandWithDocument(TCommandId id, const EnabledRuleContext &c)
{
    const TCommandFacts &f = c.facts;
    // Breaks and the page and section selections belong to the main text, so headers, footers and
    // notes are refused. Selecting the current page also needs the print layout.
    if (IdOneOf(id,
                {kCmdInsertPageBreak, kCmdInsertColumnBreak, kCmdInsertSectionBreakContinuous,
                 kCmdInsertSectionBreakNextPage, kCmdInsertSectionBreakEvenPage,
                 kCmdInsertSectionBreakOddPage, kCmdSelectCurrentPage, kCmdSelectCurrentSection}))
        return c.NoHeaderFooter() && c.NoNotes() && c.NoShapes() &&
               (id != kCmdSelectCurrentPage || c.PrintLayout());
    // Answered early so that the shape test at the end does not apply: these four stay enabled
    // while shapes are selected.
    if (IdOneOf(id, {kCmdDelete, kCmdFind3640, kCmdReplace, kCmdSelectAll}))
        return true;
    if (id == kCmdInsertClip)
        return (ClipChosen() || c.Disable(drNoClip)) && c.NoShapes();
    if (IdOneOf(id,
                {kCmdCopy, kCmdCut, kCmdSaveSelectionAs, kCmdAddDocumentSelectionToClipLibrary}))
        return SelectionOrShapes(c);
    if (IdIn(id, {{kCmdPasteAsNewRows, kCmdPasteAsCellContents}}))
        return TablePasteEnabled(id, c);
    if (IdOneOf(id, {kCmdPaste, kCmdPasteSpecial, kCmdPasteAsEnvironment}))
        return PasteEnabled(c);
    if (IdOneOf(id, {kCmdAppendToRevoveZedu, kCmdCutToRevoveZedu, kCmdPasteFromRevoveZedu}))
        return RevoveZeduCommandEnabled(id, c);
    // Unlike copy, duplicating does not accept selected shapes in place of a text selection.
    if (id == kCmdDuplicateSelection)
        return c.NoShapes() && c.Selection() && c.NoRowEnds();
    if (id == kCmdCopyAllFormatting)
        return c.NoBrush() && c.NoShapes();
    // One copied format is enough, of either the paragraph or the font; drNoFormatCopied is given
    // only when both are missing.
    if (id == kCmdPasteAllFormatting)
        return c.NoBrush() &&
               (f.ParagraphFormatCopied() || f.FontFormatCopied() || c.Disable(drNoFormatCopied)) &&
               c.NoShapes();
    // A count of 0 refuses the command without recording a reason.
    if (id == kCmdSavePictureAs)
        return f.PicturesSelected(*c.doc) > 0;
    if (id == kCmdUndo || id == kCmdUndoAll)
        return f.CanUndo(*c.doc) || c.Disable(drNothingToUndo);
    if (id == kCmdRedo || id == kCmdRedoAll)
        return f.CanRedo(*c.doc) || c.Disable(drNothingToRedo);
    if (IdOneOf(id, {kCmdJoinParagraphs, kCmdSplitParagraphs, kCmdSortInAscendingOrder,
                     kCmdSortInDescendingOrder}))
        return SelectionCommandEnabled(id, c);
    if (IdOneOf(id, {kCmdUppercase, kCmdLowercase, kCmdInvertCapitals, kCmdChangeCaseSentences,
                     kCmdChangeCaseHeadings, kCmdCycleThroughCase, kCmdChangeCase}))
        return CaseCommandEnabled(c);
    if (id == kCmdPreviousBookmark || id == kCmdNextBookmark)
        return c.NoHeaderFooter() && c.NoShapes() &&
               (f.HasBookmarks(*c.doc) || c.Disable(drNoBookmarks));
    if (id == kCmdShowBookmarks)
        return f.HasBookmarks(*c.doc) || c.Disable(drNoBookmarks);
    // From here each module answers for the ids it carries, with its own conditions. The first
    // module that claims an id decides, so the shape test at the end of this function does not
    // apply to it.
    if (ReferenceCommandCarried(id))
        return IsReferenceCommandEnabled(id, c);
    if (LockCommandCarried(id))
        return IsLockCommandEnabled(id, c);
    if (HeadingCommandCarried(id))
        return IsHeadingCommandEnabled(id, c);
    if (FindCommandCarried(id))
        return IsFindCommandEnabled(id, c);
    if (BrowseCommandCarried(id))
        return IsBrowseCommandEnabled(id, c);
    if (NoteCommandCarried(id))
        return IsNoteCommandEnabled(id, c);
    if (FieldListCommandCarried(id))
        return IsFieldListCommandEnabled(id, c);
    if (IndexCommandCarried(id))
        return IsIndexCommandEnabled(id, c);
    if (IndexPageCommandCarried(id))
        return IsIndexPageCommandEnabled(id, c);
    if (id == kCmdFootnoteEndnote || id == kCmdNoteOptions)
        return c.NoHeaderFooter() && c.NoShapes();
    return c.NoShapes();
}

bool ControlBoardSwitchEnabled(const EnabledRuleContext &c)
{
    // Outside full screen the switch depends on the preview alone. In full screen the FS_GUI
    // option bits must also keep the board, or drFullScreenWithoutBoard is given.
    return c.NoPreview() &&
           (!c.facts.FullScreen() ||
            FullScreenKeepsControlBoard(uint32_t(GetOptionsHolder().View.FS_GUI)) ||
            c.Disable(drFullScreenWithoutBoard));
}

// The map's reasons come from the list the Headings page shows.
bool DocMapCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // There may be no Headings page; the reason function then gets a null list and decides for
    // that case as well.
    TDocMap *map = HeadingsPage();
    const uint8_t reason =
        DocMapCommandDisabledReason(map != nullptr ? map->Model().Items : nullptr, id);
    // A reason of 0 means enabled; any other value is recorded and refuses the command.
    return reason == 0 || c.Disable(reason);
}

// Requires c.doc to be set, which IsViewCommandEnabled ensures. The switch handles single ids, and
// its default branch tests the ranges that a case label cannot express.
bool ViewCommandWithDocument(TCommandId id, const EnabledRuleContext &c)
{
    const TCommandFacts &f = c.facts;
    switch (id) {
    case kCmdControlBoard:
        return ControlBoardSwitchEnabled(c);
    case kCmdSpecialSymbols:
    case kCmdDraftView:
    case kCmdPrintLayoutView:
    case kCmdDraftViewWrapToWindow:
    case kCmdSpotlight:
        return c.NoPreview();
    case kCmdPageMarginBorders:
    case kCmdHideShowWhiteSpace:
        return c.NoPreview() && c.PrintLayout();
    case kCmdHorizontalRuler:
    case kCmdVerticalRuler:
        // View mode 2 refuses both rulers with drDraftWrap. In other modes the horizontal ruler is
        // enabled, and the vertical one also needs the print layout.
        return (f.ViewMode(*c.doc) != 2 || c.Disable(drDraftWrap)) &&
               (id != kCmdVerticalRuler || c.PrintLayout());
    case kCmdZoomPageWidth:
    case kCmdZoomWholePage:
    case kCmdZoomTwoPages:
        return c.PrintLayout();
    case kCmdZoomTextWidth:
    case kCmdHorizontalScrollbar:
        return f.ViewMode(*c.doc) != 2 || c.Disable(drDraftWrap);
    case kCmdCloseSpotlight:
        return f.SpotlightOn(*c.doc) || c.Disable(drNoSpotlight);
    case kCmdShowMoreSelections:
        return f.HasSelection(*c.doc) || f.ShapesSelected(*c.doc) || c.Disable(drNoSelection);
    default:
        // The side commands need a board that is shown; a hidden board refuses them with no
        // reason, before the preview and full screen tests.
        if (IdIn(id, {{kCmdFirstControlBoardSide, kCmdLastControlBoardSide}}))
            return GetOptionsHolder().View.Board.shown && ControlBoardSwitchEnabled(c);
        if (IsDocMapCommand(id))
            return DocMapCommandEnabled(id, c);
        if (IdIn(id, {{kCmdSwapPanes, kCmdSwitchToInactivePane}}))
            return f.SplitView(*c.doc) || c.Disable(drNoSplit);
        // The whole range needs a header or footer being edited. kCmdSameAsPrevious must also be
        // past the first section, since that one has no previous section to follow.
        if (IdIn(id, {{kCmdShowHideDocumentText, kCmdLastHeaderFooterCommand}}))
            return (f.EditingHeaderFooter(*c.doc) || c.Disable(drNoHeaderFooter)) &&
                   (id != kCmdSameAsPrevious || f.EditedPageAfterFirstSection(*c.doc) ||
                    c.Disable(drFirstSection));
        return true;
    }
}

} // namespace

// Runs in two parts around the c.Document() test: the facts asked above it take no document, and
// those below it dereference c.doc. A rule that needs the document must therefore go below that
// test.
bool IsFileCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    const TCommandFacts &f = c.facts;
    if (AlwaysEnabledFileCommand(id))
        return true;
    // The toolbar options edit the toolbar configuration, which the program always has.
    if (IdIn(id, {{kCmdFirstToolbarOption, kCmdLastToolbarOption}}))
        return ToolbarManagerExists();
    if (TransferCommandCarried(id))
        return IsTransferCommandEnabled(id);
    // These ids are not commands to run, so they are refused with no reason.
    if (id == kCmdNoSpellingSuggestions || id == kCmdMenuHeading)
        return false;
    // Where the spelling menu's run-time items go.
    if (IdOneOf(id, {kCmdSpellingSuggestionsEnd, kCmdAutoCorrectSuggestionsEnd,
                     kCmdSpellingLanguagesEnd}))
        return false;
    // The selected documents alone count for closing and deleting them.
    if (id == kCmdCloseAndDeleteSelected && f.DocumentsSelectedInDocBar() < 2)
        return c.Disable(drNoCloseAndDelete);
    // The selected variant arrives here only with two or more documents selected; with one it was
    // refused just above. Both variants then need a candidate for deletion.
    if (id == kCmdCloseAndDeleteActiveDocument || id == kCmdCloseAndDeleteSelected)
        return f.CloseAndDeleteCandidates() || c.Disable(drNoCloseAndDelete);
    if (id == kCmdSaveAllDocuments)
        return f.AnyDocumentNeedsSaving() || c.Disable(drNoDocumentToSave);
    if (id == kCmdExit)
        return f.MainWindowEnabled();
    if (id == kCmdPickNewFormatFromDocument)
        return c.NoBrush();
    if (id == kCmdDownloadSpellchecker)
        return f.DictionaryPackageKnown();
    if (id == kCmdUnderlineMisspellings)
        return f.SpellCheckAsYouType();
    // The project commands depend on an open project and not on an open document, so they are
    // answered before the document test.
    if (IdIn(id, {{kCmdSaveDocumentProject, kCmdCloseDocumentProjectButLeaveDocumentsOpen}}))
        return f.ProjectOpen();
    if (id == kCmdResetAllWritingTimes)
        return f.WritingStatisticsAvailable();
    // Needs at least two open documents: a count of 2 enables it, a count of 1 does not.
    if (id == kCmdSelectAllDocuments)
        return f.OpenDocumentCount() > 1;
    if (IdIn(id, {{kCmdDeselectAllDocuments, kCmdSaveSelectedAsProject}}) ||
        id == kCmdReadOnlySelected)
        return f.DocumentsSelectedInDocBar() > 1;
    // From here on c.doc may be dereferenced.
    if (!c.Document())
        return false;
    // The document is known to exist by now, so for this group the shared first test can fail only
    // because of selected shapes.
    if (IdOneOf(id, {kCmdFormatBrush, kCmdHighlight, kCmdFontColor, kCmdSpellcheck,
                     kCmdAddToSpellcheckDictionary, kCmdShowNextMisspelling, kCmdAutoCorrect,
                     kCmdAutoCorrectOptions, kCmdVovurAvuz, kCmdAddToVovurAvuz, kCmdHyphenation,
                     kCmdThesaurus, kCmdOverusedWords}))
        return SpellingCommandEnabled(id, c);
    switch (id) {
    case kCmdReadOnlyDocument:
        return !f.IsRevoveZedu(*c.doc) || c.Disable(drRevoveZedu);
    case kCmdSaveDocument:
        return f.ModifiedOrNeverSaved(*c.doc) || c.Disable(drNothingToSave);
    // With a project open, the state of the document does not matter. Otherwise a Revove Zedu
    // document is refused first, then a newly created one, each with its own reason.
    case kCmdAddToFavorites:
        return f.ProjectOpen() || ((!f.IsRevoveZedu(*c.doc) || c.Disable(drRevoveZedu)) &&
                                   (!f.NewlyCreated(*c.doc) || c.Disable(drNewDocument)));
    // A document with a writing time of zero has nothing to reset.
    case kCmdResetWritingTime:
        return f.WritingTime(*c.doc) != 0;
    default:
        return true;
    }
}

// The option, clipboard and clip library commands are answered before the document test, so they
// work with no document open.
bool IsEditCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    if (IdOneOf(id,
                {kCmdPasteOptions, kCmdRevoveZeduCollectsClipboardData,
                 kCmdRevoveZeduCollectsPlainText, kCmdEditBatchFindReplace, kCmdSelectBrowseObject,
                 kCmdCloseHyperlinkHistory, kCmdAddressBooks, kCmdClipLibraryOptions}) ||
        IdIn(id, {{kCmdFind4230, kCmdTable}}))
        return true;
    if (id == kCmdEmptyRevoveZedu)
        return c.facts.RevoveZeduHasText() || c.Disable(drRevoveZeduEmpty);
    if (IdOneOf(id, {kCmdDeleteClip, kCmdEditClip, kCmdRenameClip, kCmdCopyToClipboard}))
        return ClipHighlightedOnBoard() || c.Disable(drNoClip);
    // The && keeps EditCommandWithDocument from running, and from dereferencing c.doc, when there
    // is no document.
    return c.Document() && EditCommandWithDocument(id, c);
}

bool IsViewCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    if (IdOneOf(id, {kCmdRevoveZedu, kCmdCloseFirstControlBoard, kCmdCloseSecondControlBoard,
                     kCmdFullScreen, kCmdSpotlightSettings}) ||
        IdIn(id, {{kCmdFirstControlBoardPage, kCmdLastControlBoardPage},
                  {kCmdLightColorMode, kCmdLastColorModeCommand}}))
        return true;
    // Toolbars, the document bar and the status bar belong to the program window, so they are
    // decided before the document test. The toolbar rule is given only the full screen state.
    if (ToolbarViewCommandCarried(id))
        return IsToolbarViewCommandEnabled(id, c.facts.FullScreen());
    if (DocBarViewCommandCarried(id))
        return IsDocBarViewCommandEnabled(id, c);
    if (id == kCmdStatusBar)
        return !c.facts.FullScreen();
    return c.Document() && ViewCommandWithDocument(id, c);
}
