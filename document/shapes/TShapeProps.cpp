#include "document/shapes/TShapeProps.h"

#include "document/shapes/PicturePropsReader.h"
#include "document/shapes/ShapePropertyNames.h"

#include <algorithm>
#include <string>

namespace {

// Kept explicitly even at their default value, so a reader can tell they were given.
bool KeptAtDefault(int32_t number)
{
    return number == kSpLockAspectRatio || number == kSpLayoutInCell;
}

} // namespace

const std::vector<WrapPoint> &DefaultWrapSquare()
{
    static const std::vector<WrapPoint> square = {{kWrapPolygonUnits, 0},
                                                  {kWrapPolygonUnits, kWrapPolygonUnits},
                                                  {0, kWrapPolygonUnits},
                                                  {0, 0}};
    return square;
}

int32_t TShapeProps::GetProp(int32_t number) const
{
    for (const Pair &p : pairs_)
        if (p.Number == number)
            return p.Value;
    return ShapePropertyDefault(number);
}

bool TShapeProps::HasProp(int32_t number) const
{
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [number](const Pair &p) { return p.Number == number; });
}

void TShapeProps::SetProp(int32_t number, int32_t value)
{
    if (value == kPropUnset || (value == ShapePropertyDefault(number) && !KeptAtDefault(number))) {
        RemoveProp(number);
        return;
    }
    auto at = std::find_if(pairs_.begin(), pairs_.end(),
                           [number](const Pair &p) { return p.Number >= number; });
    if (at != pairs_.end() && at->Number == number)
        at->Value = value;
    else
        pairs_.insert(at, {number, value});
}

void TShapeProps::RemoveProp(int32_t number)
{
    std::erase_if(pairs_, [number](const Pair &p) { return p.Number == number; });
}

bool TShapeProps::HasCustomWrapPolygon() const
{
    return WrapPolygon.size() >= 3 && WrapPolygon != DefaultWrapSquare();
}

AnsiString TShapeProps::WritePictureProps() const
{
    AnsiString text;
    for (const Pair &p : pairs_) {
        const std::string_view name = ShapePropertyNameOf(p.Number);
        if (!name.empty())
            text += "{\\sp{\\sn " + AnsiString(name) + "}{\\sv " + std::to_string(p.Value) + "}}";
    }
    return text;
}

bool TShapeProps::ReadPictureProps(const AnsiString &text)
{
    std::optional<TShapeProps> read = GetPicturePropsReader().Read(text);
    if (!read)
        return false;
    *this = std::move(*read);
    return true;
}
