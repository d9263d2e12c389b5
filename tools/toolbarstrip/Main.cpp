// Build step: composes the toolbar image strip (one row of 24 x 24 tiles) from the tile
// list of resources/toolbarimages. Each tile's line names its command, which must be the
// command of that tile in the image-command table, and its source: a picture of the icon
// theme, an SVG file of the tile folder, or a short text drawn as a lettered tile.
// Usage: toolbarstrip <ImageCommands.txt> <Tiles.txt> <theme folder> <output.png>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 24;
constexpr int kLabelRadius = 4;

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

// A band of command ids keeps one tint, so related commands look related.
QColor LabelTint(long command)
{
    static const QColor kTints[] = {QColor(0x2a, 0x5d, 0xb0), QColor(0x2e, 0x7d, 0x32),
                                    QColor(0xb0, 0x5a, 0x1e), QColor(0x7b, 0x3f, 0xa0),
                                    QColor(0x00, 0x7c, 0x89), QColor(0xa0, 0x2b, 0x4a)};
    constexpr long kBand = 3000;
    return kTints[(command / kBand) % std::size(kTints)];
}

void DrawLabel(QPainter &painter, long command, const QString &text)
{
    const QColor tint = LabelTint(command);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(tint);
    painter.setBrush(tint.lighter(185));
    painter.drawRoundedRect(QRectF(1.5, 1.5, kTile - 3, kTile - 3), kLabelRadius, kLabelRadius);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(text.size() > 2 ? 8 : text.size() > 1 ? 10 : 13);
    painter.setFont(font);
    painter.setPen(tint.darker(150));
    painter.drawText(QRect(0, 0, kTile, kTile), Qt::AlignCenter, text);
}

// Draws one tile; an empty error means it was drawn.
std::string DrawTile(QPainter &painter, const TileLine &tile, const QString &themeFolder,
                     const QString &tileFolder)
{
    const QString source = QString::fromStdString(tile.source);
    const QString kind = source.section(':', 0, 0);
    const QString name = source.section(':', 1);
    if (kind == "theme") {
        const QImage picture(themeFolder + '/' + name + ".png");
        if (picture.size() != QSize(kTile, kTile))
            return "no 24 x 24 theme picture " + name.toStdString();
        painter.drawImage(0, 0, picture);
    } else if (kind == "svg") {
        QSvgRenderer svg(tileFolder + '/' + name);
        if (!svg.isValid())
            return "no SVG " + name.toStdString();
        svg.render(&painter, QRectF(0, 0, kTile, kTile));
    } else if (kind == "label" && !name.isEmpty()) {
        DrawLabel(painter, tile.command, name);
    } else {
        return "unknown source " + tile.source;
    }
    return {};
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
