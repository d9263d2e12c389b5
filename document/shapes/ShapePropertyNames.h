#pragma once
// The names of the shape properties the system uses, numbered as the shape properties of
// RTF, and the value each reads as when a shape does not hold it.
#include <cstdint>
#include <span>
#include <string_view>

struct ShapePropertyName
{
    std::string_view name;
    int32_t number;
};

constexpr int kShapePropertyCount = 26;

// The 26 properties, sorted by name case-blind.
std::span<const ShapePropertyName> ShapePropertyNames();
// The number of a property name, case-blind; -1 when unknown.
int32_t ShapePropertyFromName(std::u16string_view name);
// The name of a property number; empty when unknown.
std::string_view ShapePropertyNameOf(int32_t number);
// The value of an absent property; 0x80000000 for properties without a default.
int32_t ShapePropertyDefault(int32_t number);

// A boolean property that RTF names on its own and the binary formats pack, with a bit
// saying it is given (the bit shifted by kShapeFlagUseShift), into one flags property.
struct ShapeFlagName
{
    std::string_view name;
    int32_t number;
    int32_t bit;
};

constexpr int32_t kSpPictureFlags = 319;
constexpr int32_t kPictureBiLevelBit = 1 << 1;
constexpr int32_t kPictureGrayBit = 1 << 2;
constexpr int32_t kShapeFlagUseShift = 16;

std::span<const ShapeFlagName> ShapeFlagNames();
// The flag of a name, case-blind; nullptr when unknown.
const ShapeFlagName *ShapeFlagFromName(std::u16string_view name);
