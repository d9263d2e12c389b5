/*
 * Applies new properties, moves, new anchors or stacking changes to a list of shapes through undo
 * records. FormatPictureShapes refreshes the anchors first, because the modes read them, then runs
 * the mode and puts the caret at the start of the earliest paragraph reported. Moves, resizes and
 * new anchors are turned into properties, so they share the path that also switches a shape
 * between inline and floating.
 */
#include "editing/ShapeFormatting.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/shapes/ShapeStacking.h"
#include "document/shapes/TShape.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/ShapeUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/ShapeAnchorField.h"
#include "editing/ShapeZOrder.h"
#include "editing/fields/FieldOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>
#include <climits>

namespace {

// The largest value, so std::min replaces it with the first paragraph reported.
constexpr int32_t kNoCaretPar = INT32_MAX;

struct Anchor
{
    // Stays -1 for a shape without an anchor paragraph.
    int32_t Par = -1;
    int32_t Offset = 0;
};

Anchor AnchorOf(const TShape &shape)
{
    return shape.AnchorPar ? Anchor{shape.AnchorPar->GetIndex(), shape.AnchorOffset} : Anchor{};
}

bool KeepsWrapPolygon(int32_t wrapKind)
{
    return wrapKind == kWrapTight || wrapKind == kWrapThrough;
}

void RemoveFromSelected(TDoc &doc, ObjectHandle shape)
{
    std::erase(doc.SelectedShapes, shape);
}

// The placeholder at the anchor gives way to an empty anchor field there.
void MakeFloating(TDoc &doc, ObjectHandle handle, TShape &shape, const Anchor &at,
                  TShapeProps &props)
{
    const TStoryPart story = doc.StoryOfPar(at.Par);
    // Shapes in notes cannot float: handing back the current properties makes the record that
    // follows leave the shape inline as it was.
    if (story == spFootnotes || story == spEndnotes) {
        props = shape.Props;
        return;
    }
    TTextPos start, end;
    // The placeholder takes up one character, so at offset 5 the text from 5 to 6 goes and the
    // field is put in at 5.
    SetPos(at.Par, at.Offset, start);
    SetPos(at.Par, at.Offset + 1, end);
    DeleteText(doc, nullptr, start, end, dfNoDropCapCheck);
    shape.Layer = story;
    props.StackingOrder = NextZOrder(doc, story, handle);
    InsertShapeAnchor(doc, handle, start);
    ResetFragment(doc.Selection());
    // The selection passes from the text to the shape list, now that no placeholder is left to
    // select.
    if (!IsShapeSelected(doc, handle))
        doc.SelectedShapes.push_back(handle);
}

// The anchor field gives way to a placeholder at its place, which becomes the selection.
void MakeInline(TDoc &doc, ObjectHandle handle, TShape &shape)
{
    TTextRange range;
    const ObjectHandle field = shape.AnchorField;
    if (!GetFieldRange(doc, field, range))
        return;
    // Must run while the shape still has its floating properties, since the removal passes over
    // shapes that take no part in stacking. The position was read beforehand because it cannot be
    // had once the field is gone.
    RemoveShapeFromZOrder(doc, handle);
    RemoveField(doc, field);
    TMemory placeholder;
    AppendInlineCode(placeholder, icObject, uint32_t(handle));
    InsertFragment(doc, placeholder, range.Start, 0, doc.StoryOfPar(range.Start.Par),
                   ifRestoreCodesGiven | ifNoRestoreSelection);
    shape.AnchorField = kNoHandle;
    doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.Start.Par,
                             range.Start.Offset + 1);
    RemoveFromSelected(doc, handle);
}

int32_t NewProperties(TDoc &doc, const std::vector<ObjectHandle> &shapes,
                      const std::vector<TShapeProps> &props)
{
    int32_t caretPar = kNoCaretPar;
    // Goes backwards so that, with shapes in document order, an edit leaves earlier anchors in
    // place. With placeholders at 2 and 5 of one paragraph, deleting the one at 5 first keeps 2
    // valid; the other way round the second would have slid to 4. Entries without a partner in the
    // other list are ignored.
    for (size_t i = std::min(shapes.size(), props.size()); i-- > 0;) {
        TShape *shape = doc.Shape(shapes[i]);
        if (!shape || !shape->AnchorPar)
            continue;
        // Taken before the conversion, which replaces the anchor; the record and the caret both
        // use this paragraph.
        const Anchor at = AnchorOf(*shape);
        TShapeProps n = props[i];
        if (!KeepsWrapPolygon(n.WrapKind))
            n.WrapPolygon.clear();
        // The shape still holds its old properties here, as the record below is what applies the
        // new ones. MakeFloating may change n, so it has to run before n is moved into that
        // record.
        if (shape->Props.WrapKind == kWrapInline && n.WrapKind != kWrapInline)
            MakeFloating(doc, shapes[i], *shape, at, n);
        else if (shape->Props.WrapKind != kWrapInline && n.WrapKind == kWrapInline)
            MakeInline(doc, shapes[i], *shape);
        auto record = std::make_unique<TFormatShapeOperation>(&doc);
        record->Shape = shapes[i];
        record->AnchorPar = at.Par;
        record->Props = std::move(n);
        RunSubOperation(std::move(record));
        caretPar = std::min(caretPar, at.Par);
    }
    return caretPar;
}

int32_t NewValue(const TDoc &doc, const TShape &shape, uint8_t order)
{
    switch (order) {
    case soBringForward:
        return shape.Props.StackingOrder + 1;
    case soSendBackward:
        return shape.Props.StackingOrder - 1;
    case soBringToFront:
        // NextZOrder counts this shape too, hence the minus one: with values 0, 1 and 2 in the
        // layer it returns 3, and the front place is 2.
        return NextZOrder(doc, shape.Layer) - 1;
    default:
        // soSendToBack ends here with the lowest value.
        return 0;
    }
}

int32_t Order(TDoc &doc, const std::vector<ObjectHandle> &shapes, uint8_t order)
{
    std::vector<ObjectHandle> sorted;
    // Walking the stacking list sorts the shapes from bottom to top, whatever order the request
    // had, and drops handles that are not in it.
    for (ObjectHandle h : ShapesInStackingOrder(doc))
        if (std::find(shapes.begin(), shapes.end(), h) != shapes.end())
            sorted.push_back(h);
    // Keeps the shapes in their order among themselves. Bringing 1 and 2 forward starts with 2,
    // which goes to 3 and frees the place for 1. Sending both to back also starts with the upper
    // one, so the lower arrives at 0 last and stays beneath it.
    if (order == soBringForward || order == soSendToBack)
        std::reverse(sorted.begin(), sorted.end());
    int32_t caretPar = kNoCaretPar;
    for (ObjectHandle h : sorted) {
        const TShape &shape = *doc.Shape(h);
        if (!TakesPartInStacking(shape))
            continue;
        auto record = std::make_unique<TChangeShapeZOrderOperation>(&doc);
        record->Shape = h;
        record->ZOrder = NewValue(doc, shape, order);
        RunSubOperation(std::move(record));
        caretPar = std::min(caretPar, AnchorOf(shape).Par);
    }
    return caretPar;
}

// The target rectangles as stored offsets: new properties for each shape.
std::vector<TShapeProps> TargetProps(const TDoc &doc, const std::vector<ObjectHandle> &shapes,
                                     const TShapeTargets &targets)
{
    std::vector<TShapeProps> props;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const TShape *shape = doc.Shape(shapes[i]);
        // Stops instead of skipping, so that props and shapes keep matching by index. If the
        // second of three shapes is gone, one entry results and NewProperties changes the first
        // shape alone.
        if (!shape || i >= targets.Rects.size() || i >= targets.Frames.size())
            break;
        TShapeProps n = shape->Props;
        TShape::RectToRelativePosition(targets.Rects[i], targets.Frames[i], n.Rect, n);
        props.push_back(std::move(n));
    }
    return props;
}

// Each floating shape's anchor field leaves its place for an empty one at the new anchor.
void MoveAnchors(TDoc &doc, const std::vector<ObjectHandle> &shapes, const TTextPos &anchor)
{
    // Also turns away the default target anchor, whose paragraph is -1.
    if (anchor.Par < 0 || anchor.Par >= doc.ParagraphCount())
        return;
    for (ObjectHandle h : shapes) {
        const TShape *shape = doc.Shape(h);
        if (!shape || shape->Props.WrapKind == kWrapInline || !doc.Field(shape->AnchorField))
            continue;
        // The same field goes back in at the new place, so the shape needs no new field handle.
        const ObjectHandle field = shape->AnchorField;
        RemoveField(doc, field);
        auto record = std::make_unique<TInsDelFieldOperation>(&doc, field, false);
        record->Begin = record->End = anchor;
        record->CodesBeforeEnd = 1;
        RunSubOperation(std::move(record));
    }
}

// Returns the paragraph of the caret after the edit; kNoCaretPar to leave it.
int32_t RunMode(TDoc &doc, const TFormatPictureShapesRequest &request)
{
    const std::vector<ObjectHandle> &shapes = request.Shapes;
    switch (request.Mode) {
    case sfmOrder:
        return Order(doc, shapes, request.Order);
    case sfmNewProperties:
        return NewProperties(doc, shapes, request.Props);
    case sfmMove:
    case sfmResize:
    case sfmNewAnchor:
        // The fields move first; the target rectangles then become properties as for a move or
        // resize.
        if (request.Mode == sfmNewAnchor)
            MoveAnchors(doc, shapes, request.Targets.Anchor);
        return NewProperties(doc, shapes, TargetProps(doc, shapes, request.Targets));
    default:
        return kNoCaretPar;
    }
}

} // namespace

void FormatPictureShapes(TDoc &doc, const TFormatPictureShapesRequest &request)
{
    RefreshShapeAnchors(doc);
    // Recorded before and after the mode runs, because a change between inline and floating alters
    // the list.
    RecordSelectedShapes(doc);
    const int32_t caretPar = RunMode(doc, request);
    SaveSelectionForUpdate(doc);
    // An order change reports -1 if a shape has no anchor paragraph, since -1 wins std::min; the
    // caret is then left alone.
    if (caretPar != kNoCaretPar && caretPar >= 0)
        SetPos(caretPar, 0, CurrentPostActions(doc).Caret);
    RecordSelectedShapes(doc);
    doc.SetStateFlag(sfKeepSelectedShapes, true);
}

void RegisterShapeOperationHandlers()
{
    RegisterOperation<TFormatPictureShapesRequest>(
        [](TOperationCall &call, TFormatPictureShapesRequest &request) {
            FormatPictureShapes(call.Doc, request);
        });
}
