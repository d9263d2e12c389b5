/*
 * Shows the clip library as a folder tree, a clip list and a preview, and keeps them in step with
 * the RecentClip setting. Refresh rescans and refills the tree and the list; a click in the tree
 * goes through FolderChanged and FillClipList, a click in the list through ClipSelected, which
 * writes RecentClip. These paths end in Layout, which places the children and calls RenderPreview
 * if the pane is shown and its picture is stale. While settling_ is set, the tree's and the list's
 * change signals are ignored, so code that fills them must call ClipSelected itself if the current
 * clip may have changed. The list box and its delegate draw and act on what the panel holds in
 * look_.
 */
#include "services/cliplibrary/TClipLibPanel.h"

#include "document/EditOptions.h"
#include "embedded/CommandIds.h"
#include "forms/GuiPalette.h"
#include "forms/TTreeViewEx.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramEvents.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/StringCompare.h"
#include "services/cliplibrary/ClipDrag.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipPreview.h"
#include "services/cliplibrary/InlinePreviewCache.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int32_t kStartDragEvent = 10000;
// The most the tree may take of the panel's height: 156 of 600 pixels.
constexpr double kTreeShare = 0.26;
constexpr int32_t kSpacing = 4;
constexpr int32_t kThumbnailInset = 2;
constexpr int32_t kScreenDpi = 96;

// Returns the live settings record, not a copy: assigning Flags or RecentClip through it changes
// the program's settings at once.
TClipLibraryOptions &ClipOptions()
{
    return GetOptionsHolder().ClipLib;
}

QString ToQ(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// Draws a row: a thumbnail in its cell, or the file's icon and name.
class ClipItemDelegate : public QStyledItemDelegate
{
public:
    explicit ClipItemDelegate(TClipLibPanel &panel) : QStyledItemDelegate(&panel), panel_(panel) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const TClipListLook &look = panel_.Look();
        const QRect cell = option.rect;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        TClipLibFolder *folder = panel_.GetCurrentFolder();
        // A list without clips still has a row, which shows the "no clips" text in grey instead of
        // a file.
        if (!look.enabled || folder == nullptr) {
            painter->setPen(QColorFromRef(GuiColors().GrayTextColor));
            painter->drawText(cell.adjusted(kSpacing, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              ToQ(kNoClipsEntry));
            return;
        }
        // The row's data is a bare file name, joined here without a separator, so the folder's
        // Path has to end with one.
        const WideString path = folder->Path + index.data(Qt::UserRole).toString().toStdU16String();
        if (look.thumbnailMode) {
            // The same background as the list's Base colour in FillClipList, so cells and the gaps
            // between them look alike.
            painter->fillRect(cell, look.symbols ? QColorFromRef(GuiColors().WindowColor)
                                                 : QColor(Qt::white));
            // FillClipList has already asked for this preview, so the cache should answer here
            // without loading a document during the paint.
            const QImage &preview = GetInlinePreviewCache().GetPreview(path, folder);
            const QRect inner =
                cell.adjusted(kThumbnailInset, kThumbnailInset, -kThumbnailInset, -kThumbnailInset);
            painter->save();
            // The preview is centred and may be larger than the cell; clipping keeps it off the
            // neighbouring cells and the selection frame.
            painter->setClipRect(inner);
            painter->drawImage(inner.center() - QPoint(preview.width() / 2, preview.height() / 2),
                               preview);
            painter->restore();
            if (selected) {
                painter->setPen(Qt::black);
                // drawRect with a thin pen reaches one pixel past the rectangle's width and
                // height. In a 100 pixel cell the rectangle runs from 1 to 97 and the frame is
                // drawn from 1 to 98, one pixel inside on each side.
                painter->drawRect(cell.adjusted(1, 1, -2, -2));
            }
            return;
        }
        if (selected)
            painter->fillRect(cell, option.palette.highlight());
        // The icon shrinks with a low row and is centred in a higher one: in a row of 24 pixels it
        // is 16 high and starts 4 below the top.
        const int32_t iconSide = std::min(16, cell.height());
        const QIcon icon = panel_.IconOf(path);
        icon.paint(painter, QRect(cell.left() + kSpacing,
                                  cell.top() + (cell.height() - iconSide) / 2, iconSide, iconSide));
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : QColorFromRef(GuiColors().TextColor));
        // With a 16 pixel icon the text starts 24 pixels from the left edge and stops 4 before the
        // right one. HintAt repeats this sum, so change both together.
        const QRect textRect = cell.adjusted(2 * kSpacing + iconSide, 0, -kSpacing, 0);
        const QString name =
            QFontMetrics(option.font)
                .elidedText(ToQ(ClipDisplayName(path)), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, name);
    }

    // The answer depends on the look and not on the row, which the list's uniform item sizes rely
    // on.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const TClipListLook &look = panel_.Look();
        if (look.thumbnailMode)
            return {look.columnWidth, look.itemHeight};
        return {option.rect.width(), look.itemHeight};
    }

private:
    TClipLibPanel &panel_;
};

// Font height plus 2, but at least 18, which leaves a 16 pixel icon one pixel above and below: a
// font 13 high gives 18, one 20 high gives 22.
int32_t StandardItemHeight(const QWidget &list)
{
    return std::max(QFontMetrics(list.font()).height() + 2, 18);
}

} // namespace

TClipListBox::TClipListBox(TClipLibPanel &panel) : QListWidget(&panel), panel_(panel)
{
    // Without tracking, move events come only while a button is held, and the hints in
    // mouseMoveEvent would not appear.
    setMouseTracking(true);
    setUniformItemSizes(true);
}

void TClipListBox::mousePressEvent(QMouseEvent *event)
{
    // A right press makes the clip under it current, so that commands act on that clip. It does
    // not reach the base class and does not arm a drag.
    if (event->button() == Qt::RightButton) {
        if (QListWidgetItem *item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Noted before the base class handles the press, which may change the current row and so
        // run ClipSelected.
        down_ = event->position().toPoint();
        leftDown_ = true;
    }
    QListWidget::mousePressEvent(event);
}

void TClipListBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Moves with just the left button held are kept from the base class, so its own dragging and
    // selecting do not start. They either begin a clip drag or do nothing.
    if (event->buttons() == Qt::LeftButton) {
        if (leftDown_ && (GetEditOptions().EditFlags() & kEditFlagDragDrop) != 0 &&
            ClipDragStarts(down_.x(), down_.y(), at.x(), at.y()) && panel_.HasHighlightedClip()) {
            // Cleared before the drag runs, so one press starts at most one drag.
            leftDown_ = false;
            panel_.StartDrag();
        }
        return;
    }
    leftDown_ = false;
    const QString hint = panel_.HintAt(at);
    // The tip is touched only when its text changes; otherwise each small move over the same row
    // would show it again.
    if (hint != toolTip()) {
        setToolTip(hint);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint(), hint, this);
    }
}

// The second press of a double click arrives here and not in mousePressEvent, so the drag armed by
// the first one is cancelled. itemAt is checked because a double click on empty space would
// otherwise insert the current clip.
void TClipListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    leftDown_ = false;
    if (panel_.ExecuteCommand && itemAt(event->position().toPoint()) != nullptr &&
        panel_.HasHighlightedClip())
        panel_.ExecuteCommand(kCmdInsertClip);
    event->accept();
}

void TClipListBox::keyPressEvent(QKeyEvent *event)
{
    // Delete without modifiers is consumed even when no clip can be deleted; other keys go on to
    // the list for moving about.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (panel_.ExecuteCommand && panel_.HasHighlightedClip())
            panel_.ExecuteCommand(kCmdDeleteClip);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// The members are created in the order the header declares them, so PreviewStrip must stay
// declared ahead of ShowPreviewChk and PreviewBtn, which take it as their parent.
TClipLibPanel::TClipLibPanel(QWidget *owner)
    : QWidget(owner), FoldersLbl(new QLabel(QStringLiteral("Clip folders:"), this)),
      FolderTree(new TTreeViewEx(this)), ClipsLbl(new QLabel(QStringLiteral("Clips:"), this)),
      ThumbnailsChk(new QCheckBox(QStringLiteral("Thumbnails"), this)),
      ClipList(new TClipListBox(*this)), PreviewStrip(new QWidget(this)),
      ShowPreviewChk(new QCheckBox(QStringLiteral("Show preview"), PreviewStrip)),
      PreviewBtn(new QToolButton(PreviewStrip)), PreviewPane(new QScrollArea(this)),
      PreviewImage(new QLabel)
{
    FolderTree->TopRowRef = &treeTop_;
    // Both change handlers check settling_: the panel's own filling of the tree and the list must
    // not be taken for a choice by the user.
    FolderTree->OnChange = [this] {
        if (!settling_)
            FolderChanged();
    };
    ClipList->setItemDelegate(new ClipItemDelegate(*this));
    QObject::connect(ClipList, &QListWidget::currentRowChanged, this, [this] {
        if (!settling_)
            ClipSelected();
    });
    // The clicked signal is used because setChecked does not emit it. FillClipList and
    // ClipSelected can therefore set the boxes from the flags without running these handlers.
    QObject::connect(ThumbnailsChk, &QCheckBox::clicked, this, [this] { ThumbnailsClicked(); });
    QObject::connect(ShowPreviewChk, &QCheckBox::clicked, this, [this] { ShowPreviewClicked(); });
    PreviewBtn->setToolTip(QStringLiteral("Preview"));
    PreviewBtn->setText(QStringLiteral("..."));
    QObject::connect(PreviewBtn, &QToolButton::clicked, this, [this] { OpenLargePreview(); });
    PreviewImage->setAlignment(Qt::AlignCenter);
    // PreviewImage was made without a parent; from here the scroll area owns it.
    PreviewPane->setWidget(PreviewImage);
    PreviewPane->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PreviewImage->installEventFilter(this);
    ThumbnailsChk->hide();
    PreviewStrip->hide();
    PreviewPane->hide();
    // Comes last because it uses FolderTree and ClipList, which must exist by then.
    SetClipLibPanelFonts(*this);
}

TClipLibPanel::~TClipLibPanel() = default;

// The tree's Selected is a node's data, which RebuildTree sets to the folder's index in folders_.
// Gives null when nothing is selected or the index is out of range, and callers have to expect
// that.
TClipLibFolder *TClipLibPanel::GetCurrentFolder() const
{
    const int32_t selected = FolderTree->Selected;
    if (selected < 0 || selected >= int32_t(folders_.size()))
        return nullptr;
    return folders_[size_t(selected)];
}

// The "no clips" row can be current too, so the row number alone does not prove that there is a
// clip.
bool TClipLibPanel::HasHighlightedClip() const
{
    return look_.enabled && ClipList->currentRow() >= 0;
}

void TClipLibPanel::Refresh(bool rescan, bool rebuild)
{
    TClipLibrary &library = GetClipLibrary();
    if (rescan || library.Root() == nullptr)
        library.Rescan();
    // Another rescan (the clip name completion's) may have replaced the tree meanwhile.
    const bool changed = rebuild || folders_.empty() || library.TreeCount() != seenTrees_ ||
                         library.ChangeCount() != seenChanges_;
    // Stored only after the comparison above; stored earlier, they would match and hide the
    // change.
    seenTrees_ = library.TreeCount();
    seenChanges_ = library.ChangeCount();
    // Emptying the list resets its current row. If that signal were handled, ClipSelected would
    // overwrite RecentClip before SelectCurrentClip has read it.
    settling_ = true;
    if (changed) {
        RebuildTree();
        // RecentClip decides which folder opens. If its folder is not found, the root is taken,
        // which has index 0.
        TClipLibFolder *folder = FindClipFolderOfFile(ClipOptions().RecentClip);
        if (folder == nullptr)
            folder = library.Root();
        const auto it = std::find(folders_.begin(), folders_.end(), folder);
        FolderTree->Selected = it == folders_.end() ? 0 : int32_t(it - folders_.begin());
        if (TTreeNodeEx *node = FolderTree->Root.FindByData(FolderTree->Selected))
            node->ExpandParents();
        FolderTree->Rebuild();
        shownFolder_.clear();
        FillClipList();
    }
    SelectCurrentClip();
    settling_ = false;
    // The row signals were ignored above, so the outcome is passed on once here, also when nothing
    // was rebuilt.
    ClipSelected();
}

// Numbers the folders depth first, parents before children: a root with A, A's child A1, and B
// gives 0, 1, 2 and 3. folders_ holds plain pointers into the library's tree, which is why Refresh
// rebuilds it when the tree count changes.
void TClipLibPanel::RebuildTree()
{
    folders_.clear();
    FolderTree->Root.Clear();
    TClipLibFolder *root = GetClipLibrary().Root();
    if (root == nullptr)
        return;
    // A std::function, because the lambda has to call itself for the subfolders. The root starts
    // open and the folders below it collapsed.
    const std::function<void(TTreeNodeEx &, TClipLibFolder &, bool)> add =
        [&](TTreeNodeEx &parent, TClipLibFolder &folder, bool collapsed) {
            // Taken before push_back, so it is the index the folder is about to get.
            const int32_t data = int32_t(folders_.size());
            folders_.push_back(&folder);
            TTreeNodeEx &node = parent.Add(ToQ(folder.Name), data, collapsed);
            for (const auto &child : folder.Folders)
                add(node, *child, true);
        };
    add(FolderTree->Root, *root, false);
}

void TClipLibPanel::SelectCurrentClip()
{
    TClipLibFolder *folder = GetCurrentFolder();
    if (folder == nullptr || !look_.enabled)
        return;
    const WideString &current = ClipOptions().RecentClip;
    int32_t row = 0;
    // A clip that is no longer in its folder gives a negative index and falls back to row 0, as
    // does a RecentClip from another folder.
    if (platform::EqualIgnoreCase(ExtractFilePath(current), folder->Path))
        row = std::max(0, folder->IndexOfClip(ExtractFileName(current)));
    ClipList->setCurrentRow(row);
}

// A folder that is not in the current tree is ignored. The parents are expanded before the rebuild
// so that MakeVisible has a row to scroll to.
void TClipLibPanel::SelectFolder(TClipLibFolder *folder)
{
    const auto it = std::find(folders_.begin(), folders_.end(), folder);
    if (it == folders_.end())
        return;
    FolderTree->Selected = int32_t(it - folders_.begin());
    if (TTreeNodeEx *node = FolderTree->Root.FindByData(FolderTree->Selected))
        node->ExpandParents();
    FolderTree->Rebuild();
    FolderTree->MakeVisible(FolderTree->Selected);
    FolderChanged();
}

void TClipLibPanel::FolderChanged()
{
    // Choosing the folder already shown keeps the list and its current clip. Otherwise the first
    // clip of the new folder becomes current, or none if the folder has no clips.
    TClipLibFolder *folder = GetCurrentFolder();
    if (folder != nullptr && folder->Path == shownFolder_)
        return;
    settling_ = true;
    FillClipList();
    if (look_.enabled)
        ClipList->setCurrentRow(0);
    settling_ = false;
    ClipSelected();
    if (CommandStatesChanged)
        CommandStatesChanged();
    Layout();
}

void TClipLibPanel::FillClipList()
{
    TClipLibFolder *folder = GetCurrentFolder();
    shownFolder_ = folder ? folder->Path : WideString();
    look_ = ClipListLookOf(folder, ClipOptions().Flags, StandardItemHeight(*ClipList));
    // Callers such as Refresh are already settling; restoring the old value instead of false keeps
    // their signals off after this returns.
    const bool wasSettling = settling_;
    settling_ = true;
    ClipList->clear();
    ThumbnailsChk->setVisible(look_.thumbnailsBox);
    ThumbnailsChk->setChecked((ClipOptions().Flags & kClipFlagThumbnails) != 0);
    if (look_.thumbnailMode) {
        // QListView does not change properties on a mode switch once they were set explicitly, so
        // both branches state flow, wrapping and grid themselves.
        ClipList->setViewMode(QListView::IconMode);
        ClipList->setFlow(QListView::LeftToRight);
        ClipList->setWrapping(true);
        ClipList->setResizeMode(QListView::Adjust);
        ClipList->setGridSize(QSize(look_.columnWidth, look_.itemHeight));
    } else {
        ClipList->setViewMode(QListView::ListMode);
        ClipList->setFlow(QListView::TopToBottom);
        ClipList->setWrapping(false);
        // An empty size switches the grid off, and rows take their height from the delegate again.
        ClipList->setGridSize(QSize());
    }
    QPalette colours = ClipList->palette();
    colours.setColor(
        QPalette::Base,
        look_.thumbnailMode && look_.symbols
            ? QColorFromRef(GuiColors().WindowColor)
            : (look_.thumbnailMode ? QColor(Qt::white) : QColorFromRef(GuiColors().WindowColor)));
    ClipList->setPalette(colours);
    // Previews are made here, not while the list paints: a document clip's preview loads
    // the document, which must not happen inside a paint.
    if (look_.thumbnailMode)
        for (size_t i = 0; i < folder->Clips.size(); ++i)
            GetInlinePreviewCache().GetPreview(folder->ClipPath(i), folder);
    // ClipSelected uses the row number as an index into the folder's Clips, so the rows must stay
    // in the same order as the clips.
    for (const WideString &row : look_.rows) {
        auto *item =
            new QListWidgetItem(look_.thumbnailMode ? QString() : ToQ(ClipDisplayName(row)));
        item->setData(Qt::UserRole, ToQ(row));
        item->setSizeHint(QSize(look_.thumbnailMode ? look_.columnWidth : 0, look_.itemHeight));
        ClipList->addItem(item);
    }
    ClipList->setEnabled(look_.enabled);
    settling_ = wasSettling;
}

void TClipLibPanel::ClipSelected()
{
    TClipLibFolder *folder = GetCurrentFolder();
    const int32_t row = ClipList->currentRow();
    WideString current;
    if (folder != nullptr && look_.enabled && row >= 0 && row < int32_t(folder->Clips.size()))
        current = folder->ClipPath(size_t(row));
    // An unchanged clip keeps its rendered preview, which spares loading it again at each refresh.
    // An empty one counts as stale each time, so the "no clips" note is shown.
    if (current != ClipOptions().RecentClip || current.empty()) {
        ClipOptions().RecentClip = current;
        previewStale_ = true;
    }
    ShowPreviewChk->setChecked((ClipOptions().Flags & kClipFlagShowPreview) != 0);
    if (CommandStatesChanged)
        CommandStatesChanged();
    Layout();
}

void TClipLibPanel::ThumbnailsClicked()
{
    ClipOptions().Flags = ThumbnailsChk->isChecked() ? ClipOptions().Flags | kClipFlagThumbnails
                                                     : ClipOptions().Flags & ~kClipFlagThumbnails;
    // Read before the refill, which clears the list and loses the current row. The clips and their
    // order do not depend on the display mode, so the same row is the same clip.
    const int32_t row = ClipList->currentRow();
    settling_ = true;
    FillClipList();
    ClipList->setCurrentRow(row);
    settling_ = false;
    previewStale_ = true;
    Layout();
}

void TClipLibPanel::ShowPreviewClicked()
{
    ClipOptions().Flags = ShowPreviewChk->isChecked() ? ClipOptions().Flags | kClipFlagShowPreview
                                                      : ClipOptions().Flags & ~kClipFlagShowPreview;
    previewStale_ = true;
    Layout();
}

// Thumbnails have no caption, so they give the cache's hint or else the name. A named row gives a
// hint only when its name is cut off: in a row 200 pixels wide the name has 200 - 16 - 12 = 172.
QString TClipLibPanel::HintAt(const QPoint &at) const
{
    QListWidgetItem *item = ClipList->itemAt(at);
    TClipLibFolder *folder = GetCurrentFolder();
    if (item == nullptr || folder == nullptr || !look_.enabled)
        return {};
    const WideString path = folder->Path + item->data(Qt::UserRole).toString().toStdU16String();
    const QString name = ToQ(ClipDisplayName(path));
    if (look_.thumbnailMode) {
        const WideString hint = GetInlinePreviewCache().GetHint(path);
        return hint.empty() ? name : ToQ(hint);
    }
    const QRect rect = ClipList->visualItemRect(item);
    const int32_t room = rect.width() - 16 - 3 * kSpacing;
    return QFontMetrics(ClipList->font()).horizontalAdvance(name) <= room ? QString() : name;
}

void TClipLibPanel::StartDrag()
{
    // Fired ahead of RunClipDrag, so listeners hear of the drag before it begins.
    FireProgramEvent(kStartDragEvent);
    RunClipDrag(*ClipList);
}

void TClipLibPanel::Layout()
{
    const int32_t width = this->width();
    const int32_t height = this->height();
    if (width <= 0 || height <= 0)
        return;
    const int32_t line = QFontMetrics(font()).height();
    int32_t y = kSpacing;
    FoldersLbl->setGeometry(kSpacing, y, width - 2 * kSpacing, line);
    y += line + kSpacing;
    // The tree first gets its new width with its old height. Its height is read again after
    // Rebuild has run with the new MaxHeight, and the rest is stacked below that.
    FolderTree->setGeometry(kSpacing, y, width - 2 * kSpacing, FolderTree->height());
    FolderTree->MaxHeight = std::max(line, int32_t(height * kTreeShare));
    FolderTree->Rebuild();
    y += FolderTree->height() + kSpacing;
    const int32_t boxWidth = ThumbnailsChk->sizeHint().width();
    ClipsLbl->setGeometry(kSpacing, y, width - 3 * kSpacing - boxWidth, line + 4);
    ThumbnailsChk->setGeometry(width - kSpacing - boxWidth, y, boxWidth, line + 4);
    y += line + 4 + kSpacing;
    const int32_t remaining = height - y;
    const int32_t flags = ClipOptions().Flags;
    stripShown_ = ClipPreviewStripShown(remaining, GetCurrentFolder(), flags);
    const bool paneShown = stripShown_ && (flags & kClipFlagShowPreview) != 0;
    int32_t listBottom = height - kSpacing;
    if (stripShown_) {
        const int32_t stripHeight = std::max(ShowPreviewChk->sizeHint().height(), line + 8);
        // Strip and pane together take half of the remaining height. With 400 left and a strip of
        // 26 the pane gets 174, and the list keeps 192 after the two gaps.
        const int32_t paneHeight = paneShown ? std::max(line, remaining / 2 - stripHeight) : 0;
        const int32_t stripTop = height - kSpacing - paneHeight - stripHeight;
        PreviewStrip->setGeometry(kSpacing, stripTop, width - 2 * kSpacing, stripHeight);
        ShowPreviewChk->setGeometry(0, 0, width - 3 * kSpacing - stripHeight, stripHeight);
        PreviewBtn->setGeometry(width - 2 * kSpacing - stripHeight, 0, stripHeight, stripHeight);
        PreviewPane->setGeometry(kSpacing, stripTop + stripHeight, width - 2 * kSpacing,
                                 paneHeight);
        listBottom = stripTop - kSpacing;
    }
    PreviewStrip->setVisible(stripShown_);
    PreviewPane->setVisible(paneShown);
    ClipList->setGeometry(kSpacing, y, width - 2 * kSpacing, std::max(0, listBottom - y));
    // A stale preview waits until the pane is shown, so no document is loaded for a hidden one.
    // The geometry is set first because RenderPreview measures the viewport.
    if (paneShown && previewStale_)
        RenderPreview();
}

void TClipLibPanel::ShowNoPreview()
{
    PreviewImage->setPixmap(QPixmap());
    PreviewImage->setText(ToQ(kNoClipsEntry));
    PreviewImage->setAutoFillBackground(true);
    QPalette colours = PreviewImage->palette();
    colours.setColor(QPalette::Window, QColorFromRef(GuiColors().FaceColor));
    PreviewImage->setPalette(colours);
    PreviewImage->resize(PreviewPane->viewport()->size());
    // Keeps OpenLargePreview from opening a window for a clip that has no picture.
    previewValid_ = false;
}

void TClipLibPanel::RenderPreview()
{
    // isVisible is false while the panel itself is hidden, so the strip state and the flag are
    // accepted as well.
    if (!PreviewPane->isVisible() && !(stripShown_ && (ClipOptions().Flags & kClipFlagShowPreview)))
        return;
    previewStale_ = false;
    const WideString current = ClipOptions().RecentClip;
    if (current.empty())
        return ShowNoPreview();
    TClipLibFolder *folder = GetCurrentFolder();
    const QSize room = PreviewPane->viewport()->size();
    QImage picture;
    if (IsPictureFileName(current)) {
        picture = LoadClipPicture(current);
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : kScreenDpi;
        // Pictures are enlarged with the screen's resolution: at 120 dpi a 200 by 100 picture
        // becomes 250 by 125.
        if (!picture.isNull() && int32_t(dpi) != kScreenDpi)
            picture = picture.scaled(picture.size() * dpi / kScreenDpi, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        if (!picture.isNull() &&
            (picture.width() > room.width() - 2 || picture.height() > room.height() - 2)) {
            // The larger of the two ratios makes both sides fit. In a room of 300 by 202, a 596 by
            // 200 picture has ratios 2 and 1 and becomes 298 by 100. The lower limit of 2 keeps a
            // very flat picture from shrinking to nothing.
            const double ratio =
                std::max({double(picture.width()) / std::max(1, room.width() - 2),
                          double(picture.height()) / std::max(1, room.height() - 2), 1.0});
            picture = picture.scaled(std::max(2, int32_t(picture.width() / ratio)),
                                     std::max(2, int32_t(picture.height() / ratio)),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    } else if (IsImagesClipFolder(folder) || IsSymbolsClipFolder(folder)) {
        picture = GetInlinePreviewCache().GetPreview(current, folder);
    } else {
        // A table is fitted to the viewport less a scroll bar and 4 pixels: 280 of 300 with a bar
        // of 16. Other documents pass 0.
        const int32_t fit =
            IsTablesClipFolder(folder)
                ? room.width() - PreviewPane->verticalScrollBar()->sizeHint().width() - 4
                : 0;
        picture = RenderClipDocument(current, fit);
    }
    if (picture.isNull())
        return ShowNoPreview();
    PreviewImage->setText(QString());
    PreviewImage->setAutoFillBackground(false);
    PreviewImage->setPixmap(QPixmap::fromImage(picture));
    // The label is made at least as wide as the viewport, so a narrow picture is centred in it:
    // 100 by 80 in a room of 300 gives a label of 300 by 80.
    PreviewImage->resize(picture.size().expandedTo(QSize(room.width(), 0)));
    previewValid_ = true;
}

void TClipLibPanel::OpenLargePreview()
{
    const int32_t flags = ClipOptions().Flags;
    // RenderPreview does nothing while the preview is switched off, so the flag is set just for
    // this call and the user's choice is put back afterwards. The fresh rendering decides through
    // previewValid_ whether there is anything to enlarge.
    ClipOptions().Flags |= kClipFlagShowPreview;
    previewStale_ = true;
    RenderPreview();
    ClipOptions().Flags = flags;
    if (previewValid_)
        ShowClipPreview(ClipOptions().RecentClip);
}

bool TClipLibPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The constructor installs this filter on the label, because a plain QLabel does not report
    // double clicks.
    if (watched == PreviewImage && event->type() == QEvent::MouseButtonDblClick) {
        OpenLargePreview();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Clips change outside the program too: coming back to the page shows them.
void TClipLibPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event that arrives in the middle of a fill must not start a second one.
    if (!settling_)
        Refresh(true, false);
}

void TClipLibPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

// Sets the colours from the current scheme. The delegate reads its colours while painting, so the
// list needs just a repaint, whereas the tree is rebuilt.
void SetClipLibPanelFonts(TClipLibPanel &panel)
{
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, QColorFromRef(GuiColors().ToolbarBackground));
    colours.setColor(QPalette::WindowText, QColorFromRef(GuiColors().TextColor));
    panel.setPalette(colours);
    panel.setAutoFillBackground(true);
    panel.FolderTree->Rebuild();
    panel.ClipList->viewport()->update();
}
