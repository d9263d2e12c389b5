// A click on a link follows it when the button goes up exactly where it went down (and,
// with the option that asks for it, only with Ctrl held): a hyperlink through the
// window's command, a hyperlinked reference to the bookmark its code names.
#include "docwindow/mouse/LinkClick.h"

#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/FieldResults.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "editing/SplitView.h"
#include "editing/fields/BookmarkOperations.h"
#include "embedded/CommandIds.h"

namespace {

ObjectHandle LinkedRefAt(TDoc &doc, const TTextPos &pos, uint8_t type)
{
    const ObjectHandle field = FindFieldOfType(doc, pos, type);
    return field != kNoHandle && IsHyperlinkedRef(*doc.Field(field)) ? field : kNoHandle;
}

} // namespace

ObjectHandle ClickableLinkAt(TDoc &doc, const TTextPos &pos)
{
    if (pos.Par == kNoHitPosition)
        return kNoHandle;
    for (uint8_t type : {ftHyperlink, ftPageRef, ftNoteRef}) {
        const ObjectHandle field =
            type == ftHyperlink ? FindFieldOfType(doc, pos, type) : LinkedRefAt(doc, pos, type);
        if (field != kNoHandle)
            return field;
    }
    return kNoHandle;
}

void TDocForm::FollowClickedLink(uint32_t keys, TPoint client, const THitTestInfo &info)
{
    if (!(StateFlags & dfsLinkClickPending))
        return;
    StateFlags &= ~dfsLinkClickPending;
    const bool ctrlOnly = GetEditOptions().EditFlags() & kEditFlagCtrlClickFollowsLinks;
    if ((ctrlOnly && !(keys & MK_CONTROL)) || client != LinkClickPoint)
        return;
    const ObjectHandle field = ClickableLinkAt(*doc_, info.CharPos);
    if (field == kNoHandle)
        return;
    if (StateFlags & dfsPressDragStates) {
        WMCancelMode();
        StateFlags &= ~dfsPressDragStates;
    }
    const TField &link = *doc_->Field(field);
    if (link.Type == ftHyperlink) {
        // The press put the caret inside the link, where the command looks for it.
        if (DocFormCommandsSlot().Installed())
            GetDocFormCommands().ExecuteCommand(kCmdOpenHyperlink);
        return;
    }
    // Both reference codes name their bookmark first.
    WideString bookmark;
    ParsePageRefCode(link.CodeText, nullptr, nullptr, bookmark);
    GoToBookmark(*doc_, bookmark, false, field);
    SwitchSplitPaneKeepCaret(*doc_);
}
