// The enabled-state functions of the paragraph, font, object, window and help bands.
#include "app/commands/format/ListCommands.h"
#include "app/commands/format/ParagraphAttributeCommands.h"
#include "app/commands/format/SectionPanelCommands.h"
#include "app/commands/format/StylePanelCommands.h"
#include "app/commands/insert/PictureLayoutCommands.h"
#include "app/commands/rules/EnabledStateRules.h"
#include "app/commands/tools/HelpCommands.h"
#include "app/commands/view/WindowCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "dialogs/board/FormatPaletteActions.h"
#include "document/tables/TableSelection.h"
#include "foundation/MenuDescription.h"

namespace {

// Lists the paragraph commands that IsParagraphCommandEnabled refuses while the format brush is
// on. Pasting a paragraph format is not listed because it has a further condition and is tested
// there by itself.
bool ParagraphBrushCommand(TCommandId id)
{
    return IdOneOf(id, {kCmdCopyParagraphFormat,
                        kCmdIncreaseLeftIndent,
                        kCmdDecreaseLeftIndent,
                        kCmdIncreaseFirstLineOutdent,
                        kCmdDecreaseFirstLineOutdent,
                        kCmdAddRemoveFirstLineIndent,
                        kCmdSpacingBeforeAfter,
                        kCmdAddRemoveSpacingBeforeParagraph,
                        kCmdAddRemoveSpacingAfterParagraph,
                        kCmdAddRemoveSpacingBeforeAfterParagraph,
                        kCmdDecreaseSpacingBeforeParagraph,
                        kCmdIncreaseSpacingBeforeParagraph,
                        kCmdDecreaseSpacingAfterParagraph,
                        kCmdIncreaseSpacingAfterParagraph,
                        kCmdResetParagraphFormat,
                        kCmdTabs,
                        kCmdStyle9300,
                        kCmdUpdateStyle,
                        kCmdList,
                        kCmdBullets,
                        kCmdNumbering,
                        kCmdOutlineList});
}

// The font counterpart of the list above, used by IsFontCommandEnabled. Pasting a font format is
// again left out, since it also needs a copied format.
bool FontBrushCommand(TCommandId id)
{
    return IdOneOf(id, {kCmdCopyFontFormat, kCmdShrinkFontSize, kCmdGrowFontSize,
                        kCmdShrinkFontSizeToTheNearestPredefined,
                        kCmdGrowFontSizeToTheNearestPredefined, kCmdProportionalFontScaling,
                        kCmdResetFontFormat, kCmdCompressText, kCmdExpandText, kCmdOffsetUp,
                        kCmdOffsetDown});
}

// Combines single ids with ranges of neighbouring ids, so a command inserted between two range
// ends is treated as a picture command too. ObjectCommandWithDocument then requires a selected
// picture for it.
bool PictureCommand(TCommandId id)
{
    return id == kCmdPictureFormat ||
           IdIn(id, {{kCmdSelectPicture, kCmdDeletePicture},
                     {kCmdWrapInLineWithText, kCmdSendToBack},
                     {kCmdMoveWithText, kCmdLastPositionPreset}}) ||
           id == kCmdReducePictureQuality;
}

// Commands that need the selection or the caret in a table. The finer tests of merging,
// distributing and header rows belong to the table model and are not made here.
bool TableCommand(TCommandId id)
{
    // ObjectCommandWithDocument uses this list twice: first to refuse its commands outside a
    // table, and later to enable those that have no finer test.
    return IdOneOf(id,
                   {kCmdInsertRowsAbove, kCmdInsertRowsBelow, kCmdInsertColumnsToTheLeft,
                    kCmdInsertColumnsToTheRight, kCmdInsertCells, kCmdInsertItem,
                    kCmdTableProperties, kCmdConvertTableToText, kCmdCellAlignment, kCmdMergeCells,
                    kCmdSplitCells, kCmdSplitTable, kCmdDeleteCells, kCmdDistributeRowsEvenly,
                    kCmdDistributeColumnsEvenly, kCmdCellShading, kCmdRepeatAsHeaderRow}) ||
           IdIn(id, {{kCmdSelectItem, kCmdSelectTable},
                     {kCmdFirstCellAlignment, kCmdLastCellAlignment}});
}

// Requires c.doc to be set. The branches run from picture and section commands to table commands,
// and an id that matches no branch is enabled.
bool ObjectCommandWithDocument(TCommandId id, const EnabledRuleContext &c)
{
    const TCommandFacts &f = c.facts;
    // The picture count is tested first, so PictureCommandDisabledReason is asked only when at
    // least one picture is selected. It returns 0 for an enabled command or the reason to record.
    if (PictureCommand(id) || IdIn(id, {{kCmdFirstColorReduction, kCmdLastColorReduction}})) {
        if (f.PicturesSelected(*c.doc) == 0)
            return c.Disable(drNoPictures);
        const uint8_t reason = PictureCommandDisabledReason(*c.doc, id);
        return reason == 0 || c.Disable(reason);
    }
    if (id == kCmdApplyDocumentTemplate)
        return c.NoHeaderFooter();
    if (id == kCmdColumns || id == kCmdInsertSectionBreak)
        return c.NoHeaderFooter() && c.NoShapes();
    // Shapes are refused first, and then the caret must be at a section break, because these
    // commands act on that break.
    if (IdIn(id, {{kCmdChangeSectionBreakType, kCmdSectionProperties},
                  {kCmdFirstSectionBreakKind, kCmdLastSectionBreakKind}}))
        return c.NoShapes() && (f.SectionBreakAtCaret(*c.doc) || c.Disable(drNoSectionBreak));
    if (IdIn(id, {{kCmdSelectSectionInTheDocumentWindow, kCmdDeleteSection}}))
        return SectionPanelCommandEnabled(id, c);
    // A table may not be inserted into another. With a selection the question is whether it
    // contains tables, and without one whether the caret is in a table; both cases give drTables.
    if (id == kCmdInsertTable)
        return c.NoShapes() &&
               ((f.HasSelection(*c.doc) ? !f.SelectionHasTables(*c.doc) : !f.InTable(*c.doc)) ||
                c.Disable(drTables));
    // This only refuses. A table command that passes goes on to the finer tests below, which can
    // therefore rely on being in a table with no shapes selected.
    if (TableCommand(id) && !(c.NoShapes() && (f.InTable(*c.doc) || c.Disable(drNotInTable))))
        return false;
    if (IdIn(id, {{kCmdFirstCellAlignment, kCmdLastCellAlignment}}))
        return c.NoRowEnds();
    if (IdIn(id, {{kCmdFindSimilarFontFormatting, kCmdFindSimilarFontAndParagraphFormatting}}))
        return c.NoShapes() && c.NoRowEnds();
    if (id == kCmdRepeatAsHeaderRow)
        return f.HeaderRowsCanRepeat(*c.doc) || c.Disable(drNoHeaderRowStart);
    // Turns a reason code from the facts into the answer: 0 enables the command, any other value
    // is recorded and disables it.
    const auto reasonOrEnabled = [&c](uint8_t reason) { return reason == 0 || c.Disable(reason); };
    if (id == kCmdMergeCells)
        return reasonOrEnabled(f.MergeCellsReason(*c.doc));
    if (id == kCmdDistributeRowsEvenly)
        return reasonOrEnabled(f.DistributeRowsReason(*c.doc));
    if (id == kCmdDistributeColumnsEvenly)
        return reasonOrEnabled(f.DistributeColumnsReason(*c.doc));
    if (id == kCmdSplitCells)
        return c.NoRowEnds();
    // Whole rows or the whole table may be deleted however they were selected.
    if (id == kCmdDeleteCells)
        return f.TableSelectionExtent(*c.doc) >= tseSomeRows || c.NoRowEnds();
    // Table commands without a finer test end here, as the general table conditions were already
    // met above.
    if (TableCommand(id))
        return true;
    if (id == kCmdGridlines)
        return c.NoPreview();
    if (IdIn(id, {{kCmdFindSimilarFontFormatting, kCmdFindSimilarFontAndParagraphFormatting}}))
        return c.NoShapes() && c.NoRowEnds();
    return true;
}

} // namespace

// General conditions come first: a document, then no shapes, then no row ends, with exceptions for
// some commands. Only then do the brush, style and list rules decide, so their commands are
// refused early in those states.
bool IsParagraphCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    if (!c.Document())
        return false;
    // These commands work on a list or style picked in a panel, so selected shapes do not rule
    // them out.
    const bool shapesAllowed =
        IdOneOf(id, {kCmdSelectListInDocument, kCmdEditHighlightedListFormat9334,
                     kCmdRemoveHighlightedListFormat, kCmdModifyStyle, kCmdDeleteStyle,
                     kCmdSelectParagraphsAssociatedWithHighlightedStyle, kCmdImportStyles});
    // A separate exception from the one above: kCmdImportStyles is in both, while kCmdNewStyle
    // accepts row ends but not shapes.
    const bool rowEndsAllowed = id == kCmdNewStyle || id == kCmdImportStyles;
    // The exception is tested before NoShapes or NoRowEnds is called, so an allowed command does
    // not pick up a reason from a test that does not apply to it.
    if ((!shapesAllowed && !c.NoShapes()) || (!rowEndsAllowed && !c.NoRowEnds()))
        return false;
    // Must stay ahead of the ParagraphBrushCommand test: that list holds this id too and would
    // answer without the attribute test.
    if (id == kCmdUpdateStyle)
        return c.NoBrush() && IsParagraphAttributeCommandEnabled(id, c);
    if (ParagraphBrushCommand(id))
        return c.NoBrush();
    if (StylePanelCommandCarried(id))
        return StylePanelCommandEnabled(id);
    if (ListCommandCarried(id))
        return IsListCommandEnabled(id, c);
    // The brush is tested before the copied format, so drNoParagraphFormat is given only while the
    // brush is off.
    if (id == kCmdPasteParagraphFormat)
        return c.NoBrush() && (c.facts.ParagraphFormatCopied() || c.Disable(drNoParagraphFormat));
    return true;
}

bool IsFontCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    // Answered before the document test, so it is enabled with no document open.
    if (id == kCmdFirstRecentLanguage)
        return true;
    // The remaining font commands share these conditions, and the first to fail supplies the
    // reason.
    if (!c.Document() || !c.NoShapes() || !c.NoRowEnds())
        return false;
    if (FontBrushCommand(id))
        return c.NoBrush();
    if (id == kCmdPasteFontFormat)
        return c.NoBrush() && (c.facts.FontFormatCopied() || c.Disable(drNoFontFormat));
    if (id == kCmdShrinkPageCount)
        return c.PrintLayout();
    return true;
}

// The format palette exists apart from the documents, so its commands are decided in the switch
// without a document. Other ids go to the default branch, which requires one.
bool IsObjectCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    const bool emptyPalette = c.facts.FormatPaletteEmpty();
    switch (id) {
    case kCmdAddNewFormat:
        return c.NoBrush();
    case kCmdEditPropertiesOfHighlightedFormat:
    case kCmdEditFormatPaletteFont:
    case kCmdEditFormatPaletteParagraph:
    case kCmdEditFormatPaletteName:
    case kCmdEditFormatPaletteHotKey:
    case kCmdDeleteFormatHighlightedAbove:
        return c.NoBrush() && (!emptyPalette || c.Disable(drFormatPaletteEmpty));
    // Adds the document's state to the palette conditions. A missing document does not refuse the
    // command here; the null test just keeps NoShapes from being asked without one.
    case kCmdApplyHighlightedFormatToDocumentSelection:
        return c.NoBrush() && (!emptyPalette || c.Disable(drFormatPaletteEmpty)) &&
               (!c.doc || c.NoShapes());
    // This command turns the brush on, so unlike its neighbours it is not refused when the brush
    // is already on.
    case kCmdSwitchOnFormatBrushAndLoadHighlightedFormat:
        return !emptyPalette || c.Disable(drFormatPaletteEmpty);
    case kCmdRestoreDefaultFormatPalette:
        return c.NoBrush() &&
               (c.facts.FormatPaletteModified() || c.Disable(drDefaultFormatPalette));
    case kCmdCellAlignmentMenu:
        return true;
    default:
        return c.Document() && ObjectCommandWithDocument(id, c);
    }
}

bool IsWindowCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    const TCommandFacts &f = c.facts;
    if (id == kCmdMinimizeAll)
        return f.SomeWindowNotMinimized() || c.Disable(drNoWindowToMinimize);
    if (id == kCmdUndoMinimizeAll)
        return f.WindowsMinimizedByCommand() || c.Disable(drNoMinimizedWindows);
    // The offset from the first id is the window's zero-based index. With 3 windows, the third
    // command gives 2 < 3 and is enabled, while the fourth gives 3 < 3 and is refused with
    // drNoSuchWindow.
    if (IdIn(id, {{kCmdActivateDocument1, kCmdActivateDocument9}}))
        return id - kCmdActivateDocument1 < f.WindowCount() || c.Disable(drNoSuchWindow);
    // The offset from kCmdNormalWindow is compared with the current state, so the command for the
    // state already in force is disabled. State 0, for example, disables kCmdNormalWindow. A
    // negative state disables the whole range.
    if (IdIn(id, {{kCmdNormalWindow, kCmdMaximizeWindow}}))
        return f.TargetWindowState() >= 0 && f.TargetWindowState() != id - kCmdNormalWindow;
    // While the side-by-side view is on, the command stays enabled whatever the document count, so
    // that the view can be switched off again.
    if (id == kCmdViewSideBySide)
        return SideBySideOn() || f.OpenDocumentCount() > 1 || c.Disable(drMoreDocuments);
    return c.Document();
}

bool IsHelpCommandEnabled(TCommandId id)
{
    // Without the product web server's address there is no online help to open.
    if (!HelpCommandNeedsServer(id))
        return true;
    // The update check needs the product web server's address too.
    const bool available = id == kCmdCheckForUpdates ? UpdateCheckAvailable() : IsHelpAvailable();
    // No context is needed for the decision itself; a temporary one is built only to record the
    // reason when the service is unavailable.
    return available || EnabledRuleContext(GetCommandFacts()).Disable(drNotCarried);
}

void InstallEnabledStateRules(TCommandManager &manager)
{
    // A command that no executor runs is disabled whatever its band's rule says, so that
    // nothing looks enabled and does nothing; an item that only opens its submenu has no
    // executor by nature.
    const auto install = [&manager](TCommandBand band, bool (*rule)(TCommandId)) {
        // The manager keeps this test after install has returned, so the rule pointer is captured
        // by value. The facts are fetched at each call, so the test follows whichever facts are
        // installed at that time.
        manager.SetBandEnabledTest(band, [rule](TCommandId id) {
            if (!OpensFixedSubmenu(id) && !GetCommandFacts().CommandCarried(id)) {
                // The reason is set here directly because the band's rule, which would otherwise
                // record one, is not run for such a command.
                GetCommandManager().SetDisabledReason(drNotCarried);
                return false;
            }
            return rule(id);
        });
    };
    // Each band must be paired with the rule written for its id range, since a rule does not check
    // that an id belongs to it. An id from another band could reach a final return that enables
    // it.
    install(cbFile, IsFileCommandEnabled);
    install(cbEdit, IsEditCommandEnabled);
    install(cbView, IsViewCommandEnabled);
    install(cbParagraph, IsParagraphCommandEnabled);
    install(cbFont, IsFontCommandEnabled);
    install(cbObject, IsObjectCommandEnabled);
    install(cbWindow, IsWindowCommandEnabled);
    install(cbHelp, IsHelpCommandEnabled);
}
