#pragma once
// The pictures of the program's own mouse pointers, authored as text beside the other
// resources (Cursors.txt) and read on first use: each a small image with its hot spot.
#include <QImage>
#include <QPoint>

#include <optional>
#include <string_view>

struct CursorPicture
{
    QImage Image;
    QPoint HotSpot;
};

// The picture of a name; none for a name the resource does not hold.
std::optional<CursorPicture> FindCursorPicture(std::string_view name);
// The same, read from the given text rather than the resource.
std::optional<CursorPicture> FindCursorPictureIn(std::string_view text, std::string_view name);
