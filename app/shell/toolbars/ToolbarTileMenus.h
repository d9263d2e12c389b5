#pragma once
// The toolbar drop-downs whose items are pictures: the list gallery of the Bullets,
// Numbering and Outline list buttons, the underline styles and the column presets; also
// the language button's menu of recent languages. The pictures are tiles of one grid,
// column after column; a click runs the tile's action and closes the menu.
#include "app/core/CommandIds.h"

#include "platform/StringTypes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;
class TDoc;

struct TMenuTile
{
    QString Caption;
    bool Checked = false; // the current choice, drawn selected
    bool Marked = false;  // the list gallery: the current paragraph's list
    std::function<void(QPainter &painter, const QRect &rect, const TMenuTile &tile, bool hot)>
        Paint;
    std::function<void()> Click;
};

// The grid of tiles a tile drop-down holds.
class TMenuTileGrid : public QWidget
{
public:
    TMenuTileGrid(QMenu &menu, std::vector<TMenuTile> tiles, QSize tile, int perColumn);

    const std::vector<TMenuTile> &Tiles() const { return tiles_; }
    QRect TileRect(int index) const;
    int TileAt(QPoint at) const;
    // What a click on the tile does: the menu closes, then the tile's action runs.
    void ClickTile(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QMenu &menu_;
    std::vector<TMenuTile> tiles_;
    QSize tile_;
    int perColumn_;
    int hot_ = -1;
};

// Fills the menu when the command's drop-down is one of these; false otherwise.
bool FillTileDropDown(QMenu &menu, TCommandId command);
// The grid in a menu filled by FillTileDropDown; nullptr when none.
TMenuTileGrid *MenuTileGrid(const QMenu &menu);

// The 250 x 100 picture of a table template's first page (scaled by the screen), its
// margins trimmed and its bottom fading into the background; made again only when the
// file's time changed. A null image when the file does not load.
QImage QuickTablePreview(const WideString &path);
// A menu item showing the picture with the caption under it; a click triggers the item.
QAction *AddPictureItem(QMenu &menu, const QString &caption, const QImage &picture);

// The underline styles in the menu's order.
const std::vector<int32_t> &UnderlineMenuStyles();
// The column layouts of the column menu, in its order: one, three, five, narrow left, two,
// four, six columns, narrow right.
constexpr int kColumnMenuItems = 8;
struct TSectionFormat;
struct TPageSetup;
TSectionFormat ColumnMenuLayout(int item, const TPageSetup &setup);
