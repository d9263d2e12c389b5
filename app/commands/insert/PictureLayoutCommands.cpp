/*
 * Carries out the wrapping, position and stacking commands on the selected pictures, and answers
 * whether they can act and which are in effect. For a layout command, LayoutOf edits a copy of
 * each shape's properties and returns it only if it changed; ChangeLayout sends the changed copies
 * as one request and then turns wrap-point editing on or off through FocusedShape. Stacking
 * commands skip that path and send the whole selection with an order number. Execution and the
 * queries start from the same SelectedPictureObjects list.
 */
#include "app/commands/insert/PictureLayoutCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/shapes/SelectedPictures.h"
#include "document/shapes/ShapeWrapStyle.h"
#include "document/shapes/TShape.h"
#include "document/view/CaretHost.h"
#include "editing/FormatPictures.h"
#include "editing/ShapeFormatting.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeAnchorLine.h"
#include "layout/shapes/ShapeFlow.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int32_t kPresetsPerColumn = 3;

// "FlagsDOff" of the general options: wrap points are edited at once after a tight or
// through wrapping style is chosen.
constexpr int32_t kEditWrapPointsAfterTight = 0x8;

constexpr int kStateOff = 0;
constexpr int kStateOn = 1;
constexpr int kStateMixed = 2;

} // namespace

std::vector<ObjectHandle> SelectedPictureObjects(const TDoc &doc)
{
    std::vector<ObjectHandle> shapes;
    for (const SelectedPicture &picture : SelectedPictures(doc))
        shapes.push_back(picture.Shape);
    // A shape found in both sources is listed once, at its place among the pictures of the
    // selection.
    for (ObjectHandle shape : doc.SelectedShapes)
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    return shapes;
}

namespace {

bool IsPolygonWrapped(const TShapeProps &props)
{
    return props.WrapKind == kWrapTight || props.WrapKind == kWrapThrough;
}

void SetPositionPreset(TShape &shape, TShapeProps &props, int32_t preset)
{
    // Tight and through wrapping survive a preset; other kinds, inline included, become square,
    // because PresetOf recognises a preset only with square, tight or through wrapping.
    if (!IsPolygonWrapped(props))
        SetShapeWrapStyle(shape, props, kWrapSquare, false);
    // Presets are numbered down each column first. Preset 5 gives 5 / 3 = 1 for the horizontal
    // position and 5 % 3 = 2 for the vertical one, both counted up from kPosLeft. PresetOf does
    // the reverse, so the two must change together.
    props.SetProp(kSpPosH, kPosLeft + preset / kPresetsPerColumn);
    props.SetProp(kSpPosV, kPosLeft + preset % kPresetsPerColumn);
    props.SetProp(kSpPosRelH, kRelMargin);
    props.SetProp(kSpPosRelV, kRelMargin);
}

// Only the vertical reference decides; the horizontal one plays no part.
bool MovesWithText(const TShapeProps &props)
{
    const int32_t rel = props.GetProp(kSpPosRelV);
    return rel == kRelColumn || rel == kRelCharacter;
}

// Tight or through: a picture that wrapped otherwise and has no polygon of its own gets its
// traced outline, once; a polygon it has is kept.
void WrapByPolygon(TShape &shape, TShapeProps &props, int32_t wrapKind)
{
    // True when no outline is to be traced. It is read from the shape's own properties, which
    // still describe the wrapping before this command. A tight picture whose polygon was reset is
    // therefore not traced again when it goes to through.
    const bool traced = IsPolygonWrapped(shape.Props) || shape.Props.HasCustomWrapPolygon();
    SetShapeWrapStyle(shape, props, wrapKind, true);
    if (!traced)
        props.WrapPolygon = shape.Picture().TraceWrapContour();
}

// The vertical reference changes, the shape staying where it is shown: its rectangle as
// placed is measured again from the new reference. Not laid out, only the reference changes.
void Reanchor(TShape &shape, TShapeProps &props, int32_t posRelV)
{
    props.SetProp(kSpPosRelV, posRelV);
    TLine *line = AnchorLineOf(shape);
    if (!line || !line->Box)
        return;
    const PlacementFrame frame = MakePlacementFrame(*line->Box, *line);
    // The two calls need different property sets: shape.Props still has the old reference and
    // yields the rectangle as shown, while props already has the new one and receives the
    // converted rectangle. Setting the new reference on the shape first would move it.
    const TRect placed = shape.ComputePlacement(shape.Props.Rect, frame, shape.Props);
    TShape::RectToRelativePosition(placed, frame, props.Rect, props);
}

// The new properties a layout command gives one shape; none for a shape it leaves alone.
std::optional<TShapeProps> LayoutOf(TShape &shape, TCommandId id)
{
    // The edits go to a copy, so the shape is untouched until the request is performed and the
    // comparison at the end can tell whether anything changed.
    TShapeProps props = shape.Props;
    switch (id) {
    case kCmdWrapInLineWithText:
        SetShapeWrapStyle(shape, props, kWrapInline, false);
        break;
    case kCmdWrapSquare:
    case kCmdWrapTopAndBottom:
    case kCmdWrapInFrontOfText:
        SetShapeWrapStyle(shape, props,
                          id == kCmdWrapSquare         ? kWrapSquare
                          : id == kCmdWrapTopAndBottom ? kWrapTopBottom
                                                       : kWrapNone,
                          false);
        break;
    case kCmdWrapBehindText:
        // Behind and in front of text share kWrapNone and differ here in the last argument;
        // WrapCommandOf tells them apart by kSpBehindDocument.
        SetShapeWrapStyle(shape, props, kWrapNone, true);
        break;
    case kCmdWrapTight:
    case kCmdWrapThrough:
        WrapByPolygon(shape, props, id == kCmdWrapTight ? kWrapTight : kWrapThrough);
        break;
    case kCmdEditWrapPoints:
        // A picture already tight or through keeps its properties; ChangeLayout still switches the
        // editing itself.
        if (!IsPolygonWrapped(props))
            WrapByPolygon(shape, props, kWrapTight);
        break;
    case kCmdResetWrapPoints:
        props.WrapPolygon.clear();
        break;
    case kCmdMoveWithText:
    case kCmdFixPositionOnPage:
        // An inline shape is left alone, and so is one already anchored as asked. For Fix Position
        // on Page the second test reads false == false when the vertical reference is neither
        // column nor character.
        if (props.WrapKind == kWrapInline || MovesWithText(props) == (id == kCmdMoveWithText))
            return std::nullopt;
        Reanchor(shape, props, id == kCmdMoveWithText ? kRelColumn : kRelMargin);
        break;
    default:
        if (id < kCmdFirstPositionPreset || id > kCmdLastPositionPreset)
            return std::nullopt;
        SetPositionPreset(shape, props, id - kCmdFirstPositionPreset);
        break;
    }
    // An unchanged copy is dropped, so a command that alters nothing performs no request.
    if (props == shape.Props)
        return std::nullopt;
    return props;
}

void ChangeLayout(TDoc &doc, const std::vector<ObjectHandle> &objects, TCommandId id)
{
    std::vector<ObjectHandle> shapes;
    std::vector<TShapeProps> props;
    for (ObjectHandle h : objects) {
        TShape *shape = doc.Shape(h);
        std::optional<TShapeProps> changed = shape ? LayoutOf(*shape, id) : std::nullopt;
        if (!changed)
            continue;
        shapes.push_back(h);
        props.push_back(std::move(*changed));
    }
    if (!shapes.empty())
        Perform(doc, TFormatPictureShapesRequest{.Shapes = std::move(shapes),
                                                 .Mode = sfmNewProperties,
                                                 .Props = std::move(props)});
    // The count is of the selected objects, not of the changed ones, so wrap-point editing can
    // start on a picture whose wrapping was already right.
    if (objects.size() != 1)
        return;
    // Edit Wrap Points starts on the one picture, selected alone, or ends when it was on
    // already; the option starts it after a tight or through wrapping style too.
    const ObjectHandle only = objects.front();
    if (id == kCmdEditWrapPoints) {
        if (doc.FocusedShape != only) {
            ExecuteCommand(kCmdSelectPicture);
            // Set after the select command, so this value stands whatever that command does to the
            // focus.
            doc.FocusedShape = only;
        } else {
            doc.FocusedShape = kNoHandle;
        }
        GetCaretHost().RecreateCaret(doc);
    } else if ((id == kCmdWrapTight || id == kCmdWrapThrough) &&
               (GetOptionsHolder().General.FlagsDOff & kEditWrapPointsAfterTight) != 0) {
        doc.FocusedShape = only;
    }
}

// The wrap style command that shows one shape's wrapping.
TCommandId WrapCommandOf(const TShapeProps &props)
{
    switch (props.WrapKind) {
    case kWrapInline:
        return kCmdWrapInLineWithText;
    case kWrapTopBottom:
        return kCmdWrapTopAndBottom;
    case kWrapSquare:
        return kCmdWrapSquare;
    case kWrapNone:
        return props.GetProp(kSpBehindDocument) >= 1 ? kCmdWrapBehindText : kCmdWrapInFrontOfText;
    case kWrapTight:
        return kCmdWrapTight;
    default:
        return kCmdWrapThrough;
    }
}

// The preset a shape stands at; nullopt when it stands at none.
std::optional<TCommandId> PresetOf(const TShapeProps &props)
{
    const int32_t h = props.GetProp(kSpPosH), v = props.GetProp(kSpPosV);
    const bool sides = props.WrapKind == kWrapSquare || IsPolygonWrapped(props);
    const bool margins =
        props.GetProp(kSpPosRelH) == kRelMargin && props.GetProp(kSpPosRelV) == kRelMargin;
    if (!sides || !margins || h < kPosLeft || h > kPosRight || v < kPosLeft || v > kPosRight)
        return std::nullopt;
    // The reverse of SetPositionPreset: with h one above kPosLeft and v two above it, the offset
    // is 3 * 1 + 2 = 5.
    return kCmdFirstPositionPreset + kPresetsPerColumn * (h - kPosLeft) + (v - kPosLeft);
}

// Whether one shape is in the state command id shows.
bool ShowsCommand(const TShapeProps &props, TCommandId id)
{
    // The range test relies on the wrap style ids being consecutive. Ids outside both groups are
    // compared as presets, and a shape at no preset matches none of them.
    if (id >= kCmdWrapInLineWithText && id <= kCmdWrapThrough)
        return WrapCommandOf(props) == id;
    if (id == kCmdMoveWithText || id == kCmdFixPositionOnPage)
        return props.WrapKind != kWrapInline && MovesWithText(props) == (id == kCmdMoveWithText);
    return PresetOf(props) == id;
}

// Rendering pictures to count their colours is slow; the answer is kept for the
// selection it was found for.
struct ColorCountMemory
{
    const TDoc *doc = nullptr;
    // The graphic's address serves only for comparison and is not read through. A shape that now
    // shows another graphic object no longer matches the remembered pair.
    std::vector<std::pair<ObjectHandle, const TDocGraphic *>> pictures;
    int32_t most = 0;
};

int32_t MostColors(TDoc &doc, const std::vector<ObjectHandle> &objects)
{
    // There is one entry for the whole program: asking about another document or selection
    // replaces it.
    static ColorCountMemory memory;
    std::vector<std::pair<ObjectHandle, const TDocGraphic *>> pictures;
    for (ObjectHandle handle : objects)
        if (TShape *shape = doc.Shape(handle))
            pictures.emplace_back(handle, &shape->Picture());
    if (&doc == memory.doc && pictures == memory.pictures)
        return memory.most;
    int32_t most = 0;
    for (const auto &picture : pictures)
        most = std::max(most, PictureColorCount(*doc.Shape(picture.first)));
    memory = {&doc, std::move(pictures), most};
    return most;
}

} // namespace

uint8_t PictureCommandDisabledReason(TDoc &doc, TCommandId id)
{
    constexpr uint8_t kInLineWithText = 84, kTooFewColors = 85, kSeveralPictures = 105,
                      kNoWrapPoints = 106;
    const std::vector<ObjectHandle> objects = SelectedPictureObjects(doc);
    // False for an empty selection, so the order, anchoring and reset commands then give their
    // reason, while Edit Wrap Points gives 0.
    const auto any = [&doc, &objects](auto test) {
        return std::any_of(objects.begin(), objects.end(), [&doc, &test](ObjectHandle h) {
            const TShape *shape = doc.Shape(h);
            return shape && test(shape->Props);
        });
    };
    if (IdIn(id, {{kCmdBringForward, kCmdSendToBack}, {kCmdMoveWithText, kCmdFixPositionOnPage}}))
        return any([](const TShapeProps &p) { return p.WrapKind != kWrapInline; })
                   ? 0
                   : kInLineWithText;
    if (id == kCmdEditWrapPoints)
        return objects.size() > 1 ? kSeveralPictures : 0;
    if (id == kCmdResetWrapPoints)
        return any([](const TShapeProps &p) { return p.HasCustomWrapPolygon(); }) ? 0
                                                                                  : kNoWrapPoints;
    if (IdIn(id, {{kCmdFirstColorReduction, kCmdLastColorReduction}})) {
        // The first reduction keeps 1 << 1 = 2 colours, the next 4, then 8, doubling with each id.
        // A picture with exactly that many has nothing to lose, so the test is strictly greater.
        const int32_t colors = 1 << (id - kCmdFirstColorReduction + 1);
        return MostColors(doc, objects) > colors ? 0 : kTooFewColors;
    }
    return 0;
}

int PictureLayoutCommandState(const TDoc *doc, TCommandId id)
{
    const bool shapeState = IdIn(id, {{kCmdWrapInLineWithText, kCmdWrapThrough},
                                      {kCmdMoveWithText, kCmdLastPositionPreset}});
    // Edit Wrap Points follows the document's focus and does not look at the selected pictures.
    if (id == kCmdEditWrapPoints)
        return doc && doc->FocusedShape != kNoHandle ? kStateOn : kStateOff;
    if (!shapeState)
        return -1;
    if (!doc)
        return kStateOff;
    // -1 means that no shape has been seen yet. The first shape sets the state, the first that
    // differs ends the loop as mixed, and an untouched -1 becomes off at the end. A handle without
    // a shape counts as off.
    int state = -1;
    for (ObjectHandle handle : SelectedPictureObjects(*doc)) {
        const TShape *shape = doc->Shape(handle);
        const int one = shape && ShowsCommand(shape->Props, id) ? kStateOn : kStateOff;
        if (state >= 0 && state != one)
            return kStateMixed;
        state = one;
    }
    return std::max(state, kStateOff);
}

bool PictureLayoutCommandCarried(TCommandId id)
{
    return IdIn(
        id, {{kCmdWrapInLineWithText, kCmdSendToBack}, {kCmdMoveWithText, kCmdLastPositionPreset}});
}

bool ExecutePictureLayoutCommand(TDoc &doc, TCommandId id)
{
    if (!PictureLayoutCommandCarried(id))
        return false;
    std::vector<ObjectHandle> objects = SelectedPictureObjects(doc);
    // The command belongs here even with nothing to act on, so the caller is told it was handled.
    if (objects.empty())
        return true;
    // The order number is the id's distance from kCmdBringForward, so the ids must stay in the
    // sequence that the request's Order values follow.
    if (id >= kCmdBringForward && id <= kCmdSendToBack) {
        Perform(doc, TFormatPictureShapesRequest{.Shapes = objects,
                                                 .Mode = sfmOrder,
                                                 .Order = uint8_t(id - kCmdBringForward)});
        return true;
    }
    ChangeLayout(doc, objects, id);
    return true;
}
