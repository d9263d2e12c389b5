// Pictures and horizontal lines of the HTML reader.
#include "document/TInlineCode.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TShape.h"
#include "files/ReaderToolkit.h"
#include "files/html/HtmlConvert.h"
#include "files/html/HtmlCss.h"
#include "files/html/HtmlPictureSource.h"
#include "files/html/HtmlVocabulary.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

#include <QFile>

#include <cmath>

namespace {

constexpr int32_t kFullWidthTenths = 1000;
constexpr int32_t kRuleGrey = 0x808080;
// A picture shrunk to fit the page stops at 5 percent, even when it is then still too large.
constexpr int32_t kMinFittedScale = 5;
constexpr int32_t kWrapInline = 0;
constexpr int32_t kWrapSquare = 2;
constexpr int32_t kPosRelH = 912;

std::string OwnLower(const THtmlElementState &element, int32_t property)
{
    const WideString *value = OwnCssValue(element, property);
    return value ? LowerAscii(platform::WideToUtf8(*value)) : std::string();
}

TCSS_NumAttrVal OwnLength(const THtmlElementState &element, int32_t property,
                          const THtmlReadState &state)
{
    return ParseCssLength(OwnLower(element, property), element.Format[caSize], state.BaseFontSize);
}

// A scale from the element's own height or width; 0 when it leaves it unset.
int32_t ScaleFrom(const TCSS_NumAttrVal &length, int32_t natural)
{
    // A percentage leaves Twips unset and so counts as no size, as do zero and negative lengths.
    // 1440 twips on a natural 2880 give 50.
    if (!length.Valid || length.Twips == kUnsetHtmlLength || length.Twips <= 0 || natural <= 0)
        return 0;
    return platform::MulDiv(length.Twips, 100, natural);
}

// Works in percent of the natural size. One given side lends its scale to the other, and with
// neither given both are 100, so neither scale is 0 when the fit below divides by it.
void SizePicture(const THtmlElementState &element, TShape &shape, const THtmlReadState &state)
{
    TShapeProps &props = shape.Props;
    int32_t sx = ScaleFrom(OwnLength(element, CssProperty("width"), state), props.NaturalWidth);
    int32_t sy = ScaleFrom(OwnLength(element, CssProperty("height"), state), props.NaturalHeight);
    if (sx == 0 && sy == 0)
        sx = sy = 100;
    else if (sx == 0)
        sx = sy;
    else if (sy == 0)
        sy = sx;
    // These are the largest scales that fit the text area. One factor shrinks both sides, so the
    // proportions asked for survive: 200 by 100 with limits of 150 and 300 gives the factor 0.75,
    // hence 150 by 75.
    const int32_t rw = platform::MulDiv(state.AreaWidth, 100, props.NaturalWidth);
    const int32_t rh = platform::MulDiv(state.AreaHeight, 100, props.NaturalHeight);
    if (sx > rw || sy > rh) {
        const double factor = std::min(double(rw) / sx, double(rh) / sy);
        sx = std::max(kMinFittedScale, static_cast<int32_t>(std::lround(sx * factor)));
        sy = std::max(kMinFittedScale, static_cast<int32_t>(std::lround(sy * factor)));
    }
    props.ScaleX = sx;
    props.ScaleY = sy;
    props.SetProp(kSpLockAspectRatio, 1);
}

// Sets the wrap kind by which PlacePicture chooses between a floating and an inline shape. A value
// other than left or right counts as inline.
void Float(const THtmlElementState &element, TShape &shape)
{
    const std::string side = OwnLower(element, CssProperty("float"));
    if (side == "left" || side == "right") {
        shape.Props.WrapKind = kWrapSquare;
        shape.Props.SetProp(kSpPosH, side == "left" ? 1 : 3);
    } else {
        shape.Props.WrapKind = kWrapInline;
        shape.Props.RemoveProp(kSpPosH);
    }
}

void PlacePicture(ObjectHandle shape, const THtmlElementState &element, THtmlReadState &state)
{
    TPar &par = *state.Context.Par;
    TShapeProps &props = state.Doc.Shape(shape)->Props;
    if (props.WrapKind != kWrapSquare) {
        EmitCharFormat(element, state);
        par.AppendCode(icObject, static_cast<uint32_t>(shape));
        return;
    }
    props.SetProp(kPosRelH, 0);
    // A floating picture needs its scaled size as a rectangle: a natural 2000 at 50 percent gives
    // 1000. SizePicture must have set the scales before.
    props.Rect = {0, 0, platform::MulDiv(props.NaturalWidth, props.ScaleX, 100),
                  platform::MulDiv(props.NaturalHeight, props.ScaleY, 100)};
    LoaderAnchorFloatingShape(shape, state.Context);
}

} // namespace

void ConvertHtmlRule(const THtmlElementState &element, THtmlReadState &state)
{
    auto shape = std::make_unique<TShape>(&state.Doc);
    TShapeProps &props = shape->Props;
    // The percent width is kept in tenths of a percent, so 1000 is the full text width.
    props.SetProp(kSpPctHR, kFullWidthTenths);
    props.SetProp(kSpFillColor, kRuleGrey);
    props.SetProp(kSpAlignHR, 1);
    if (const WideString *align = HtmlAttributeValue(element.Node, "align")) {
        const std::u16string lower = LowerAscii(*align);
        if (lower == u"left")
            props.SetProp(kSpAlignHR, 0);
        else if (lower == u"right")
            props.SetProp(kSpAlignHR, 2);
    }
    // Only a colour set on the line itself replaces the grey.
    if (OwnCssValue(element, CssProperty("color")))
        props.SetProp(kSpFillColor, element.Format[caColor]);
    const TCSS_NumAttrVal height = OwnLength(element, CssProperty("height"), state);
    if (height.Valid && height.Twips != kUnsetHtmlLength && height.Twips > 1)
        props.SetProp(kSpHeightHR, height.Twips);
    const TCSS_NumAttrVal width = OwnLength(element, CssProperty("width"), state);
    if (width.Valid && width.Twips != kUnsetHtmlLength) {
        // An absolute width is held to the text area, and the percentage is set to 0 so that it no
        // longer applies.
        props.SetProp(kSpWidthHR, std::clamp(width.Twips, 0, state.AreaWidth));
        props.SetProp(kSpPctHR, 0);
    } else if (width.Valid && width.UnitKind == cuPercent) {
        // A width of 12.5% becomes 125 tenths. Below 1% or above 100% the value is ignored and the
        // line keeps its full width.
        const double tenths = std::nearbyint(width.Number * 10);
        if (tenths >= 10 && tenths <= kFullWidthTenths)
            props.SetProp(kSpPctHR, static_cast<int32_t>(tenths));
    }
    SetHorizontalLineDefaults(props);
    // On failure the shape is dropped here, before the document or the paragraph refers to it.
    if (!shape->MakeSolidFillPicture())
        return;
    state.Context.Par->AppendCode(icObject,
                                  static_cast<uint32_t>(state.Doc.AddShape(std::move(shape))));
}

void ConvertHtmlPicture(const THtmlElementState &element, THtmlReadState &state)
{
    const WideString source = HtmlPictureSourceOf(HtmlAttributeValue(element.Node, "srcset"),
                                                  HtmlAttributeValue(element.Node, "src"));
    const std::optional<THtmlPictureFile> file = HtmlPictureFile(source, state.SourceUrl);
    if (!file)
        return;
    TShape *shape =
        state.Doc.CreatePictureShapeFromFile(file->Path, pftDetect, kPictureFileNoMessage);
    // Deleted before the null check, so that a picture that fails to load leaves no temporary file
    // behind.
    if (file->Temporary)
        QFile::remove(QString::fromStdU16String(file->Path));
    if (!shape)
        return;
    // The document adds a new shape last.
    const ObjectHandle handle = state.Doc.ShapeHandleCount();
    // The order matters: PlacePicture reads the wrap kind from Float and, for a floating picture,
    // the scales from SizePicture.
    Float(element, *shape);
    SizePicture(element, *shape, state);
    PlacePicture(handle, element, state);
}
