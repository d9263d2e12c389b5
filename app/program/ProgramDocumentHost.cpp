/*
 * Answers a document's questions by passing them to program-wide services such as the dispatcher,
 * the options holder and the spelling object. The dispatcher and the spelling object may be
 * absent; the methods that need them then do nothing or return an empty or zero value. The
 * dispatcher is not owned here, so SetDispatcher must be given nullptr before the dispatcher goes
 * away.
 */
#include "app/program/ProgramDocumentHost.h"

#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"
#include "app/program/ProgramSpelling.h"
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "editing/ViewMarksHost.h"
#include "files/DocumentFileState.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/ServiceSlotListing.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"
#include "sideboard/docmap/DocMapItemsMemory.h"

namespace {

ServiceSlot<ProgramDocumentHost> hostSlot =
    ServiceSlot<ProgramDocumentHost>::Required("program document host");

} // namespace

WideString ProgramLastUsedFolder(int32_t kind)
{
    // The kind is cut to one byte, so it has to lie between 0 and 255.
    const WideString folder = GetDefaultFolder(static_cast<uint8_t>(kind));
    ForceFolders(folder);
    return folder;
}

ServiceSlot<ProgramDocumentHost> &ProgramDocumentHostSlot()
{
    return hostSlot;
}
QM_LIST_SLOT(ProgramDocumentHostSlot)

ProgramDocumentHost::ProgramDocumentHost(std::function<void(const TDoc &)> forget)
    : forget_(std::move(forget))
{
}

void ProgramDocumentHost::StorePreviewZoom(int32_t zoom, uint8_t zoomMode)
{
    // The zoom is kept twice: in the options holder and in options_, which documents read through
    // Options(). Writing only the first would leave them the old zoom until the next SetOptions.
    TPreviewOptions &preview = GetOptionsHolder().Preview;
    preview.Zoom = zoom;
    preview.ZoomKind = zoomMode;
    options_.PreviewZoom = zoom;
    options_.PreviewZoomMode = zoomMode;
}

void ProgramDocumentHost::StoreDefaultViewMode(bool plainText, uint8_t viewMode)
{
    if (dispatcher_ == nullptr)
        return;
    (plainText ? dispatcher_->Options.ViewModeTXT : dispatcher_->Options.ViewMode) = viewMode;
}

bool ProgramDocumentHost::IsOpenDocumentPath(const WideString &path) const
{
    return IsDocumentOpen(path);
}

bool ProgramDocumentHost::IsActiveDocument(const TDoc &doc) const
{
    // Compares addresses, not paths or contents; false for every document when none is active.
    return GetActiveDocument() == &doc;
}

SyncScrollPartner ProgramDocumentHost::SyncScrollPartnerOf(const TDoc &doc) const
{
    if (dispatcher_ == nullptr)
        return {};
    return dispatcher_->SideBySide().SyncScrollPartnerOf(doc, GetActiveDocument());
}

void ProgramDocumentHost::DocumentDestroyed(TDoc &doc)
{
    // Whatever keeps data for a document has to drop it here, or its entry would outlive the
    // document. File state and document map items are forgotten even without a dispatcher.
    if (dispatcher_ != nullptr)
        dispatcher_->DocumentDestroyed(doc);
    ForgetDocumentFileState(doc);
    ForgetDocMapItems(doc);
    if (forget_)
        forget_(doc);
}

bool ProgramDocumentHost::IsApplicationClosing() const
{
    return ProgramRunFlags().Terminating;
}

bool ProgramDocumentHost::IsInTemplatesFolder(const WideString &path) const
{
    // The leading :: selects the free function; without it the method would call itself endlessly.
    return ::IsInTemplatesFolder(path);
}

std::unique_ptr<DocumentWindow> ProgramDocumentHost::CreateWindow(TDoc &doc)
{
    return std::make_unique<TDocForm>(doc);
}

void ProgramDocumentHost::RequestUIUpdate()
{
    ::RequestUIUpdate();
}

// A selection set by a command (broken links, doubled words) shows at once, not at the
// window's next repaint.
void ProgramDocumentHost::RequestRepaint()
{
    // Only the active document is repainted; without one the request is dropped.
    if (TDoc *doc = GetActiveDocument())
        RepaintView(*doc);
}

void ProgramDocumentHost::UpdateUINow()
{
    ::UpdateUINow();
}

int32_t ProgramDocumentHost::SpellStateCounter() const
{
    const ProgramSpelling *spelling = GetProgramSpelling();
    // The const comes from the local declaration alone, and the cast removes it again to call
    // Manager(). Without a spelling object the counter reads 0.
    return spelling ? const_cast<ProgramSpelling *>(spelling)->Manager().Generation() : 0;
}

int32_t ProgramDocumentHost::LoadedCheckerCount() const
{
    const ProgramSpelling *spelling = GetProgramSpelling();
    return spelling ? const_cast<ProgramSpelling *>(spelling)->Manager().LoadedCount() : 0;
}

WideString ProgramDocumentHost::RevoveZeduFilePath() const
{
    return GetRevoveZeduFileName();
}
