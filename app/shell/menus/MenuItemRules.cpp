/*
 * Decides how a menu item looks from its command id. ApplyMenuItemRule tries the caption rules,
 * then the spacing toggles, then a chain of tests on the id, and the first that matches ends the
 * search. The rules only change the TMenuItemState they are given and read its enabled flag, so
 * the caller must fill that in first. Facts about the program come from the MenuItemRuleSource,
 * command states from the command manager.
 */
#include "app/shell/menus/MenuItemRules.h"

#include "app/core/TCommandManager.h"
#include "app/shell/menus/DynamicMenus.h"
#include "app/shell/menus/SpacingToggleCaptions.h"
#include "dialogs/insert/FieldsToModify.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using TIdRange = std::pair<TCommandId, TCommandId>;

// Items that show the command's state as a check mark.
constexpr std::array<TIdRange, 50> kCheckedByState = {{
    {kCmdReadOnlyDocument, kCmdReadOnlyDocument},
    {kCmdPrintPreview, kCmdClosePrintPreview},
    {kCmdNormalMouseMode, kCmdPickNewFormatFromDocument},
    {kCmdSpellcheckAsYouType, kCmdSpellcheckAsYouType},
    {kCmdUnderlineMisspellings, kCmdUnderlineMisspellings},
    {kCmdUnnamedAutoCorrectOption861, kCmdShowUserAddedItemsInBold},
    {kCmdChangeAllAddsAutoCorrectItems, kCmdChangeAllAddsAutoCorrectItems},
    {kCmdToggleAutomaticHyphenation, kCmdToggleAutomaticHyphenation},
    {kCmdReadOnlySelected, kCmdReadOnlySelected},
    {kCmdFirstToolbarOption, kCmdLastToolbarOption},
    {kCmdFirstAutoCorrectBulletTrigger, kCmdLastAutoCorrectBulletTrigger},
    {kCmdRevoveZeduCollectsClipboardData, kCmdRevoveZeduCollectsPlainText},
    {kCmdFindWholeWords, kCmdFindWithWildcards},
    {kCmdSwitchFindPanelAndDialog, kCmdSwitchFindPanelAndDialog},
    {kCmdSortBookmarksByName, kCmdSortBookmarksByLocation},
    {kCmdSortIndexEntriesAlphabetically, kCmdSortIndexEntriesByLocation},
    {kCmdExactSelectionInstances, kCmdSelectionInstancePreviews},
    {kCmdSpecialSymbols, kCmdSpecialSymbols},
    {kCmdPageMarginBorders, kCmdPageMarginBorders},
    {kCmdHideToolbars, kCmdAutohideToolbars},
    {kCmdFirstToolbarPlace, kCmdLastToolbarStyle},
    {kCmdFirstDocumentBarPlace, kCmdLastDocumentBarPlace},
    {kCmdDocumentBarFileExtensions, kCmdDocumentBarSortButtons},
    {kCmdStatusBarMaximumWidth, kCmdStatusBarMaximumWidth},
    {kCmdZoomPageWidth, kCmdLastZoomChoice},
    {kCmdFirstControlBoardPage, kCmdLastControlBoardPage},
    {kCmdControlBoard, kCmdControlBoard},
    {kCmdFirstControlBoardSide, kCmdLastControlBoardSide},
    {kCmdMouseHoverPreviews, kCmdMouseHoverPreviews},
    {kCmdFirstDocumentMapLevels, kCmdLastDocumentMapLevels},
    {kCmdFullScreen, kCmdFullScreen},
    {kCmdHeaderFooter, kCmdHeaderFooter},
    {kCmdShowHideDocumentText, kCmdShowHideDocumentText},
    {kCmdSameAsPrevious, kCmdSameAsPrevious},
    {kCmdDraftView, kCmdDraftViewWrapToWindow},
    {kCmdHideShowWhiteSpace, kCmdHideShowWhiteSpace},
    {kCmdSpotlight, kCmdSpotlight},
    {kCmdSplit, kCmdSplit},
    {kCmdSplitHorizontally, kCmdFollowHyperlinksIntoNextPane},
    {kCmdLightColorMode, kCmdCustomColorMode},
    {kCmdBullets, kCmdOutlineList},
    {kCmdEditWrapPoints, kCmdEditWrapPoints},
    {kCmdMoveWithText, kCmdFixPositionOnPage},
    {kCmdWrapInLineWithText, kCmdWrapThrough},
    {kCmdFirstPositionPreset, kCmdLastPositionPreset},
    {kCmdGridlines, kCmdGridlines},
    {kCmdHighlightSelectionInstances, kCmdHighlightSelectionInstances},
    {kCmdDocumentBarVerticalButtons, kCmdDocumentBarMaximumWidth},
    {kCmdAutoColorMode, kCmdAutoColorMode},
    {kCmdSynchronizedScrolling, kCmdTileVertically},
}};

// Checked by state only in the main menu: their pop-up menus word them as hide commands.
constexpr std::array<TCommandId, 6> kCheckedInMainMenuOnly = {
    kCmdHorizontalRuler,   kCmdVerticalRuler, kCmdHorizontalScrollbar,
    kCmdVerticalScrollbar, kCmdDocumentBar,   kCmdStatusBar};

// Both ends of a range belong to it, so a single command is written as a range with equal ends.
bool InRanges(TCommandId id)
{
    return std::any_of(kCheckedByState.begin(), kCheckedByState.end(),
                       [id](const TIdRange &r) { return id >= r.first && id <= r.second; });
}

template <size_t N> bool OneOf(TCommandId id, const std::array<TCommandId, N> &ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Between(TCommandId id, TCommandId first, TCommandId last)
{
    return id >= first && id <= last;
}

// An undo step named "Cut & Paste" gives "&Undo Cut && Paste": the base keeps its access key,
// while the name's own ampersand shows as a character. A disabled command or an empty name leaves
// the bare word.
QString UndoRedoCaption(const QString &base, const QString &name, bool enabled)
{
    if (!enabled || name.isEmpty())
        return base;
    return base + u' ' + EscapeAmpersands(name);
}

// While two documents are side by side the item offers to end that. Otherwise it names the other
// document, which is possible only when exactly two are open; with one, three or more it ends in
// dots instead.
QString SideBySideCaption(MenuItemRuleSource &rules)
{
    if (rules.SideBySide())
        return QStringLiteral("Close Side by Side");
    std::vector<QString> names = rules.OpenDocumentNames();
    if (names.size() != 2)
        return QStringLiteral("View Side by Side With ...");
    const int active = rules.ActiveDocumentIndex();
    // With the first document active (0) the other is names[1]; any other index, -1 for none
    // included, gives names[0].
    const QString &other = names[active == 0 ? 1 : 0];
    return QStringLiteral("View Side by Side With \"%1\"").arg(EscapeAmpersands(other));
}

// Rules that set a caption; false when the id has none.
bool ApplyCaptionRule(TCommandId id, TMenuItemState &state, MenuItemRuleSource &rules)
{
    // An id handled here gets no further rule, so its check mark, visibility and default mark stay
    // as they came in.
    switch (id) {
    case kCmdInstallCopy:
        state.caption = rules.PortableInstallation() ? QStringLiteral("Install as Non-Portable...")
                                                     : QStringLiteral("Install as Portable...");
        return true;
    case kCmdPaste:
        // An empty answer keeps the item's own caption, yet still counts as handled.
        if (QString caption = rules.PasteCaption(); !caption.isEmpty())
            state.caption = std::move(caption);
        return true;
    case kCmdUndo:
        // Depends on state.enabled, so the enabled state has to be known before the captions are
        // made.
        state.caption = UndoRedoCaption(QStringLiteral("&Undo"), rules.UndoName(), state.enabled);
        return true;
    case kCmdRedo:
        state.caption = UndoRedoCaption(QStringLiteral("&Redo"), rules.RedoName(), state.enabled);
        return true;
    case kCmdRevoveZedu:
        // The caption tells what a click will do, not the present state.
        state.caption = rules.RevoveZeduShown() ? QStringLiteral("&Hide") : QStringLiteral("&Show");
        return true;
    case kCmdViewSideBySide:
        state.caption = SideBySideCaption(rules);
        return true;
    default:
        return false;
    }
}

} // namespace

QString EscapeAmpersands(const QString &text)
{
    QString escaped = text;
    // "R&D" becomes "R&&D", which a menu shows as "R&D". Apply it once only: a second pass would
    // make four ampersands.
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

void ApplyMenuItemRule(TCommandId id, TMenuItemState &state, MenuItemRuleSource &rules,
                       bool inMainMenu)
{
    // The caption rules come first and return, so an id they handle gains nothing from an entry in
    // the tables above.
    if (ApplyCaptionRule(id, state, rules))
        return;
    if (ApplySpacingToggleCaption(id, state))
        return;
    if (IsListPlaceholder(id)) { // never shown
        state.visible = false;
    } else if (OneOf(id, kCheckedInMainMenuOnly)) {
        // In a pop-up menu the check mark is taken off whatever the command's state.
        state.checked = inMainMenu && GetCommandState(id) == 1;
    } else if (InRanges(id)) {
        // Only state 1 counts as checked; any other value clears the mark.
        state.checked = GetCommandState(id) == 1;
        // This test and the next work only because their ids are also in kCheckedByState. Taken
        // out of that table, the items would lose the bold face and the hiding as well as the
        // check mark.
        if (id == kCmdHighlightSelectionInstances)
            state.isDefault = true;
        if (Between(id, kCmdDocumentBarVerticalButtons, kCmdDocumentBarMaximumWidth))
            state.visible = state.enabled;
    } else if (id == kCmdMenuHeading || id == kCmdInsertClip) {
        state.isDefault = true;
    } else if (Between(id, kCmdPasteAsNewRows, kCmdPasteAsCellContents)) {
        // A paste choice that cannot be used is hidden rather than greyed. Of those left, the one
        // the clipboard calls for is made the default; an answer of 0 matches none of them.
        state.visible = state.enabled;
        state.isDefault = state.enabled && rules.ChoosePasteCommand() == id;
    } else if (id == kCmdToggleInsertOverwriteMode) {
        state.checked = rules.InsertMode();
    } else if (Between(id, kCmdFirstColorReduction, kCmdLastColorReduction) ||
               id == kCmdResetWrapPoints) {
        state.visible = state.enabled;
    } else if (id == kCmdThesaurus || id == kCmdThesaurusSeparator) {
        // The separator follows the Thesaurus command instead of its own enabled state, so the two
        // appear and vanish together.
        state.visible = id == kCmdThesaurus ? state.enabled : IsCommandEnabled(kCmdThesaurus);
    } else if (id == kCmdColorReductionMenu) {
        // The heading asks the first command of its group, so that command's enabled state decides
        // for the whole sub-menu.
        state.visible = IsCommandEnabled(kCmdFirstColorReduction);
    } else if (id == kCmdFirstSectionBreakKindMenu || id == kCmdLastSectionBreakKindMenu) {
        // Both headings depend on the same first command and so show or hide together.
        state.visible = IsCommandEnabled(kCmdFirstSectionBreakKind);
    } else if (id == kCmdModifyFieldProperties) {
        // Only a field the Field dialog builds has properties to modify.
        TDoc *doc = GetCommandTargetDoc();
        // The document is tested first because FieldsToModify takes a reference; without a target
        // document the item is hidden.
        state.visible = doc != nullptr && !FieldsToModify(*doc).empty();
    }
}
