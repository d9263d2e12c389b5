#pragma once
// Page 10 of the Control Board: the clip library as a folder tree and, for the selected
// folder, its clips as names with file icons or as thumbnails, with an optional preview of
// the current clip. Clips go into a document by double click or by dragging them there.
// The current clip is the program-wide "RecentClip" setting; the page refresh (Refresh)
// rescans the library and rebuilds only what changed.
#include "platform/StringTypes.h"
#include "services/cliplibrary/TClipIconCache.h"
#include "services/dialogs/ClipLibPageModel.h"

#include <QListWidget>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QScrollArea;
class QToolButton;
class TClipLibFolder;
class TClipLibPanel;
class TTreeViewEx;

class TClipListBox : public QListWidget
{
public:
    explicit TClipListBox(TClipLibPanel &panel);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TClipLibPanel &panel_;
    QPoint down_;
    bool leftDown_ = false;
};

class TClipLibPanel : public QWidget
{
public:
    explicit TClipLibPanel(QWidget *owner = nullptr);
    ~TClipLibPanel() override;

    // The page refresh: with rescan the library is scanned again, and a changed tree (or
    // rebuild) rebuilds the folder nodes and selects the current clip's folder.
    void Refresh(bool rescan, bool rebuild);

    TClipLibFolder *GetCurrentFolder() const;
    // Selects the folder in the tree and shows its clips.
    void SelectFolder(TClipLibFolder *folder);
    void FolderChanged();
    void FillClipList();
    void ClipSelected();
    void RenderPreview();
    void Layout();
    // The "Preview" button: the large preview of the current clip.
    void OpenLargePreview();
    void ThumbnailsClicked();
    void ShowPreviewClicked();

    const TClipListLook &Look() const { return look_; }
    bool PreviewValid() const { return previewValid_; }
    bool HasHighlightedClip() const;
    // The folder's own icons and the hint of the row under the pointer.
    QIcon IconOf(const WideString &path) { return icons_.GetIcon(path); }
    QString HintAt(const QPoint &at) const;

    QLabel *FoldersLbl;
    TTreeViewEx *FolderTree;
    QLabel *ClipsLbl;
    QCheckBox *ThumbnailsChk;
    TClipListBox *ClipList;
    QWidget *PreviewStrip;
    QCheckBox *ShowPreviewChk;
    QToolButton *PreviewBtn;
    QScrollArea *PreviewPane;
    QLabel *PreviewImage;

    std::function<void(int32_t)> ExecuteCommand;
    // The board's tool buttons follow the current clip.
    std::function<void()> CommandStatesChanged;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TClipListBox;
    void RebuildTree();
    void SelectCurrentClip();
    void StartDrag();
    void ShowNoPreview();

    std::vector<TClipLibFolder *> folders_; // a node's data is its index here
    WideString shownFolder_;
    TClipListLook look_;
    TClipIconCache icons_;
    bool settling_ = false;
    bool previewValid_ = false;
    bool previewStale_ = true;
    bool stripShown_ = false;
    int32_t treeTop_ = 0;
    // The library's counts when the nodes and the list were last made.
    uint32_t seenTrees_ = 0;
    uint32_t seenChanges_ = 0;
};

// The page's fonts and background follow the interface (also after colour changes).
void SetClipLibPanelFonts(TClipLibPanel &panel);
