#include "wordformats/docx/DocxPictureEffects.h"

#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "files/xml/TXML.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace {

// a:lum percentages are thousandths of a percent: 100000 is full scale.
constexpr double kLumFull = 100000.0;
// Brightness of full scale in the shape property is half the fixed one.
constexpr double kBrightnessFull = kFixedOne / 2.0;
constexpr int32_t kBiLevelThreshold = 50000;

int32_t Rounded(double value)
{
    return static_cast<int32_t>(
        std::clamp(std::round(value), double(INT32_MIN + 1), double(INT32_MAX)));
}

int32_t LumAttribute(TXML *element, std::string_view name, int32_t def)
{
    AnsiString text;
    return TXML::GetAttribute(element, name, text) ? XmlInt(text, def) : def;
}

// A VML fraction: "19661f" in 65536ths, otherwise a decimal number.
std::optional<int32_t> VmlFixed(TXML *element, std::string_view name)
{
    AnsiString text;
    if (!TXML::GetAttribute(element, name, text) || text.empty())
        return std::nullopt;
    const bool fixed = text.back() == 'f';
    if (fixed)
        text.pop_back();
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return Rounded(fixed ? value : value * kFixedOne);
}

// A VML boolean attribute: "t" or "true" is on, anything else given is off.
bool VmlTrue(TXML *element, std::string_view name, bool &on)
{
    AnsiString text;
    if (!TXML::GetAttribute(element, name, text))
        return false;
    on = text == "t" || text == "true";
    return true;
}

void ReadBlip(TXML *blip, TShapeProps &props)
{
    TXML *lum = TXML::FindChild(blip, "a:lum");
    if (lum != TXML::EmptyNode()) {
        props.SetProp(kSpPictureBrightness, BrightnessFromLum(LumAttribute(lum, "bright", 0)));
        props.SetProp(kSpPictureContrast, ContrastFromLum(LumAttribute(lum, "contrast", 0)));
    }
    if (TXML::FindChild(blip, "a:grayscl") != TXML::EmptyNode())
        props.SetFlag(kSpPictureFlags, kPictureGrayBit, true);
    if (TXML::FindChild(blip, "a:biLevel") != TXML::EmptyNode())
        props.SetFlag(kSpPictureFlags, kPictureBiLevelBit, true);
}

void ReadImageData(TXML *imageData, TShapeProps &props)
{
    if (const std::optional<int32_t> gain = VmlFixed(imageData, "gain"))
        props.SetProp(kSpPictureContrast, *gain);
    if (const std::optional<int32_t> black = VmlFixed(imageData, "blacklevel"))
        props.SetProp(kSpPictureBrightness, *black);
    bool on = false;
    if (VmlTrue(imageData, "grayscale", on))
        props.SetFlag(kSpPictureFlags, kPictureGrayBit, on);
    if (VmlTrue(imageData, "bilevel", on))
        props.SetFlag(kSpPictureFlags, kPictureBiLevelBit, on);
}

} // namespace

int32_t BrightnessFromLum(int32_t bright)
{
    return Rounded(bright / kLumFull * kBrightnessFull);
}

int32_t ContrastFromLum(int32_t contrast)
{
    if (contrast <= 0)
        return Rounded((kLumFull + contrast) / kLumFull * kFixedOne);
    if (contrast >= kLumFull)
        return INT32_MAX;
    return Rounded(kFixedOne * kLumFull / (kLumFull - contrast));
}

int32_t LumFromBrightness(int32_t brightness)
{
    return Rounded(brightness / kBrightnessFull * kLumFull);
}

int32_t LumFromContrast(int32_t contrast)
{
    if (contrast <= kFixedOne)
        return Rounded(double(contrast) / kFixedOne * kLumFull - kLumFull);
    return Rounded(kLumFull - kFixedOne * kLumFull / contrast);
}

void DocxReadPictureEffects(TXML *element, TShapeProps &props)
{
    if (element->Name == "a:blip")
        ReadBlip(element, props);
    else if (element->Name == "v:imagedata")
        ReadImageData(element, props);
}

void DocxWriteBlipEffects(TXML *blip, const TShapeProps &props)
{
    const PictureEffects effects = PictureEffectsOf(props);
    if (effects.BiLevel)
        TXML::AddAttributeInt(TXML::AddElement(blip, "a:biLevel"), "thresh", kBiLevelThreshold);
    if (effects.Grey)
        TXML::AddElement(blip, "a:grayscl");
    if (effects.Brightness == 0 && effects.Contrast == kFixedOne)
        return;
    TXML *lum = TXML::AddElement(blip, "a:lum");
    if (effects.Brightness != 0)
        TXML::AddAttributeInt(lum, "bright", LumFromBrightness(effects.Brightness));
    if (effects.Contrast != kFixedOne)
        TXML::AddAttributeInt(lum, "contrast", LumFromContrast(effects.Contrast));
}

void DocxWriteImageDataEffects(TXML *imageData, const TShapeProps &props)
{
    const PictureEffects effects = PictureEffectsOf(props);
    if (effects.Contrast != kFixedOne)
        TXML::AddAttribute(imageData, "gain", std::to_string(effects.Contrast) + "f");
    if (effects.Brightness != 0)
        TXML::AddAttribute(imageData, "blacklevel", std::to_string(effects.Brightness) + "f");
    if (effects.Grey)
        TXML::AddAttribute(imageData, "grayscale", "t");
    if (effects.BiLevel)
        TXML::AddAttribute(imageData, "bilevel", "t");
}
