#pragma once
// The clip name completion list: a frameless pop-up under the caret line (above it at the
// bottom of the screen) that never takes the focus. The document window offers it the
// text before the caret after each typed character and hands it Enter and Esc; Enter on
// a clip replaces the typed text by the clip, Enter on a folder lists that folder.
#include "document/TTextPos.h"
#include "docwindow/ClipNameCompletionHook.h"
#include "services/cliplibrary/ClipLibrary.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QToolButton;

class TReplaceClipFileNameForm : public QWidget, public ClipNameCompletionHook
{
public:
    TReplaceClipFileNameForm();

    // ClipNameCompletionHook.
    void Typed(TDoc &doc, QWidget &window, const QRect &caretLine) override;
    bool KeyDown(TDoc &doc, uint8_t shift, uint8_t key) override;
    void Hide() override;

    // With nil, looks at the text before the caret; with a folder, lists its clips.
    void UpdateClipFileNameList(TClipLibFolder *folder);
    bool IsShown() const { return isVisible(); }
    const std::vector<TClipMatch> &Entries() const { return entries_; }
    bool ThumbnailMode() const { return thumbnails_; }
    int32_t Selected() const;
    const TTextRange &TypedRange() const { return typed_; }

    QLabel *MainLbl;
    QListWidget *LstBx;
    QToolButton *PreviewBtn;

    // The Clip Library page shows on the Control Board (its rescans are enough), its
    // folder, and that it should refresh.
    std::function<bool()> LibraryPageShown;
    std::function<TClipLibFolder *()> PageFolder;
    // Replaces the typed range of the document by the clip, as one undo step.
    std::function<void(TDoc &, const TTextRange &, const WideString &)> ReplaceWithClip;
    // Deletes the typed range.
    std::function<void(TDoc &, const TTextRange &)> DeleteTyped;

private:
    void ShowEntries(std::vector<TClipMatch> entries);
    void Place();
    void Enter();
    void PreviewClick();

    std::vector<TClipMatch> entries_;
    bool thumbnails_ = false;
    bool guard_ = false; // the large preview is open
    TDoc *doc_ = nullptr;
    QPointer<QWidget> window_;
    QRect caretLine_;
    TTextRange typed_;
};
