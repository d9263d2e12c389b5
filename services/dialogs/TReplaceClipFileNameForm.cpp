/*
 * Offers matches for the clip name being typed in a pop-up, while the focus stays in the document
 * window. Typed records the document, window and caret line; UpdateClipFileNameList finds the
 * matches, ShowEntries lists them and Place positions the window. The document window passes keys
 * to KeyDown, and Enter acts on the selected entry. The rows of LstBx and entries_ share one
 * index, and typed_ holds the range that a chosen clip replaces or Esc deletes.
 */
#include "services/dialogs/TReplaceClipFileNameForm.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/keyboard/VirtualKeys.h"
#include "services/cliplibrary/ClipNameMatching.h"
#include "services/cliplibrary/ClipPreview.h"
#include "services/cliplibrary/InlinePreviewCache.h"
#include "services/dialogs/ClipLibPageModel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kInsertClipText[] = "Press Enter to insert highlighted clip:";
constexpr char kOpenFolderText[] = "Press Enter to open highlighted folder:";
constexpr int32_t kThumbnailRowHeight = 44;

QString ToQ(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// The text of the caret's paragraph before the caret, at most the look-back.
WideString TextBeforeCaret(const TDoc &doc)
{
    const TPar *par = doc.ParagraphAt(doc.Caret.Par);
    if (par == nullptr)
        return {};
    const ScopedPlainText plain(*par);
    // The caret offset is clamped to the paragraph, so the copy cannot run past its text. Near the
    // paragraph's start, start stops at 0 and the result is shorter than the look-back.
    const int32_t end = std::clamp(doc.Caret.Offset, 0, par->Length());
    const int32_t start = std::max(0, end - int32_t(kClipNameLookBack));
    return WideString(plain.Text() + start, plain.Text() + end);
}

} // namespace

TReplaceClipFileNameForm::TReplaceClipFileNameForm()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint),
      MainLbl(new QLabel(QString::fromUtf8(kInsertClipText))), LstBx(new QListWidget),
      PreviewBtn(new QToolButton)
{
    // Showing the list must not activate it, and neither it nor its children may take the focus;
    // otherwise the next typed character would not reach the document.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    LstBx->setFocusPolicy(Qt::NoFocus);
    PreviewBtn->setFocusPolicy(Qt::NoFocus);
    PreviewBtn->setText(QStringLiteral("..."));
    PreviewBtn->setToolTip(QStringLiteral("Preview"));
    auto *top = new QHBoxLayout;
    top->addWidget(MainLbl, 1);
    top->addWidget(PreviewBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(LstBx);
    QObject::connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] { Enter(); });
    QObject::connect(PreviewBtn, &QToolButton::clicked, this, [this] { PreviewClick(); });
}

int32_t TReplaceClipFileNameForm::Selected() const
{
    return LstBx->currentRow();
}

void TReplaceClipFileNameForm::Typed(TDoc &doc, QWidget &window, const QRect &caretLine)
{
    doc_ = &doc;
    window_ = &window;
    caretLine_ = caretLine;
    if ((GetOptionsHolder().ClipLib.Flags & kClipFlagReplaceNames) == 0)
        return Hide();
    UpdateClipFileNameList(nullptr);
}

void TReplaceClipFileNameForm::UpdateClipFileNameList(TClipLibFolder *folder)
{
    if (doc_ == nullptr)
        return Hide();
    // typed_ is left as it was: it still covers the text typed before the folder was opened, and a
    // clip picked from the folder replaces that range.
    if (folder != nullptr) {
        std::vector<TClipMatch> clips;
        CollectClipFileNames(folder, {}, cmClipsOfFolder, clips);
        if (clips.empty()) {
            Hide();
            ShowInfoMessage("This folder is empty.");
            return;
        }
        return ShowEntries(std::move(clips));
    }
    const std::optional<TTypedClipName> typed = ReadTypedClipName(TextBeforeCaret(*doc_));
    if (!typed)
        return Hide();
    TClipLibrary &library = GetClipLibrary();
    // Scans the library unless its page is showing and a root exists; an unset callback counts as
    // not showing. Folder pointers are fetched only after this point, since a scan may replace the
    // tree.
    if (!(LibraryPageShown && LibraryPageShown()) || library.Root() == nullptr) {
        library.Rescan();
        MarkClipLibraryChanged();
    }
    // The folder comes from the library page first, then from the most recent clip, and finally
    // falls back to the root.
    TClipLibFolder *current = PageFolder ? PageFolder() : nullptr;
    if (current == nullptr)
        current = FindClipFolderOfFile(GetOptionsHolder().ClipLib.RecentClip);
    if (current == nullptr)
        current = library.Root();
    std::vector<TClipMatch> matches = MatchTypedClipName(*typed, library.Root(), current);
    if (matches.empty())
        return Hide();
    // With the caret at offset 12 and a typed length of 5, the range runs from 7 to 12 in the
    // caret's paragraph.
    typed_.End = doc_->Caret;
    typed_.Start = {doc_->Caret.Par, std::max(0, doc_->Caret.Offset - typed->typedLength)};
    ShowEntries(std::move(matches));
}

void TReplaceClipFileNameForm::ShowEntries(std::vector<TClipMatch> entries)
{
    // The selected path is read before entries_ is replaced and the list cleared, so the same
    // entry can be selected again as the user types on. If it is gone, row 0 is selected.
    const WideString previous = Selected() >= 0 && size_t(Selected()) < entries_.size()
                                    ? entries_[size_t(Selected())].Path
                                    : WideString();
    entries_ = std::move(entries);
    // Both callers return early on an empty list, which front() relies on. The first entry decides
    // the wording and the preview button for the whole list.
    const bool folders = entries_.front().IsFolder();
    MainLbl->setText(QString::fromUtf8(folders ? kOpenFolderText : kInsertClipText));
    PreviewBtn->setVisible(!folders);
    thumbnails_ = ClipMatchesAsThumbnails(entries_);
    LstBx->clear();
    const int32_t rowHeight = thumbnails_ ? kThumbnailRowHeight : LstBx->fontMetrics().height() + 4;
    LstBx->setIconSize(thumbnails_ ? QSize(kClipPreviewSize, kClipPreviewSize) : QSize(16, 16));
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    int32_t selected = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TClipMatch &entry = entries_[i];
        auto *item = new QListWidgetItem;
        if (entry.IsFolder()) {
            item->setText(ToQ(entry.Folder->Name));
            item->setIcon(folderIcon);
        } else {
            item->setText(ToQ(ClipDisplayName(entry.Path)));
            if (thumbnails_)
                item->setIcon(QIcon(QPixmap::fromImage(
                    GetInlinePreviewCache().GetPreview(entry.Path, entry.Folder))));
        }
        item->setSizeHint(QSize(0, rowHeight));
        LstBx->addItem(item);
        if (entry.Path == previous)
            selected = int32_t(i);
    }
    LstBx->setCurrentRow(selected);
    Place();
}

void TReplaceClipFileNameForm::Place()
{
    const QScreen *screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int32_t rowHeight = LstBx->sizeHintForRow(0) > 0 ? LstBx->sizeHintForRow(0) : 18;
    // At most two fifths of the screen's height: 30 rows of 20 pixels with a 1 pixel frame need
    // 602, but a 1080 pixel area allows 432, and the rest scrolls.
    const int32_t listHeight = std::min(
        int32_t(entries_.size()) * rowHeight + 2 * LstBx->frameWidth(), area.height() * 2 / 5);
    LstBx->setFixedHeight(listHeight);
    adjustSize();
    const int32_t width = std::max(sizeHint().width(), MainLbl->sizeHint().width() + 40);
    const int32_t height = sizeHint().height();
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp requires
    // when the pop-up is wider than the screen. In an area from 0 to 1919, a 300 pixel pop-up for
    // a caret at 1800 starts at 1619.
    int32_t x =
        std::clamp(caretLine_.left(), area.left(), std::max(area.left(), area.right() - width));
    int32_t y = caretLine_.bottom() + 1;
    if (y + height > area.bottom())
        y = caretLine_.top() - height;
    setGeometry(x, y, width, height);
    show();
    raise();
}

// Returns true when the list has used the key. Keys with a modifier, or for a document other than
// the recorded one, are left to the caller.
bool TReplaceClipFileNameForm::KeyDown(TDoc &doc, uint8_t shift, uint8_t key)
{
    if (!isVisible() || &doc != doc_)
        return false;
    if (shift != 0)
        return false;
    switch (key) {
    case platform::VK_RETURN:
        Enter();
        return true;
    case platform::VK_ESCAPE:
        Hide();
        if (DeleteTyped)
            DeleteTyped(doc, typed_);
        return true;
    case platform::VK_UP:
    case platform::VK_DOWN: {
        // At either end of the list the selection stays put, but the key still counts as used.
        const int32_t row = Selected() + (key == platform::VK_UP ? -1 : 1);
        if (row >= 0 && row < LstBx->count())
            LstBx->setCurrentRow(row);
        return true;
    }
    default:
        return false;
    }
}

void TReplaceClipFileNameForm::Enter()
{
    const int32_t row = Selected();
    if (doc_ == nullptr || row < 0 || size_t(row) >= entries_.size())
        return Hide();
    // A copy, so the path handed to ReplaceWithClip stays valid even if entries_ changes during
    // the call.
    const TClipMatch entry = entries_[size_t(row)];
    // The tree may have been scanned anew since the list was made: the folder is found again.
    if (entries_.front().IsFolder()) {
        TClipLibFolder *folder = FindClipLibFolder(GetClipLibrary().Root(), entry.Path);
        // A missing folder must not be passed on, because UpdateClipFileNameList takes null as the
        // request to read the text before the caret.
        return folder ? UpdateClipFileNameList(folder) : Hide();
    }
    Hide();
    if (ReplaceWithClip)
        ReplaceWithClip(*doc_, typed_, entry.Path);
    // window_ is a QPointer, so it reads as null if the window was destroyed during the
    // replacement.
    if (window_)
        window_->setFocus();
}

void TReplaceClipFileNameForm::PreviewClick()
{
    const int32_t row = Selected();
    if (row < 0 || size_t(row) >= entries_.size() || entries_[size_t(row)].IsFolder())
        return;
    // While guard_ is set, Hide does nothing, so the list outlasts any call to it made while the
    // preview runs.
    guard_ = true;
    ShowClipPreview(entries_[size_t(row)].Path);
    guard_ = false;
}

void TReplaceClipFileNameForm::Hide()
{
    if (!guard_)
        hide();
}
