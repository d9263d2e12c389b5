/*
 * Stores shape properties as a sorted list of pairs and converts them to and from RTF groups.
 * Reads fall back to the property's default when no pair exists, and SetProp in turn drops a pair
 * that merely repeats the default. The flag methods pack two bits per flag into one such value and
 * go through GetProp and SetProp, so they follow the same rule. Writing walks the pairs through
 * NamedValues, so absent properties produce no text.
 */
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

// The order of the points matters, because HasCustomWrapPolygon compares them one by one: the same
// square started at another corner counts as custom.
const std::vector<WrapPoint> &DefaultWrapSquare()
{
    static const std::vector<WrapPoint> square = {{kWrapPolygonUnits, 0},
                                                  {kWrapPolygonUnits, kWrapPolygonUnits},
                                                  {0, kWrapPolygonUnits},
                                                  {0, 0}};
    return square;
}

// The result alone does not tell a stored value from a default; HasProp does.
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

// Setting a default value or kPropUnset removes the pair, except that the KeptAtDefault numbers
// stay at their default. Otherwise the pair goes before the first number not below it: with 120
// and 385 present, 260 lands between them.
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

void TShapeProps::SetFlag(int32_t number, int32_t bit, bool on)
{
    // The shifted bit records that the flag was given, so switching a flag off still differs from
    // never setting it.
    int32_t flags = GetProp(number) | bit << kShapeFlagUseShift;
    flags = on ? flags | bit : flags & ~bit;
    SetProp(number, flags);
}

std::optional<bool> TShapeProps::Flag(int32_t number, int32_t bit) const
{
    const int32_t flags = GetProp(number);
    // The shift binds tighter than the mask, so this tests the "given" bit and not the flag
    // itself.
    if ((flags & bit << kShapeFlagUseShift) == 0)
        return std::nullopt;
    return (flags & bit) != 0;
}

std::vector<TShapeProps::NamedValue> TShapeProps::NamedValues() const
{
    std::vector<NamedValue> named;
    for (const Pair &p : pairs_) {
        const std::string_view name = ShapePropertyNameOf(p.Number);
        if (!name.empty())
            named.push_back({name, p.Number, p.Value});
        // A flags property may have a name of its own as well, in which case it yields both that
        // entry and one for each given flag.
        for (const ShapeFlagName &flag : ShapeFlagNames())
            if (flag.number == p.Number)
                if (const std::optional<bool> on = Flag(p.Number, flag.bit))
                    named.push_back({flag.name, p.Number, *on ? 1 : 0});
    }
    return named;
}

bool TShapeProps::HasCustomWrapPolygon() const
{
    return WrapPolygon.size() >= 3 && WrapPolygon != DefaultWrapSquare();
}

AnsiString TShapeProps::WritePictureProps() const
{
    AnsiString text;
    for (const NamedValue &v : NamedValues())
        text += "{\\sp{\\sn " + AnsiString(v.Name) + "}{\\sv " + std::to_string(v.Value) + "}}";
    return text;
}

// The new set is built apart and then replaces this one entirely, fixed fields such as size and
// wrapping included; nothing is merged.
bool TShapeProps::ReadPictureProps(const AnsiString &text)
{
    std::optional<TShapeProps> read = GetPicturePropsReader().Read(text);
    if (!read)
        return false;
    *this = std::move(*read);
    return true;
}
