// Build step: composes the toolbar image strip (one row of 24 x 24 tiles) from the tile
// list of resources/toolbarimages. Each tile's line names its command, which must be the
// command of that tile in the image-command table, and its picture: an SVG of the icon
// theme or of the tile folder, optionally with a small sign of the folder's signs/ in the
// lower right corner. Lettered tiles are refused: every command gets a picture.
// Usage: toolbarstrip <ImageCommands.txt> <Tiles.txt> <theme folder> <output.png>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 24;
// The theme's pictures are drawn for 22 pixels; centred, they stay on whole pixels.
constexpr int kThemeDesignSize = 22;
// A sign covers the lower right corner; the picture is cleared a pixel around it.
constexpr int kSignSize = 10;
constexpr int kSignOffset = kTile - kSignSize - 1;
constexpr int kSignHalo = 1;
// Theme names without a context are actions.
const QString kDefaultContext = "actions";

struct TileLine
{
    long command = 0;
    std::string source;
};

bool Meaningful(const std::string &line)
{
    return !line.empty() && line[0] != ';';
}

std::vector<std::string> ReadLines(const char *path)
{
    std::ifstream input(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Meaningful(line))
            lines.push_back(line);
    }
    return lines;
}

// "NAME" or "CONTEXT/NAME" of the theme, at its design size.
QString ThemeFile(const QString &themeFolder, const QString &name)
{
    const QString context = name.contains('/') ? name.section('/', 0, 0) : kDefaultContext;
    return themeFolder + '/' + context + '/' + QString::number(kThemeDesignSize) + '/' +
           name.section('/', -1) + ".svg";
}

// Renders the SVG centred in the square at its own size, or fitted when it is larger.
std::string RenderSvg(QPainter &painter, const QString &file, const QRectF &square)
{
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return "no SVG " + file.toStdString();
    const QSizeF own = svg.defaultSize();
    const qreal side = std::min({own.width(), own.height(), square.width()});
    const QPointF centre = square.center();
    svg.render(&painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    return {};
}

std::string DrawSign(QPainter &painter, const QString &tileFolder, const QString &sign)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRect(kSignOffset - kSignHalo, kSignOffset - kSignHalo,
                           kSignSize + 2 * kSignHalo, kSignSize + 2 * kSignHalo),
                     Qt::transparent);
    painter.restore();
    return RenderSvg(painter, tileFolder + "/signs/" + sign + ".svg",
                     QRectF(kSignOffset, kSignOffset, kSignSize, kSignSize));
}

// Draws one tile; an empty error means it was drawn.
std::string DrawTile(QPainter &painter, const TileLine &tile, const QString &themeFolder,
                     const QString &tileFolder)
{
    const QString source = QString::fromStdString(tile.source);
    const QString kind = source.section(':', 0, 0);
    const QString picture = source.section(':', 1).section('+', 0, 0);
    const QString sign = source.section('+', 1);
    std::string error;
    if (kind == "theme")
        error = RenderSvg(painter, ThemeFile(themeFolder, picture), QRectF(0, 0, kTile, kTile));
    else if (kind == "svg")
        error = RenderSvg(painter, tileFolder + '/' + picture, QRectF(0, 0, kTile, kTile));
    else if (kind == "label")
        return "a lettered tile (" + tile.source + "): give the command a picture";
    else
        return "unknown source " + tile.source;
    if (error.empty() && !sign.isEmpty())
        error = DrawSign(painter, tileFolder, sign);
    return error;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr
            << "usage: toolbarstrip <ImageCommands.txt> <Tiles.txt> <theme folder> <out.png>\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::vector<std::string> commands = ReadLines(argv[1]);
    const std::vector<std::string> tileLines = ReadLines(argv[2]);
    if (commands.size() != tileLines.size() + 1) {
        std::cerr << "toolbarstrip: " << commands.size() - 1 << " tiles in the table, "
                  << tileLines.size() << " pictures\n";
        return 1;
    }
    const QString tileFolder = QFileInfo(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QString themeFolder = QString::fromLocal8Bit(argv[3]);
    QImage strip(kTile * static_cast<int>(commands.size()), kTile, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (size_t i = 0; i < tileLines.size(); ++i) {
        const std::string &line = tileLines[i];
        const size_t tilde = line.find('~');
        TileLine tile{std::stol(line.substr(0, tilde)), line.substr(tilde + 1)};
        if (std::to_string(tile.command) != commands[i + 1]) {
            std::cerr << "toolbarstrip: tile " << i + 1 << " is " << commands[i + 1]
                      << " in the table, " << tile.command << " in the pictures\n";
            return 1;
        }
        painter.save();
        painter.translate(kTile * static_cast<int>(i + 1), 0);
        const std::string error = DrawTile(painter, tile, themeFolder, tileFolder);
        painter.restore();
        if (!error.empty()) {
            std::cerr << "toolbarstrip: tile " << i + 1 << ": " << error << '\n';
            return 1;
        }
    }
    painter.end();
    return strip.save(QString::fromLocal8Bit(argv[4]), "PNG") ? 0 : 1;
}
