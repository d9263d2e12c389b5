#pragma once

// A rectangle of a shape group's coordinate space, or of the place the group takes, by its
// edges.
struct TSpaceRect
{
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A group's coordinate space stretched onto the rectangle the group takes, which places the
// group's members. An axis without extent collapses onto the target's near edge. Mapped
// coordinates are held within plus or minus `limit`, so that a damaged file's values still
// fit the reader's integers.
class GroupSpaceMapping
{
public:
    GroupSpaceMapping(const TSpaceRect &space, const TSpaceRect &target, double limit)
        : space_(space), target_(target), limit_(limit)
    {
    }

    // The rectangle in the target's terms, left above right and top above bottom.
    TSpaceRect Map(const TSpaceRect &rect) const;

private:
    double X(double x) const;
    double Y(double y) const;
    double Along(double value, double from, double to, double targetFrom, double targetTo) const;

    TSpaceRect space_, target_;
    double limit_;
};
