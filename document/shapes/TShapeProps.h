#pragma once
// The properties of a shape: (number, value) pairs numbered as the shape properties of
// RTF, kept in ascending number order with each number at most once, plus the fixed
// fields every shape has (natural size, scales, wrapping, stacking order, rectangle). A
// value equal to a property's default is kept as "absent", so two sets that read alike
// compare equal and the writers write only what differs.
#include "platform/LengthUnits.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Property numbers the system acts on (the names are in ShapePropertyNames).
constexpr int32_t kSpShapeType = 1;
constexpr int32_t kSpLockAspectRatio = 120;
constexpr int32_t kSpPib = 260;
constexpr int32_t kSpFillColor = 385;
constexpr int32_t kSpWrapPolygonVertices = 899;
constexpr int32_t kSpWrapDistLeft = 900;
constexpr int32_t kSpWrapDistTop = 901;
constexpr int32_t kSpWrapDistRight = 902;
constexpr int32_t kSpWrapDistBottom = 903;
constexpr int32_t kSpPosH = 911;
constexpr int32_t kSpPosRelH = 912;
constexpr int32_t kSpPosV = 913;
constexpr int32_t kSpPosRelV = 914;
constexpr int32_t kSpPctHR = 915;
constexpr int32_t kSpAlignHR = 916;
constexpr int32_t kSpHeightHR = 917;
constexpr int32_t kSpWidthHR = 918;
constexpr int32_t kSpLayoutInCell = 944;
constexpr int32_t kSpStandardHR = 946;
constexpr int32_t kSpNoShadeHR = 947;
constexpr int32_t kSpHorizRule = 948;
constexpr int32_t kSpBehindDocument = 954;

// Wrap kinds and sides.
constexpr int32_t kWrapInline = 0;
constexpr int32_t kWrapTopBottom = 1;
constexpr int32_t kWrapSquare = 2;
constexpr int32_t kWrapNone = 3;
constexpr int32_t kWrapTight = 4;
constexpr int32_t kWrapThrough = 5;
constexpr int32_t kWrapSideBoth = 0;
constexpr int32_t kWrapSideLeft = 1;  // text on the left only
constexpr int32_t kWrapSideRight = 2; // text on the right only
constexpr int32_t kWrapSideLarger = 3;

// posh and posv alignments, posrelh and posrelv references.
constexpr int32_t kPosAbsolute = 0;
constexpr int32_t kPosLeft = 1; // top for posv
constexpr int32_t kPosCentre = 2;
constexpr int32_t kPosRight = 3; // bottom for posv
constexpr int32_t kPosInside = 4;
constexpr int32_t kPosOutside = 5;
constexpr int32_t kRelMargin = 0;
constexpr int32_t kRelPage = 1;
constexpr int32_t kRelColumn = 2;          // paragraph for posrelv
constexpr int32_t kRelCharacter = 3;       // line for posrelv
constexpr int32_t kRelLeftMarginArea = 4;  // top margin area for posrelv
constexpr int32_t kRelRightMarginArea = 5; // bottom margin area for posrelv
constexpr int32_t kRelInsideMarginArea = 6;
constexpr int32_t kRelOutsideMarginArea = 7;
// Wrap distances are EMU (kEmuPerTwip).

constexpr int32_t kShapeTypePictureFrame = 75;
constexpr int32_t kShapeTypeTextBox = 202;
constexpr int32_t kPropUnset = INT32_MIN; // 0x80000000: absent, or a rectangle side unset
// Wrap polygons are in units of 21600 across the shape's rectangle.
constexpr int32_t kWrapPolygonUnits = 21600;

using WrapPoint = std::pair<int32_t, int32_t>;

struct ShapeRect
{
    int32_t Left = kPropUnset, Top = kPropUnset, Right = kPropUnset, Bottom = kPropUnset;
    bool operator==(const ShapeRect &) const = default;
};

class TShapeProps
{
public:
    struct Pair
    {
        int32_t Number;
        int32_t Value;
        bool operator==(const Pair &) const = default;
    };

    int32_t GetProp(int32_t number) const;
    bool HasProp(int32_t number) const;
    void SetProp(int32_t number, int32_t value);
    void RemoveProp(int32_t number);
    const std::vector<Pair> &Pairs() const { return pairs_; }
    // One flag of a flags property (ShapePropertyNames.h), marked as given.
    void SetFlag(int32_t number, int32_t bit, bool on);
    // The flag when the property gives it.
    std::optional<bool> Flag(int32_t number, int32_t bit) const;

    struct NamedValue
    {
        std::string_view Name;
        int32_t Number;
        int32_t Value;
    };
    // Each pair of a property RTF names, a flags property as each flag it gives.
    std::vector<NamedValue> NamedValues() const;

    void Assign(const TShapeProps &other) { *this = other; }
    bool Equals(const TShapeProps &other) const { return *this == other; }
    bool operator==(const TShapeProps &) const = default;

    // Fewer than three points or exactly the default square is no custom polygon.
    bool HasCustomWrapPolygon() const;
    // "{\sp{\sn name}{\sv value}}" for each named value.
    AnsiString WritePictureProps() const;
    // The properties of the first picture that the RTF text of such groups gives, through
    // the reader the files layer installs; false (and nothing changed) when it gives none.
    bool ReadPictureProps(const AnsiString &text);

    int32_t NaturalWidth = 0; // twips at 100 %
    int32_t NaturalHeight = 0;
    int32_t ScaleX = 0; // percent
    int32_t ScaleY = 0;
    bool FitToTextWidth = false;
    int32_t UniformScale = 0; // percent, computed by layout while FitToTextWidth is set
    int32_t WrapKind = 0;     // 0 inline, 1 top and bottom, 2 square, 3 none, 4 tight, 5 through
    int32_t WrapSide = 0;
    std::vector<WrapPoint> WrapPolygon;
    int32_t StackingOrder = 0;
    ShapeRect Rect;

private:
    std::vector<Pair> pairs_;
};

// The default wrap polygon: the shape's whole rectangle.
const std::vector<WrapPoint> &DefaultWrapSquare();
