/*
 * Inserts a horizontal line or changes the selected ones, in both cases by way of shape properties
 * that the dialog edits. Insertion turns the properties into RTF and sends it through the paste
 * operation. Formatting edits the properties of one line and sends a copy for each selected line
 * in a single request. The dialog also gets a text width, taken from the page setup at the caret
 * or from the selected sections.
 */
#include "app/commands/insert/HorizontalLineCommand.h"

#include "dialogs/insert/HorizontalLineModel.h"
#include "dialogs/insert/THorizontalLineForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPageSetup.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/TShape.h"
#include "editing/ShapeFormatting.h"
#include "editing/paste/Paste.h"
#include "editing/paste/TPasteData.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TOptionsHolder.h"

#include <algorithm>
#include <vector>

namespace {

// The selected lines, the one at the caret first.
std::vector<ObjectHandle> SelectedLines(const TDoc &doc)
{
    // Lines A, B, C with the caret at B become B, A, C: the line at the caret goes to the front
    // and the others are appended. FormatLines relies on this, as it shows the front line in the
    // dialog.
    std::vector<ObjectHandle> lines;
    for (const SelectedPicture &line : SelectedHorizontalLines(doc)) {
        const bool atCaret = line.Pos.Par == doc.Caret.Par && line.Pos.Offset == doc.Caret.Offset;
        lines.insert(atCaret ? lines.begin() : lines.end(), line.Shape);
    }
    return lines;
}

// The widest text of the sections the selection's ranges run through, else the caret's.
int32_t WidestTextWidth(TDoc &doc)
{
    TPageSetup setup;
    doc.GetCaretPageSetup(setup);
    if (!HasSelection(doc))
        return setup.TextWidth;
    // Each paragraph is asked for its section, so a range over sections with text widths 9000 and
    // 12000 gives 12000. Zero remains when no paragraph has a section, and the caret's width is
    // used then.
    int32_t widest = 0;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t r = 0; r < selection.Count(); ++r) {
        const TTextRange &range = *selection.GetRange(r);
        for (int32_t p = range.Start.Par; p <= range.End.Par; ++p)
            if (const TSection *section = doc.PageSetupSectionOf(p))
                widest = std::max(widest, section->PageSetup.TextWidth);
    }
    return widest > 0 ? widest : setup.TextWidth;
}

// The first selected line's properties in the dialog; changed ones go to every selected line.
void FormatLines(TDoc &doc)
{
    std::vector<ObjectHandle> lines = SelectedLines(doc);
    if (lines.empty() || doc.Shape(lines.front()) == nullptr)
        return;
    TShapeProps props = doc.Shape(lines.front())->Props;
    // Applied before the snapshot and again after the dialog, so both sides of the comparison have
    // their defaults filled in and a filled default does not pass for an edit.
    SetHorizontalLineDefaults(props);
    const TShapeProps before = props;
    if (!ShowHorizontalLineDialog(props, WidestTextWidth(doc)))
        return;
    SetHorizontalLineDefaults(props);
    if (props == before)
        return;
    // One copy per shape. The size has to be read here, before the lines are moved into the
    // request.
    std::vector<TShapeProps> all(lines.size(), props);
    Perform(doc, TFormatPictureShapesRequest{.Shapes = std::move(lines),
                                             .Mode = sfmNewProperties,
                                             .Props = std::move(all)});
}

void InsertLine(TDoc &doc)
{
    TGeneralOptions &general = GetOptionsHolder().General;
    TShapeProps props = DefaultHorizontalLineProps(general.HRProps);
    TPageSetup setup;
    doc.GetCaretPageSetup(setup);
    // With the option flag set the dialog is not called and the default properties go in directly;
    // otherwise cancelling inserts nothing.
    if ((general.Flags & kFlagNoHorizontalLineDialog) == 0 &&
        !ShowHorizontalLineDialog(props, setup.TextWidth))
        return;
    // Without a selection the line stands in a paragraph of its own.
    const bool selection = HasSelection(doc);
    // The length counts the paragraph mark. With a length of 6, offset 0 has text only after it,
    // offset 3 on both sides and offset 5 only before it. The two flags report this, and a
    // selection turns both off.
    const int32_t length = doc.ParagraphAt(doc.Caret.Par)->Length();
    const AnsiString rtf = HorizontalLineRtf(props, !selection && doc.Caret.Offset > 0,
                                             !selection && doc.Caret.Offset < length - 1);
    TMemory data;
    data.Append(rtf.data(), static_cast<int32_t>(rtf.size()));
    TPasteData paste;
    paste.Source = psRtfData;
    paste.Command = kCmdPaste;
    paste.Data = &data;
    // The line is the program's own content: it takes the format of the paragraph it joins.
    DispatcherFlagScope clip(ddfPastingOwnContent);
    // The paste data only points to the local buffer, and the dispatcher flag lasts as long as its
    // scope object, so both must still be alive during this call.
    Perform(doc, TPasteRequest{paste});
}

} // namespace

bool HorizontalLineCommandCarried(TCommandId id)
{
    return id == kCmdInsertHorizontalLine || id == kCmdHorizontalLineFormat;
}

bool ExecuteHorizontalLineCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdInsertHorizontalLine)
        InsertLine(doc);
    else if (id == kCmdHorizontalLineFormat)
        FormatLines(doc);
    else
        return false;
    return true;
}
