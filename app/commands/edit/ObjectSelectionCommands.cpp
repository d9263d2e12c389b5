#include "app/commands/edit/ObjectSelectionCommands.h"

#include "app/commands/edit/DeleteCommands.h"
#include "app/commands/insert/HorizontalLineCommand.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionAdding.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/CaretHost.h"

#include <vector>

namespace {

// The ranges become the selection; the caret goes to the first one unless it already lies
// in the selection, and the selection is brought into view.
void SelectRanges(TDoc &doc, const std::vector<TTextRange> &ranges)
{
    if (ranges.empty())
        return;
    DocSelection selection(doc);
    SelectAddedRanges(selection, ranges);
    if (!IsPosInFragment(doc.Caret, doc.Selection()))
        doc.Caret = ranges.front().Start;
    selection.UpdateSelectionState();
    selection.ScrollSelectionIntoView();
    GetCaretHost().RecreateCaret(doc);
    if (TDocForm *form = DocumentFormOf(doc))
        form->update();
}

void SelectHorizontalLines(TDoc &doc)
{
    std::vector<TTextRange> ranges;
    for (const SelectedPicture &line : SelectedHorizontalLines(doc))
        ranges.push_back({line.Pos, {line.Pos.Par, line.Pos.Offset + 1}});
    // Lines are never floating shapes.
    doc.SelectedShapes.clear();
    SelectRanges(doc, ranges);
}

// Every drop cap of the document, each its field's range.
void SelectDropCaps(TDoc &doc)
{
    std::vector<TTextRange> ranges;
    for (int32_t par = 0; par < doc.ParagraphCount(); ++par) {
        TTextRange range;
        const ObjectHandle field = doc.DropCapOfPar(par);
        if (field != kNoHandle && GetFieldRange(doc, field, range))
            ranges.push_back(range);
    }
    SelectRanges(doc, ranges);
}

// The clipboard gets the selected pictures alone; the selection stays as it was.
void CopyPictures(TDoc &doc)
{
    StateFlagScope noRepaint(doc, {sfNoSelectionRepaint});
    std::unique_ptr<TCompoundFragment> saved = CloneFragment(doc.Selection());
    const TTextPos caret = doc.Caret, anchor = doc.Anchor;
    const std::vector<ObjectHandle> shapes = doc.SelectedShapes;
    ExecuteCommand(kCmdSelectPicture);
    ExecuteCommand(kCmdCopy);
    doc.Selection().Assign(*saved);
    ReleaseFragment(std::move(saved));
    doc.Caret = caret;
    doc.Anchor = anchor;
    doc.SelectedShapes = shapes;
    // The pictures were added range by range; no later addition starts from them.
    DocSelection selection(doc);
    selection.ForgetRememberedSelection();
    selection.UpdateSelectionState();
}

void DeleteHorizontalLines(TDoc &doc)
{
    StateFlagScope noRepaint(doc, {sfNoSelectionRepaint});
    if (SelectedHorizontalLines(doc).empty())
        return;
    SelectHorizontalLines(doc);
    ExecuteDeleteCommand(doc, kCmdDelete);
}

} // namespace

bool ObjectSelectionCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdCopyPicture, kCmdSelectHorizontalLine, kCmdDeleteHorizontalLine,
                        kCmdSelectDropCap});
}

bool ExecuteObjectSelectionCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdCopyPicture:
        CopyPictures(doc);
        return true;
    case kCmdSelectHorizontalLine:
        SelectHorizontalLines(doc);
        return true;
    case kCmdDeleteHorizontalLine:
        DeleteHorizontalLines(doc);
        return true;
    case kCmdSelectDropCap:
        SelectDropCaps(doc);
        return true;
    default:
        return false;
    }
}
