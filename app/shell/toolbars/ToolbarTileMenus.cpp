/*
 * Builds the drop-downs that show painted tiles instead of plain menu text, and the language
 * history items. FillTileDropDown picks a filler by command; the filler reads the state of the
 * target document and makes a list of tiles, each with a paint and a click function. A
 * TMenuTileGrid inside a QWidgetAction lays the tiles out column by column, tracks the hot one and
 * runs the click after closing the menu. Those functions run long after the filler has returned,
 * so they capture values and look the target document up again. Quick table previews are rendered
 * from the files and cached here.
 */
#include "app/shell/toolbars/ToolbarTileMenus.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/program/ProgramSpelling.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarDropDownPlacing.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "dialogs/format/UnderlineStyleBox.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TPageSetup.h"
#include "document/TSectionFormat.h"
#include "docwindow/dialogs/ColumnEditModel.h"
#include "docwindow/dialogs/ColumnPresets.h"
#include "editing/FormatBrush.h"
#include "forms/GuiPalette.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/languages/TLangManager.h"
#include "layout/PageSetupThumbnail.h"
#include "platform/DeviceContext.h"
#include "platform/SystemColors.h"
#include "proofing/LanguageChoice.h"
#include "services/files/TDocPreviewer.h"
#include "sideboard/lists/DrawListPreview.h"
#include "sideboard/lists/GalleryListApplying.h"
#include "sideboard/lists/ListKinds.h"
#include "sideboard/lists/TListGallery.h"

#include <map>

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidgetAction>

namespace {

constexpr int32_t kUnderlineItemWidth = 100; // at 96 DPI, scaled by the UI font
constexpr int32_t kMenuMargin = 3;
constexpr int32_t kPreviewInset = 3;
constexpr int32_t kColumnPageSide = 72;
constexpr int32_t kColumnCaptionRoom = 4;
constexpr int32_t kPresetGap = 720;
constexpr TCommandId kCmdUnderlineMenu = 12160;
constexpr TCommandId kCmdLanguageMenu = 12440;
constexpr TCommandId kCmdColumnMenu = 15600;
constexpr TCommandId kCmdBulletsButton = 9320;
constexpr TCommandId kCmdOutlineButton = 9322;
constexpr int32_t kSpellcheckerTile = 13;
constexpr int32_t kQuickTableWidth = 250; // at 96 DPI
constexpr int32_t kQuickTableHeight = 100;
constexpr int kPreviewTop = 6;
constexpr int kFadeRows = 40;
constexpr int kPictureLeft = 8;
constexpr uint32_t kColumnApplyToChoices = 0x1F;

const QColor kHotFrame(0, 0, 255);
const QColor kPlainFrame(192, 192, 192);
const QColor kListMark(0, 255, 255);

QColor MenuBackground(const QMenu &menu)
{
    return menu.palette().color(QPalette::Window);
}

// The gallery's tile size by kind: bullets, numbering, outline lists.
QSize GalleryTileSize(int32_t kind)
{
    switch (kind) {
    case lkSimpleBulleted:
        return {70, 50};
    case lkSimpleNumbered:
        return {90, 120};
    default:
        return {120, 200};
    }
}

// The bullets and outline buttons are matched by command; the remaining command that
// FillTileDropDown sends here, 9321, gets the numbered kind.
int32_t KindOfButton(TCommandId command)
{
    return command == kCmdBulletsButton   ? lkSimpleBulleted
           : command == kCmdOutlineButton ? lkOutline
                                          : lkSimpleNumbered;
}

// Finds how many tiles fit in one column by letting DropDownColumns place the menu next to a
// one-pixel button at the pointer. Without a screen there, a work area of 1024 x 768 is assumed.
int PerColumn(int items, int itemHeight)
{
    // The button is under the pointer while its menu opens.
    const QPoint at = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(at);
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const TRect button{at.x(), at.y(), at.x() + 1, at.y() + 1};
    // QRect's right() and bottom() name the last pixel inside, so one is added to get edges that
    // lie just outside.
    const TRect area{work.left(), work.top(), work.right() + 1, work.bottom() + 1};
    return DropDownColumns(items, itemHeight, button, area, kMenuMargin).PerColumn;
}

// The menu owns the action, and the action owns the grid, so both go when the menu's actions are
// deleted. The tile count is read before the vector is moved into the grid.
void AddGrid(QMenu &menu, std::vector<TMenuTile> tiles, QSize tile)
{
    const int perColumn = PerColumn(int(tiles.size()), tile.height());
    auto *action = new QWidgetAction(&menu);
    action->setDefaultWidget(new TMenuTileGrid(menu, std::move(tiles), tile, perColumn));
    menu.addAction(action);
}

// The list gallery: "no list" first, then the entries of the kind.
void FillListGallery(QMenu &menu, TCommandId command)
{
    TDoc *doc = GetCommandTargetDoc();
    LoadListGallery();
    TListGallery &gallery = ProgramListGallery();
    const int32_t kind = KindOfButton(command);
    const QSize size = GalleryTileSize(kind);
    const TAutoList *current = nullptr;
    int32_t level = 0;
    bool levelShowsBullet = false;
    if (doc != nullptr) {
        const TParAttrs &par = doc->SelectionParFormat;
        // An unset list attribute or a list of 0 leaves no current list, just as having no
        // document does, and then the "None" tile gets the mark.
        if (!IsParAttrUnset(par, pfList) && par.List != 0)
            current = doc->List(static_cast<ObjectHandle>(par.List));
        level = IsParAttrUnset(par, pfListLevel) ? 0 : par.ListLevel;
        levelShowsBullet = current != nullptr && current->IsBulletLevel(level);
    }
    const ObjectHandle chosen = gallery.DefaultList(kind);
    std::vector<TMenuTile> tiles;
    const QColor background = MenuBackground(menu);
    // Draws three nested one-pixel rectangles: the inner one tells hot from plain, and the two
    // outer ones carry the mark. An unmarked tile draws the outer two in the menu's background, so
    // they are invisible but take the same room. The extra pixel taken off the right and bottom is
    // there because drawRect paints one pixel beyond the rectangle's width and height.
    auto frame = [background](QPainter &p, const QRect &r, const TMenuTile &tile, bool hot) {
        p.setPen(hot ? kHotFrame : kPlainFrame);
        p.drawRect(r.adjusted(2, 2, -3, -3));
        p.setPen(tile.Marked ? kListMark : background);
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    TMenuTile none;
    none.Caption = QStringLiteral("None");
    none.Marked = current == nullptr;
    none.Paint = [frame, background](QPainter &p, const QRect &r, const TMenuTile &tile, bool hot) {
        p.fillRect(r, background);
        p.setPen(QColor(128, 128, 128));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("None"));
        frame(p, r, tile, hot);
    };
    none.Click = [] {
        // The document is fetched at the click, since the one seen while filling may have been
        // closed or replaced by then. The null handle stands for taking the list away.
        if (TDoc *target = GetCommandTargetDoc())
            ApplyGalleryListEntry(*target, kNoHandle);
    };
    tiles.push_back(std::move(none));
    for (ObjectHandle entry : gallery.KindList(kind)) {
        const TAutoList &list = gallery.List(entry);
        TMenuTile tile;
        tile.Caption = QString::number(entry);
        tile.Checked = entry == chosen;
        // For the bullets gallery, equal lists are not enough: the selection's own level must show
        // a bullet too. Otherwise a list with bullets on other levels would be marked while the
        // text shows a number.
        bool same = current != nullptr && AutoListsEqual(list, *current, 0);
        if (kind == lkSimpleBulleted)
            same = same && levelShowsBullet;
        tile.Marked = same;
        // The outline gallery passes the selection's level to the preview; the bullets and
        // numbering galleries pass none.
        const int32_t shownLevel = command == kCmdOutlineButton ? level : kPreviewNoLevel;
        // Captures the entry's handle instead of a reference to the list, and finds the list again
        // at each painting. If the gallery is no longer loaded, the tile stays unpainted.
        tile.Paint = [frame, background, entry, shownLevel](QPainter &p, const QRect &r,
                                                            const TMenuTile &t, bool hot) {
            TListGallery &g = ProgramListGallery();
            if (!g.Loaded())
                return;
            QImage image(r.size(), QImage::Format_RGB32);
            image.fill(background);
            TGenerateListPreviewOptions options;
            const TRect inset{kPreviewInset, kPreviewInset, r.width() - kPreviewInset,
                              r.height() - kPreviewInset};
            // Drawn into an image of the tile's size, with 3 pixels kept free on each side: a 70 x
            // 50 bullet tile leaves the area from 3,3 to 67,47.
            DrawListPreview({&g.List(entry)}, shownLevel, g.Document(),
                            platform::ColorRefOf(background), nullptr, options, 0,
                            kPreviewFitLevels, inset, image);
            p.drawImage(r.topLeft(), image);
            // The tint for the default list is translucent and goes over the finished preview. The
            // frame comes last, because the image covers the whole tile and would hide it.
            if (t.Checked)
                p.fillRect(r.adjusted(3, 3, -3, -3), QColor(0, 0, 255, 40));
            frame(p, r, t, hot);
        };
        tile.Click = [entry] {
            if (TDoc *target = GetCommandTargetDoc())
                ApplyGalleryListEntry(*target, entry);
        };
        tiles.push_back(std::move(tile));
    }
    AddGrid(menu, std::move(tiles), size);
}

void FillUnderlineStyles(QMenu &menu)
{
    // While the format brush is the mouse mode, the checked style is the brush's own underline,
    // not that of the document. With neither brush nor document the value stays unset.
    const bool brush = GetCommandManager().MouseMode() == mmFormatBrush;
    int32_t current = kUnsetCharAttr;
    if (brush)
        current = FormatBrush().CharAttrs[caUnderline];
    else if (TDoc *doc = GetCommandTargetDoc())
        current = GetCurrentCharFormat(*doc)[caUnderline];
    const QFontMetrics metrics(menu.font());
    const QSize size(ScaleByUIFont(kUnderlineItemWidth), metrics.height() + 2 * kMenuMargin);
    const QColor background = MenuBackground(menu);
    const QColor ink = menu.palette().color(QPalette::WindowText);
    const QColor hotFill = menu.palette().color(QPalette::Highlight);
    const QColor hotInk = menu.palette().color(QPalette::HighlightedText);
    const QFont font = menu.font();
    std::vector<TMenuTile> tiles;
    for (int32_t style : UnderlineMenuStyles()) {
        TMenuTile tile;
        tile.Caption = QString::number(style);
        tile.Checked = style == current;
        // Copies the colours, the font and the style, since the locals of this function are gone
        // when the menu paints.
        tile.Paint = [=](QPainter &p, const QRect &r, const TMenuTile &t, bool hot) {
            p.fillRect(r, hot ? hotFill : background);
            if (t.Checked) {
                p.setPen(hot ? hotInk : ink);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            PaintUnderlineSample(p,
                                 r.adjusted(kMenuMargin, kMenuMargin, -kMenuMargin, -kMenuMargin),
                                 style, hot ? hotInk : ink, font);
        };
        tile.Click = [style] {
            // The command receives a pointer to this local, which is valid just for the duration
            // of the call.
            int32_t value = style;
            ExecuteCommandWithParam(kCmdUnderlineKind, &value);
            RequestUIUpdate();
        };
        tiles.push_back(std::move(tile));
    }
    AddGrid(menu, std::move(tiles), size);
}

// Listed down the columns, not across. With four to a column, the rows read 1 and 2 columns, 3 and
// 4, 5 and 6, Left and Right. The order must match the counts and the Left and Right positions in
// ColumnMenuLayout.
const char *const kColumnCaptions[kColumnMenuItems] = {
    "1 column", "3 columns", "5 columns", "Left", "2 columns", "4 columns", "6 columns", "Right",
};

void FillColumnPresets(QMenu &menu)
{
    TDoc *doc = GetCommandTargetDoc();
    TPageSetup setup{};
    if (doc != nullptr)
        doc->GetCaretPageSetup(setup);
    // Without a document the setup is all zero. The presets have to be updated for this page
    // before ColumnMenuLayout reads them below.
    UpdateColumnPresets(setup);
    const QFontMetrics metrics(menu.font());
    const int32_t side = ScaleByUIFont(kColumnPageSide);
    const bool tall = setup.PageHeight >= setup.PageWidth;
    int32_t pageW = side, pageH = side;
    // The longer side gets the full length and the other follows the page's proportions: at a side
    // of 72, a page of 12240 by 15840 becomes 55 by 72. A zero dimension skips this, which also
    // avoids dividing by zero, and leaves a square.
    if (setup.PageWidth > 0 && setup.PageHeight > 0) {
        if (tall)
            pageW = side * setup.PageWidth / setup.PageHeight;
        else
            pageH = side * setup.PageHeight / setup.PageWidth;
    }
    // Tiles share one width, the larger of the page with its insets and the widest caption with
    // its extra room, so no caption is cut off.
    int32_t width = pageW + 2 * kPreviewInset;
    for (const char *caption : kColumnCaptions)
        width =
            std::max(width, metrics.horizontalAdvance(caption) + ScaleByUIFont(kColumnCaptionRoom));
    const QSize size(width, pageH + 2 * kPreviewInset + metrics.height());
    const QColor background = MenuBackground(menu);
    const QColor ink = menu.palette().color(QPalette::WindowText);
    const QColor hotFill = menu.palette().color(QPalette::Highlight);
    std::vector<TMenuTile> tiles;
    for (int item = 0; item < kColumnMenuItems; ++item) {
        TMenuTile tile;
        tile.Caption = kColumnCaptions[item];
        const TSectionFormat layout = ColumnMenuLayout(item, setup);
        tile.Paint = [=](QPainter &p, const QRect &r, const TMenuTile &t, bool hot) {
            p.fillRect(r, hot ? hotFill : background);
            QImage image(r.width() - 2 * kPreviewInset, pageH, QImage::Format_RGB32);
            image.fill(hot ? hotFill : background);
            {
                // The inner block ends the device context before the image is drawn on the widget,
                // so nothing is still painting into it by then.
                platform::DeviceContext dc(image);
                TThumbnailRequest request;
                request.Setup = setup;
                // Points at the copy of the layout held by this paint function, so it stays valid
                // through the call below.
                request.Section = &layout;
                PaintPageSetupThumbnail(dc, {0, 0, image.width(), image.height()},
                                        platform::ColorRefOf(hot ? hotFill : background), request,
                                        ThumbnailColorsFromPalette());
            }
            p.drawImage(r.left() + kPreviewInset, r.top() + kPreviewInset, image);
            p.setPen(ink);
            p.drawText(QRect(r.left(), r.top() + kPreviewInset + pageH, r.width(),
                             r.height() - kPreviewInset - pageH),
                       Qt::AlignHCenter | Qt::AlignTop, t.Caption);
        };
        tile.Click = [item] {
            TDoc *target = GetCommandTargetDoc();
            if (target == nullptr)
                return;
            // The layout is worked out again from the caret's page at the moment of the click,
            // because Left and Right depend on the page setup and the caret may have moved to
            // another section since the menu was filled.
            TPageSetup current{};
            target->GetCaretPageSetup(current);
            std::vector<TApplyToChoice> choices;
            // The return value is what counts here: it becomes the range the layout is applied to.
            // The list of choices is filled but not read.
            const auto applyTo =
                static_cast<TApplyTo>(target->FillApplyToChoices(&choices, kColumnApplyToChoices));
            ApplyColumnsDialog(*target, ColumnMenuLayout(item, current), applyTo);
            RequestUIUpdate();
        };
        tiles.push_back(std::move(tile));
    }
    // Four a column: the fifth item starts the second.
    auto *action = new QWidgetAction(&menu);
    action->setDefaultWidget(new TMenuTileGrid(menu, std::move(tiles), size, kColumnMenuItems / 2));
    menu.addAction(action);
}

// The language history over the "LNGHIST" items, newest first; a click gives the
// selection that language.
void AddRecentLanguages(QMenu &menu)
{
    const LanguageList list(GetLangManager(), ProgramSpellcheckManager(), false, 0);
    // Taken once, before the loop. As each new item goes in front of this same action, the items
    // keep the order of the list; in an empty menu the null action makes insertAction append.
    QAction *before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    for (const LanguageListItem &item : list.Items()) {
        auto *action = new QAction(QString::fromStdU16String(item.Name), &menu);
        action->setData(-item.Language);
        if (item.HasSpellchecker) {
            const QImage &strip = ToolbarImageStrip();
            const int tile = strip.height();
            if (tile > 0 && strip.width() >= (kSpellcheckerTile + 1) * tile)
                action->setIcon(
                    QPixmap::fromImage(strip.copy(kSpellcheckerTile * tile, 0, tile, tile)));
        }
        SetOwnClickHandler(*action);
        // Copied out because the item belongs to a list that ends with this function, while the
        // click comes later.
        const int32_t language = item.Language;
        QObject::connect(action, &QAction::triggered, [language] {
            TDoc *doc = GetCommandTargetDoc();
            // Checked before the history is touched, so a click without a document does not move
            // the language up in it either.
            if (doc == nullptr)
                return;
            GetLangManager().AddToHistory(language);
            ApplyLanguageToSelection(*doc, language);
            RequestUIUpdate();
        });
        menu.insertAction(before, action);
        // The item that ends the history is itself inserted before the loop stops; what follows it
        // in the list is left out.
        if (item.EndsHistory)
            break;
    }
}

// The page's content without its margins, at most the preview's width, 6 pixels from the
// preview's top; the last 40 rows fade into the background.
QImage TrimmedPreview(const QImage &page)
{
    // In this format each pixel is one opaque 32-bit value, so the rows can be read as QRgb and
    // compared directly. The top left pixel is taken as the colour of the margins, whatever it is,
    // so the page must not be a null image.
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    const QRgb white = image.pixel(0, 0);
    QRect content;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Grows the bounding box by each pixel that differs from the margin colour. A page of one
        // colour leaves it empty, and the result is then just the background.
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != white)
                content |= QRect(x, y, 1, 1);
    }
    const QSize size(ScaleByUIFont(kQuickTableWidth), ScaleByUIFont(kQuickTableHeight));
    const QColor background =
        QColorFromRef(ColorManager().CurrentPalette().Color(csPageBackground));
    QImage preview(size, QImage::Format_RGB32);
    preview.fill(background);
    if (content.isEmpty())
        return preview;
    QPainter painter(&preview);
    const QImage cropped = image.copy(content);
    // Content wider than the preview is shrunk to fit, but narrower content is not enlarged. What
    // is too tall runs off the bottom under the fade.
    const QImage fitted = cropped.width() > size.width()
                              ? cropped.scaledToWidth(size.width(), Qt::SmoothTransformation)
                              : cropped;
    painter.drawImage(0, kPreviewTop, fitted);
    for (int i = 0; i < kFadeRows && i < size.height(); ++i) {
        QColor veil = background;
        // The veil's alpha rises from 255 * 1 / 40 = 6 in the first faded row to 255 in the last,
        // which is plain background.
        veil.setAlpha(255 * (i + 1) / kFadeRows);
        painter.fillRect(0, size.height() - kFadeRows + i, size.width(), 1, veil);
    }
    return preview;
}

} // namespace

// The column height is held at 1 or more because the layout divides by it. Columns are rounded up:
// 10 tiles at 4 a column need (10 + 3) / 4 = 3 columns of 4 rows. A grid without tiles still takes
// the room of one.
TMenuTileGrid::TMenuTileGrid(QMenu &menu, std::vector<TMenuTile> tiles, QSize tile, int perColumn)
    : QWidget(&menu), menu_(menu), tiles_(std::move(tiles)), tile_(tile),
      perColumn_(std::max(1, perColumn))
{
    // Without tracking, Qt sends move events just while a button is held, and tiles would not
    // light up under the pointer.
    setMouseTracking(true);
    const int count = int(tiles_.size());
    const int columns = count == 0 ? 1 : (count + perColumn_ - 1) / perColumn_;
    const int rows = std::min(count, perColumn_);
    setFixedSize(columns * tile_.width(), std::max(1, rows) * tile_.height());
}

// Fills downwards first: with 4 a column and tiles of 70 x 50, index 5 is in column 1, row 1, at
// 70,50.
QRect TMenuTileGrid::TileRect(int index) const
{
    return QRect((index / perColumn_) * tile_.width(), (index % perColumn_) * tile_.height(),
                 tile_.width(), tile_.height());
}

// Gives -1 over the unfilled places of the last column; ClickTile and the hot tile both accept
// that as no tile.
int TMenuTileGrid::TileAt(QPoint at) const
{
    for (int i = 0; i < int(tiles_.size()); ++i)
        if (TileRect(i).contains(at))
            return i;
    return -1;
}

void TMenuTileGrid::ClickTile(int index)
{
    if (index < 0 || index >= int(tiles_.size()))
        return;
    // The function is copied before the menu closes, and no member is used after that, so the
    // click can still run if closing the menu has destroyed this grid. Closing first also means
    // the command starts with the menu out of the way.
    const std::function<void()> click = tiles_[size_t(index)].Click;
    menu_.close();
    if (click)
        click();
}

// Repaints the tiles in index order whatever area was asked for; a tile without a paint function
// is left blank.
void TMenuTileGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < int(tiles_.size()); ++i)
        if (tiles_[size_t(i)].Paint)
            tiles_[size_t(i)].Paint(p, TileRect(i), tiles_[size_t(i)], i == hot_);
}

void TMenuTileGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int at = TileAt(event->position().toPoint());
    // Repaints when the pointer enters another tile, not on each move, since some tiles render a
    // whole preview every time they are painted.
    if (at != hot_) {
        hot_ = at;
        update();
    }
}

void TMenuTileGrid::leaveEvent(QEvent *)
{
    hot_ = -1;
    update();
}

// Acts on the release and on the tile then under the pointer, so pressing on one tile and letting
// go over another picks the second.
void TMenuTileGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ClickTile(TileAt(event->position().toPoint()));
}

// Loading and rendering a document is slow, so the result is kept by path for the rest of the
// program's run and used again while the file's modification time is unchanged.
QImage QuickTablePreview(const WideString &path)
{
    struct Kept
    {
        QDateTime time;
        QImage preview;
    };
    static std::map<WideString, Kept> kept;
    const QFileInfo file(QString::fromStdU16String(path));
    const QDateTime time = file.lastModified();
    if (auto it = kept.find(path); it != kept.end() && it->second.time == time)
        return it->second.preview;
    QImage preview;
    TDocPreviewer previewer;
    if (previewer.LoadFile(path, dfDetect)) {
        const QImage page = previewer.FirstPageImage();
        // The whole page is brought to the preview's width before its margins are trimmed, so a
        // narrow table looks narrow next to one that fills the page.
        if (!page.isNull())
            preview = TrimmedPreview(
                page.scaledToWidth(ScaleByUIFont(kQuickTableWidth), Qt::SmoothTransformation));
    }
    // A failed load is stored too, as a null image, so a file that cannot be read is not tried
    // again at each opening of the menu until it changes.
    kept[path] = {time, preview};
    return preview;
}

// Makes a one-tile grid that acts like an ordinary menu item: the click triggers the returned
// action, so the caller connects to its triggered signal. A null picture reserves the default
// preview size and shows an empty frame with the caption.
QAction *AddPictureItem(QMenu &menu, const QString &caption, const QImage &picture)
{
    auto *action = new QWidgetAction(&menu);
    action->setText(caption);
    const QFontMetrics metrics(menu.font());
    const QSize picturesize =
        picture.isNull() ? QSize(ScaleByUIFont(kQuickTableWidth), ScaleByUIFont(kQuickTableHeight))
                         : picture.size();
    // The room around the picture: 8 pixels on its left and 4 for the frame, then the caption
    // below. A 250 x 100 picture with a font 16 high gives a tile of 262 x 120.
    const QSize size(picturesize.width() + 4 + kPictureLeft,
                     picturesize.height() + metrics.height() + 4);
    const QColor background = MenuBackground(menu);
    const QColor ink = menu.palette().color(QPalette::WindowText);
    const QColor hotFrame = menu.palette().color(QPalette::Highlight);
    const QColor plainFrame = menu.palette().color(QPalette::Mid);
    TMenuTile tile;
    tile.Caption = caption;
    tile.Paint = [=](QPainter &p, const QRect &r, const TMenuTile &t, bool hot) {
        p.fillRect(r, background);
        if (!picture.isNull())
            p.drawImage(r.left() + kPictureLeft, r.top() + 2, picture);
        p.setPen(QPen(hot ? hotFrame : plainFrame, 2));
        p.drawRect(
            QRect(r.left() + kPictureLeft, r.top() + 2, picturesize.width(), picturesize.height()));
        p.setPen(ink);
        p.drawText(
            QRect(r.left(), r.top() + 2 + picturesize.height(), r.width(), metrics.height() + 2),
            Qt::AlignHCenter | Qt::AlignVCenter, t.Caption);
    };
    tile.Click = [action] { action->trigger(); };
    action->setDefaultWidget(new TMenuTileGrid(menu, {std::move(tile)}, size, 1));
    menu.addAction(action);
    return action;
}

// The order here is the order of the tiles in the menu, and each number is passed unchanged as the
// parameter of the underline command.
const std::vector<int32_t> &UnderlineMenuStyles()
{
    static const std::vector<int32_t> styles = {0,  2,  1, 3,  6,  4,  20, 7,  23,
                                                39, 55, 9, 25, 10, 26, 11, 27, 43};
    return styles;
}

// The item must be from 0 to 7, as it indexes the table of counts. Item 5, for example, gives 4
// equal columns. The zeros for items 3 and 7 are not read, as those two take the Left and Right
// presets instead.
TSectionFormat ColumnMenuLayout(int item, const TPageSetup &setup)
{
    // Items 0-2 and 4-6 are equal columns: 1, 3, 5 and 2, 4, 6.
    static constexpr int kCounts[kColumnMenuItems] = {1, 3, 5, 0, 2, 4, 6, 0};
    TSectionFormat format;
    if (item == 3 || item == 7) {
        // Left and Right depend on the page, so the shared presets are brought up to date for this
        // setup right before one is read.
        UpdateColumnPresets(setup);
        format = ColumnPreset(item == 3 ? cpLeft : cpRight);
    } else {
        format = ColumnPreset(cpOne);
        format.ColumnCount = kCounts[item];
        format.EqualWidths = 1;
        format.ColumnGap = kPresetGap;
    }
    format.BreakFlag = 255; // the section breaks stay as they are
    return format;
}

// Returns false and leaves the menu untouched for other commands. The bullets, underline and
// column fillers append a grid, while the language filler puts its items ahead of those already in
// the menu.
bool FillTileDropDown(QMenu &menu, TCommandId command)
{
    if (command >= kCmdBulletsButton && command <= kCmdOutlineButton)
        FillListGallery(menu, command);
    else if (command == kCmdUnderlineMenu)
        FillUnderlineStyles(menu);
    else if (command == kCmdColumnMenu)
        FillColumnPresets(menu);
    else if (command == kCmdLanguageMenu)
        AddRecentLanguages(menu);
    else
        return false;
    return true;
}

// Finds the first grid among the menu's actions, which may also be the single tile of a picture
// item; null when the menu has no tiles.
TMenuTileGrid *MenuTileGrid(const QMenu &menu)
{
    for (QAction *action : menu.actions())
        if (auto *widget = qobject_cast<QWidgetAction *>(action))
            if (auto *grid = dynamic_cast<TMenuTileGrid *>(widget->defaultWidget()))
                return grid;
    return nullptr;
}
