#include "files/ShapeDump.h"

#include "document/ShapePropertyNames.h"
#include "document/TDoc.h"
#include "document/TShape.h"

#include <string>

namespace {

const char *KindName(uint8_t kind)
{
    switch (kind) {
    case gkMetafile:
        return "metafile";
    case gkPng:
        return "png";
    case gkJpeg:
        return "jpeg";
    case gkSvg:
        return "svg";
    default:
        return "none";
    }
}

AnsiString PropsText(const TShapeProps &props)
{
    AnsiString text;
    for (const TShapeProps::Pair &pair : props.Pairs()) {
        std::string_view name;
        for (const ShapePropertyName &p : ShapePropertyNames())
            if (p.number == pair.Number)
                name = p.name;
        text += (text.empty() ? "" : ",") + AnsiString(name) + "=" + std::to_string(pair.Value);
    }
    return text;
}

} // namespace

void DumpShapes(const TDoc &doc, AnsiString &out)
{
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
        const TShape *shape = doc.Shape(h);
        if (!shape)
            continue;
        const TShapeProps &props = shape->Props;
        const TDocGraphic &picture = shape->Picture();
        const auto number = [](int64_t n) { return std::to_string(n); };
        out += "shape " + number(h) + " kind=" + KindName(picture.ImageKind) +
               (picture.FromWindowsMetafile ? " wmf" : "") + " natural=" +
               number(props.NaturalWidth) + "x" + number(props.NaturalHeight) + " scale=" +
               number(props.ScaleX) + "x" + number(props.ScaleY);
        if (props.FitToTextWidth)
            out += " fit=" + number(props.UniformScale);
        if (shape->IsHorizontalRule())
            out += " rule";
        if (!props.WrapPolygon.empty())
            out += " polygon=" + number(int64_t(props.WrapPolygon.size()));
        out += " bytes=" + number(int64_t(picture.ReadSourceBytes().size())) +
               " props=" + PropsText(props) + "\n";
    }
}
