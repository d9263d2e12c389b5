/*
 * Opens the paragraph, tabs and borders dialogs on the selection's common format and turns an
 * accepted result into one operation. The paragraph dialog edits a full copy, which is then
 * reduced to its differences, while the borders dialog fills an initially unset change through a
 * callback. In Format Brush mode those two edit the stored brush format and dispatch nothing; the
 * tabs dialog does not look at the mode and works on the document.
 */
#include "app/commands/format/ParagraphDialogCommands.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "dialogs/format/BordersDialogs.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/ParFormatModel.h"
#include "dialogs/format/TabsDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "editing/FormatBrush.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/ParFormatOperations.h"

namespace {

constexpr int32_t kDocumentParagraphHelp = 10000;
constexpr int32_t kBrushParagraphHelp = 10100;

// The outline level of a heading comes with its style.
bool HeadingSelected(const TDoc &doc)
{
    // One heading in any range is enough, and both loops stop at the first. The end paragraph of a
    // range is included, so a range from 4 to 4 still tests paragraph 4.
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    bool heading = false;
    for (int32_t r = 0; r < pars->Count() && !heading; ++r) {
        const TTextRange &range = *pars->GetRange(r);
        for (int32_t i = range.Start.Par; i <= range.End.Par && !heading; ++i) {
            const TStyle *style = doc.ParagraphAt(i)->GetStyle();
            heading = style != nullptr && style->IsHeading();
        }
    }
    ReleaseFragment(std::move(pars));
    return heading;
}

void EditBrushParagraphFormat()
{
    // The dialog edits a copy, so a cancel leaves the brush as it was.
    TParAttrs brush = FormatBrush().ParAttrs;
    if (ShowParagraphFormatDialog(brush, pfUnsetMode | pfNoOutlineLevel, kBrushParagraphHelp)) {
        FormatBrush().ParAttrs = brush;
        RequestUIUpdate();
    }
}

TParAttrs CommonFormat(TDoc &doc)
{
    // The selection needs an active range, which is dereferenced here; there is no fallback to the
    // caret's paragraph as in HeadingSelected.
    TParAttrs format;
    GetCommonParFormat(doc, &doc.Selection(), *doc.Selection().Active(), format);
    return format;
}

void FormatParagraphs(TDoc &doc)
{
    if (GetCommandManager().MouseMode() == mmFormatBrush) {
        EditBrushParagraphFormat();
        return;
    }
    const TParAttrs old = CommonFormat(doc);
    TParAttrs change = old;
    if (ShowParagraphFormatDialog(change, HeadingSelected(doc) ? pfNoOutlineLevel : 0,
                                  kDocumentParagraphHelp)) {
        // The dialog returned the complete format, so untouched values still equal the old ones
        // and are removed. If an indent went from 360 to 720 and nothing else changed, the request
        // holds the indent alone; OK without a change dispatches nothing.
        RemoveEqualParFields(change, old);
        if (!IsParAttrsEmpty(change))
            Perform(doc, TFormatParagraphsRequest{.Fragment = &doc.Selection(), .Attrs = change});
    }
}

} // namespace

// Paragraphs with different stops start from none.
void FormatTabStops(TDoc &doc, int32_t row)
{
    // The tab stops are referred to by a table number; a mixed selection has no common number and
    // passes 0.
    const int32_t table = GetParAttr(CommonFormat(doc), pfTabTable);
    TFormatTabsChange change{doc.DefaultTabWidth, int16_t(table == kUnsetParAttr ? 0 : table)};
    // Any negative row becomes kUnsetParAttr, which tells the dialog to select no stop, so callers
    // may pass -1.
    if (ShowTabsDialog(change, row < 0 ? kUnsetParAttr : row, false))
        Perform(doc, TFormatTabsRequest{change});
}

namespace {

// While the Format Brush is on the dialog edits the brush's borders, every value optional.
void EditBrushBorders()
{
    // This is a reference to the stored format: the callback writes straight into the brush, and
    // no copy back is needed.
    TParAttrs &brush = FormatBrush().ParAttrs;
    if (ChooseParBorders(brush, true,
                         [&brush](int field, int32_t value) { SetParAttr(brush, field, value); })) {
        FormatBrush().ParFormatFilled = true;
        RequestUIUpdate();
    }
}

// Paragraphs with different borders keep theirs unless the dialog set new ones.
void FormatBorders(TDoc &doc)
{
    if (GetCommandManager().MouseMode() == mmFormatBrush) {
        EditBrushBorders();
        return;
    }
    // Starts with every field unset, so just the fields that the callback reports reach the
    // paragraphs.
    TParAttrs change = AllUnsetParAttrs();
    if (!ChooseParBorders(CommonFormat(doc), false, [&change](int field, int32_t value) {
            SetParAttr(change, field, value);
        }))
        return;
    Perform(doc, TFormatParagraphsRequest{.Fragment = &doc.Selection(), .Attrs = change});
}

} // namespace

bool ExecuteParagraphDialogCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdParagraphFormat)
        FormatParagraphs(doc);
    else if (id == kCmdTabs)
        FormatTabStops(doc, kUnsetParAttr);
    else if (id == kCmdParagraphBordersShading)
        FormatBorders(doc);
    else
        return false;
    return true;
}

// Must list the same ids as ExecuteParagraphDialogCommand above, which returns false for the rest.
bool ParagraphDialogCommandCarried(TCommandId id)
{
    return id == kCmdParagraphFormat || id == kCmdTabs || id == kCmdParagraphBordersShading;
}
