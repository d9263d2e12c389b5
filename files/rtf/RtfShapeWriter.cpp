// A floating shape as a {\shp} group: its rectangle and placement words, then its
// properties with its picture as the value of pib and its own wrap polygon written
// closed. No result group or fallback picture goes with it.
#include "document/TDoc.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfWriterPrimitives.h"

#include <string>

namespace {

// posh and posv values that align the shape: its page position follows from them.
bool IsAligned(int32_t position)
{
    return position == kPosLeft || position == kPosCentre || position == kPosRight;
}

void WriteRectangle(TRtfWriterState &state, const TShape &shape)
{
    const ShapeRect &rect = shape.Props.Rect;
    RtfWriteWordInt(state, RtfKeyword("shpleft"), rect.Left);
    RtfWriteWordInt(state, RtfKeyword("shptop"), rect.Top);
    RtfWriteWordInt(state, RtfKeyword("shpright"), rect.Right);
    RtfWriteWordInt(state, RtfKeyword("shpbottom"), rect.Bottom);
    const TRect &page = shape.PlacedRect;
    if (page.IsEmpty())
        return;
    if (!IsAligned(shape.Props.GetProp(kSpPosH))) {
        RtfWriteWordInt(state, RtfKeyword("shpleftpg"), page.left);
        RtfWriteWordInt(state, RtfKeyword("shprightpg"), page.right);
    }
    if (!IsAligned(shape.Props.GetProp(kSpPosV))) {
        RtfWriteWordInt(state, RtfKeyword("shptoppg"), page.top);
        RtfWriteWordInt(state, RtfKeyword("shpbottompg"), page.bottom);
    }
}

// "8;n;(x,y)..." with the first point repeated at the end.
AnsiString PolygonValue(const std::vector<WrapPoint> &polygon)
{
    AnsiString text = "8;" + std::to_string(polygon.size() + 1);
    const auto point = [&text](const WrapPoint &p) {
        text += ";(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    };
    for (const WrapPoint &p : polygon)
        point(p);
    point(polygon.front());
    return text;
}

void WriteProperties(TRtfWriterState &state, TShape &shape)
{
    // pib and the polygon stand in the list by number; their values are written apart.
    TShapeProps listed = shape.Props;
    listed.SetProp(kSpPib, 0);
    const bool polygon = shape.Props.HasCustomWrapPolygon();
    if (polygon)
        listed.SetProp(kSpWrapPolygonVertices, 0);
    for (const TShapeProps::NamedValue &pair : listed.NamedValues()) {
        RtfWriteLiteral(state, "{\\sp{\\sn " + AnsiString(pair.Name) + "}{\\sv ");
        if (pair.Number == kSpPib)
            RtfWritePicture(state, shape);
        else if (pair.Number == kSpWrapPolygonVertices)
            RtfWriteLiteral(state, PolygonValue(shape.Props.WrapPolygon));
        else
            RtfWriteLiteral(state, std::to_string(pair.Value));
        RtfWriteLiteral(state, "}}");
    }
}

} // namespace

void RtfWriteShape(TRtfWriterState &state, TShape &shape, int32_t anchorPar)
{
    const TShapeProps &props = shape.Props;
    RtfOpenGroupWord(state, RtfKeyword("shp"));
    RtfOpenDestination(state, RtfKeyword("shpinst"));
    WriteRectangle(state, shape);
    const bool inHeader = state.Context.Doc.StoryOfPar(anchorPar) == spHeadersFooters;
    RtfWriteWordInt(state, RtfKeyword("shpfhdr"), inHeader ? 1 : 0);
    RtfWriteWordInt(state, RtfKeyword("shpwr"), props.WrapKind);
    RtfWriteWordInt(state, RtfKeyword("shpwrk"), props.WrapSide);
    RtfWriteWordInt(state, RtfKeyword("shpz"), props.StackingOrder);
    RtfWriteLiteral(state, "\\shpbxignore\\shpbyignore");
    WriteProperties(state, shape);
    RtfWriteLiteral(state, "}}");
}
