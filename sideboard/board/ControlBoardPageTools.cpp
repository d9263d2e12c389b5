/*
 * Hands out the tool bar commands of a board page from one constant table. The table is indexed by
 * page number, and its rows have a fixed length, so a shorter list is padded with zeros. The
 * lookup checks the page number, finds where the row ends and returns a view into the table rather
 * than a copy. Since the table is static, a returned span stays valid for the whole run.
 */
#include "sideboard/board/ControlBoardPageTools.h"

#include "foundation/settings/ControlBoardSettings.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kMaxPageTools = 7;
using ToolRow = std::array<TCommandId, kMaxPageTools>; // a 0 ends the row

// Rows are matched to pages by position alone, so a new row must stand at its page's number. The
// empty row keeps the place of page 8, which has no commands; without it the rows after it would
// move up by one page.
constexpr std::array<ToolRow, kControlBoardPageCount> kPageTools = {{
    {kCmdPromoteHeadings, kCmdDemoteHeadings, kCmdDeleteHeadings,
     kCmdDeleteHeadingsAndAssociatedBodyText, kCmdConvertHeadingsToBodyText,
     kCmdSelectHeadingsInTheDocumentWindow,
     kCmdSelectHeadingsAndAssociatedBodyTextInTheDocumentWindow},
    {kCmdNewBookmarkAlias, kCmdRenameBookmark, kCmdDeleteBookmark,
     kCmdFormatDocumentSelectionAsHyperlinkToTheBookmarkHighlightedAbove, kCmdSortBookmarksByName,
     kCmdSortBookmarksByLocation, kCmdGoToBookmark},
    {kCmdNewIndexEntryAlias, kCmdEditIndexEntry, kCmdDeleteIndexEntry, kCmdIndexAutoMark,
     kCmdSortIndexEntriesAlphabetically, kCmdSortIndexEntriesByLocation, kCmdGoToIndexEntry},
    {kCmdInsertSectionBreak, kCmdDeleteSection, kCmdMergeHighlightedAndPreviousSection,
     kCmdMergeHighlightedAndNextSection, kCmdSelectSectionInTheDocumentWindow},
    {kCmdNewStyle, kCmdModifyStyle, kCmdDeleteStyle,
     kCmdUpdateHighlightedStyleToMatchDocumentSelection, kCmdImportStyles,
     kCmdApplyStyleToDocumentSelection, kCmdSelectParagraphsAssociatedWithHighlightedStyle},
    {kCmdSpecifyListFormattingForTheDocumentSelectionNewList,
     kCmdUseHighlightedListTemplateToFormatDocumentSelectionNewList,
     kCmdEditHighlightedListFormat9334, kCmdRemoveHighlightedListFormat,
     kCmdIncludeDocumentSelectionInTheListHighlightedAbove, kCmdSelectListInDocument},
    {kCmdFindSimilarFontFormatting, kCmdFindSimilarParagraphFormatting,
     kCmdFindSimilarFontAndParagraphFormatting, kCmdCompareFormatting},
    {kCmdLockSelection, kCmdIncludeInLockedSelection, kCmdExcludeFromLockedSelection,
     kCmdDeleteLockedFragment, kCmdCopyLockedFragment, kCmdReselectLockedFragment},
    {},
    {kCmdAddNewFormat, kCmdPickNewFormatFromDocument, kCmdEditPropertiesOfHighlightedFormat,
     kCmdDeleteFormatHighlightedAbove, kCmdApplyHighlightedFormatToDocumentSelection,
     kCmdSwitchOnFormatBrushAndLoadHighlightedFormat, kCmdRestoreDefaultFormatPalette},
    {kCmdInsertClip, kCmdEditClip, kCmdRenameClip, kCmdDeleteClip, kCmdCopyToClipboard,
     kCmdAddDocumentSelectionToClipLibrary, kCmdClipLibraryOptions},
}};

} // namespace

std::span<const TCommandId> ControlBoardPageTools(int32_t page)
{
    if (page < 0 || page >= kControlBoardPageCount)
        return {};
    const ToolRow &row = kPageTools[page];
    // A row of seven commands holds no 0, so find returns row.end() and the span covers all seven.
    // The sections row stops at its first padding 0 and gives five.
    const auto end = std::find(row.begin(), row.end(), 0);
    return {row.begin(), end};
}
