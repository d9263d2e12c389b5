/*
 * Reads cursor pictures from a text and renders one by name into an image with its hot spot. Parse
 * turns the text into a map of sources, and Render draws a source from its letter rows or by
 * laying other named pictures over each other. FindCursorPicture parses the embedded text once and
 * keeps the result; FindCursorPictureIn parses the given text at each call.
 */
#include "forms/CursorPictures.h"

#include "embedded/Cursors.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Layer
{
    std::string Name;
    QPoint Offset;
};

// One picture of the text: its rows of colour letters, or the pictures it lays over
// each other.
struct PictureSource
{
    QPoint HotSpot;
    std::vector<std::string> Rows;
    std::vector<Layer> Layers;
};

using PictureSources = std::map<std::string, PictureSource, std::less<>>;

QRgb ColourOf(char letter)
{
    switch (letter) {
    case '#':
        return qRgb(0, 0, 0);
    case '.':
        return qRgb(255, 255, 255);
    case 'y':
        return qRgb(255, 230, 0);
    case 'r':
        return qRgb(220, 0, 0);
    case 'b':
        return qRgb(0, 0, 220);
    // Any other letter, a space included, is transparent.
    default:
        return qRgba(0, 0, 0, 0);
    }
}

// "NAME x y" and, for a composed picture, "= PART dx dy ...".
bool ReadHeader(const std::string &line, std::string &name, PictureSource &source)
{
    std::istringstream words(line);
    int x = 0, y = 0;
    // Without a name and two numbers the line is no header, and Parse skips it.
    if (!(words >> name >> x >> y))
        return false;
    source.HotSpot = {x, y};
    std::string equals;
    if (!(words >> equals) || equals != "=")
        return true;
    Layer layer;
    int dx = 0, dy = 0;
    // Stops at the first incomplete part and keeps those before it. "A 3 4 = B 0 0 C 8 8" gives
    // hot spot 3, 4 and two layers.
    while (words >> layer.Name >> dx >> dy) {
        layer.Offset = {dx, dy};
        source.Layers.push_back(layer);
    }
    return true;
}

PictureSources Parse(std::string_view text)
{
    PictureSources sources;
    std::istringstream lines{std::string(text)};
    std::string line, name;
    // The picture that takes the next rows, or null when a header is expected. It points into the
    // map, which is sound because std::map does not move its elements on insertion.
    PictureSource *open = nullptr;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            // A blank line ends the picture, so the next line is read as a header.
            open = nullptr;
        } else if (line.front() == ';') {
            // Skipped inside a picture too, so a row cannot begin with a semicolon.
            continue;
        } else if (open) {
            open->Rows.push_back(line);
        } else {
            PictureSource source;
            if (!ReadHeader(line, name, source))
                continue;
            const bool composed = !source.Layers.empty();
            // A name that appears again replaces the earlier picture.
            open = &(sources[name] = source);
            // A composed picture has no rows, so a header may follow it directly.
            if (composed)
                open = nullptr;
        }
    }
    return sources;
}

QImage RowsImage(const std::vector<std::string> &rows)
{
    size_t width = 0;
    for (const std::string &row : rows)
        width = std::max(width, row.size());
    QImage image(int(width), int(rows.size()), QImage::Format_ARGB32);
    // Rows may differ in length; the fill leaves the rest of a short one transparent.
    image.fill(Qt::transparent);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            image.setPixel(int(x), int(y), ColourOf(rows[y][x]));
    return image;
}

// depth keeps a picture that names itself among its parts from running away.
QImage Render(const PictureSources &sources, std::string_view name, int depth)
{
    constexpr int kMaxDepth = 4;
    const auto it = sources.find(name);
    // An unknown name or too deep a nesting gives a null image.
    if (it == sources.end() || depth > kMaxDepth)
        return {};
    const PictureSource &source = it->second;
    if (source.Layers.empty())
        return RowsImage(source.Rows);
    std::vector<std::pair<QImage, QPoint>> parts;
    QSize size;
    for (const Layer &layer : source.Layers) {
        QImage part = Render(sources, layer.Name, depth + 1);
        // The canvas must hold each part at its offset: 16 by 16 at 8, 4 needs 24 by 20. Hence all
        // parts are rendered before the image is made.
        size = size.expandedTo(part.size() + QSize(layer.Offset.x(), layer.Offset.y()));
        parts.emplace_back(std::move(part), layer.Offset);
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Later parts cover earlier ones, so the order in the header matters.
    for (const auto &[part, offset] : parts)
        painter.drawImage(offset, part);
    return image;
}

std::optional<CursorPicture> PictureFrom(const PictureSources &sources, std::string_view name)
{
    const auto it = sources.find(name);
    if (it == sources.end())
        return std::nullopt;
    QImage image = Render(sources, name, 0);
    // A picture with a header but no rows ends here as not found.
    if (image.isNull())
        return std::nullopt;
    return CursorPicture{std::move(image), it->second.HotSpot};
}

} // namespace

std::optional<CursorPicture> FindCursorPicture(std::string_view name)
{
    static const PictureSources sources = Parse(embedded::Cursors());
    return PictureFrom(sources, name);
}

std::optional<CursorPicture> FindCursorPictureIn(std::string_view text, std::string_view name)
{
    return PictureFrom(Parse(text), name);
}
