#include "app/wiring/ProgramDocDragDrop.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "embedded/CommandIds.h"
#include "foundation/EventSounds.h"
#include "platform/ClipboardFormats.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/cliplibrary/ClipDrag.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace {

// The dropped data answers the clipboard manager's queries while it lives.
class DropStandIn
{
public:
    explicit DropStandIn(const QMimeData &data) { GetClipboardManager().SetDropData(&data); }
    ~DropStandIn() { GetClipboardManager().SetDropData(nullptr); }
    DropStandIn(const DropStandIn &) = delete;
    DropStandIn &operator=(const DropStandIn &) = delete;
};

} // namespace

std::vector<int32_t> DragFormatsOf(const TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    const bool singleObject =
        selection.Count() == 1 && IsSingleObjectRange(doc, *selection.GetRange(0));
    return {platform::cfOwnData, singleObject ? platform::cfBitmap : platform::cfUnicodeText};
}

std::unique_ptr<QMimeData> ProgramDocDragDrop::RenderSelection(TDoc &doc)
{
    auto data = std::make_unique<QMimeData>();
    for (int32_t format : DragFormatsOf(doc))
        GetClipboardManager().CopySelection(doc, format, data.get());
    return data;
}

Qt::DropAction ProgramDocDragDrop::RunDrag(QWidget &source, std::unique_ptr<QMimeData> data)
{
    auto *drag = new QDrag(&source);
    drag->setMimeData(data.release());
    // The toolkit deletes the drag itself: on X11 only once the target has read the data,
    // which another program does after the drop, when exec has already returned.
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

DropOffer ProgramDocDragDrop::ReadOffer(const QMimeData &data)
{
    DropOffer offer;
    // A clip dragged from this instance's Clip Library page carries nothing but its type.
    if (IsClipDragData(data)) {
        offer.clip = true;
        return offer;
    }
    TClipboardManager &manager = GetClipboardManager();
    DropStandIn standIn(data);
    if (!manager.Open(0))
        return offer;
    // Files go in by the drop's own rule (Ctrl: hyperlinks), not by Paste.
    if (manager.GetContentKind() == ckFiles)
        offer.files = manager.GetFileNames();
    else
        offer.pastable = manager.CanPaste();
    manager.Close();
    return offer;
}

void ProgramDocDragDrop::Drop(TDoc &doc, const QMimeData &data, const DropOffer &offer, bool links)
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    if (dispatcher.ActiveDocument() != &doc)
        dispatcher.SetActiveDocument(&doc);
    // The drop sounds, not the paste or the opening it is made of.
    const SoundSuppression quiet;
    if (offer.pastable) {
        DropStandIn standIn(data);
        ExecuteCommand(kCmdPaste);
    } else if (offer.clip) {
        ExecuteCommand(kCmdInsertClip);
    } else if (!offer.files.empty()) {
        dispatcher.OpenOrInsertFiles(offer.files, links ? kDroppedFilesLink : kDroppedFilesInsert);
    }
}
