#pragma once
// The Picture dialog's rules without its window: the values shown for one or more
// pictures (a value that differs between them is unset), which controls are enabled, and
// each change applied to every picture's copy of its properties: wrap style and side,
// distances from the text, horizontal and vertical position, size and scale, the locked
// aspect, "Zoom to fit page", and the information label.
#include "document/shapes/PlacementFrame.h"
#include "document/shapes/TShapeProps.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TShape;

constexpr int32_t kPictureWrapStyles = 7;
constexpr int32_t kMinPictureScale = 5; // percent
constexpr int32_t kMaxPictureScale = 1000;
constexpr int32_t kMaxWrapDistanceTwips = 31680;
constexpr int32_t kMaxAbsolutePositionTwips = 31680;

// The wrap styles in the order of the dialog's thumbnails.
enum TPictureWrapStyle : int32_t
{
    pwsInLine = 0,
    pwsSquare = 1,
    pwsTight = 2,
    pwsThrough = 3,
    pwsTopAndBottom = 4,
    pwsBehind = 5,
    pwsInFront = 6,
};

enum TPictureAxis : int32_t
{
    paHorizontal = 0,
    paVertical = 1,
};

// The distance edits in the dialog's order.
enum TWrapDistance : int32_t
{
    wdTop = 0,
    wdLeft = 1,
    wdRight = 2,
    wdBottom = 3,
};

// What the information label tells of a picture, and where its anchor line is laid out.
struct PictureFacts
{
    AnsiString FormatName;
    int64_t DataSize = 0;
    bool Bitmap = false;
    int32_t PixelWidth = 0, PixelHeight = 0;
    std::optional<PlacementFrame> Frame; // none when its anchor is not laid out
};

struct PictureFormatItem
{
    TShape *Shape = nullptr;
    TShapeProps Props; // the copy being edited
    PictureFacts Facts;
    double AspectRatio = 1.0; // width / height kept while the aspect is locked
};

// A value every picture shares, or none.
template <class T> using Shared = std::optional<T>;

struct PictureAxisValues
{
    Shared<bool> Absolute;
    Shared<int32_t> Alignment; // row of the alignment box: posh or posv less 1
    Shared<int32_t> Relation;  // posrelh or posrelv
    Shared<int32_t> Position;  // twips, of an absolute position
};

struct PictureShownValues
{
    Shared<int32_t> WrapStyle;
    Shared<int32_t> WrapSide;
    std::array<Shared<int32_t>, 4> Distances; // twips, by TWrapDistance
    std::array<PictureAxisValues, 2> Axes;    // by TPictureAxis
    Shared<int32_t> Width, Height;            // twips
    Shared<int32_t> ScaleX, ScaleY;           // percent
    Shared<bool> LockAspect, ZoomToFit;
};

struct PictureEnabledControls
{
    bool WrapSide = false; // the side buttons, left and right distances
    bool TopBottomDistance = false;
    bool Position = false;
    std::array<bool, 2> Alignment{}; // the alignment box and its reference, by axis
    std::array<bool, 2> Absolute{};  // the value and its reference, by axis
    bool ZoomToFit = false;
};

class PictureFormatModel
{
public:
    // The shapes with the copies of their properties; the facts of each come from its
    // picture and its laid-out anchor line.
    PictureFormatModel(const std::vector<TShape *> &shapes, const std::vector<TShapeProps> &props);
    // Pictures whose facts are given.
    explicit PictureFormatModel(std::vector<PictureFormatItem> items);

    const std::vector<PictureFormatItem> &Items() const { return items_; }
    std::vector<TShapeProps> EditedProps() const;

    PictureShownValues Shown() const;
    PictureEnabledControls Enabled() const;
    // "Picture", or "Pictures (n)".
    AnsiString Caption() const;
    AnsiString InfoText() const;
    // The largest natural width and height among the pictures, twips.
    int32_t LargestNaturalSide() const;

    void SetWrapStyle(int32_t style);
    void SetWrapSide(int32_t side);
    void SetDistance(int32_t which, int32_t twips);

    void ChooseAlignment(int32_t axis);
    void SetAlignment(int32_t axis, int32_t row);
    void SetRelation(int32_t axis, int32_t relation);
    void ChooseAbsolute(int32_t axis);
    void SetAbsolutePosition(int32_t axis, int32_t twips);

    void SetWidth(int32_t twips);
    void SetHeight(int32_t twips);
    void SetScale(int32_t axis, int32_t percent);
    void SetLockAspect(bool locked);
    void SetZoomToFit(bool zoom);

private:
    void SetSide(PictureFormatItem &item, int32_t axis, int32_t twips);
    void Reexpress(PictureFormatItem &item, int32_t axis, int32_t position, int32_t relation);

    std::vector<PictureFormatItem> items_;
};

// The format's name, data size and pixel size of a shape's picture, and its anchor line's
// placement frame when laid out.
PictureFacts ReadPictureFacts(TShape &shape);
// The wrap style a picture shows.
int32_t WrapStyleOf(const TShapeProps &props);
// The aspect ratio the properties give: floating, the rectangle's; in line, the scaled
// natural size's.
double AspectRatioOf(const TShapeProps &props);
