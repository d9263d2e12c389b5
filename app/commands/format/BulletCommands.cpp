/*
 * Changes or exports the bullet of the one list level the selection stands in.
 * SelectionBulletLevel finds that level for both the enabled test and the execution, and a result
 * without a list means there is nothing to act on. A new symbol or picture is chosen on a copy of
 * the list, while the clipboard command builds a temporary document around the picture and runs
 * Copy on it.
 */
#include "app/commands/format/BulletCommands.h"

#include "app/commands/format/GalleryListCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/shapes/ShapeRoutines.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListQueries.h"
#include "sideboard/lists/BulletChoosers.h"

namespace {

constexpr uint8_t kNotOneBulletLevel = 87;
constexpr uint8_t kNoPictureBullet = 41;

struct BulletLevel
{
    ObjectHandle List = kNoHandle;
    int32_t Level = 0;
};

// The selection's one list and level when that level is a bullet; no list otherwise.
BulletLevel SelectionBulletLevel(TDoc &doc)
{
    const TParAttrs &common = doc.SelectionParFormat;
    if (IsParAttrUnset(common, pfList))
        return {};
    const ObjectHandle handle = static_cast<ObjectHandle>(common.List);
    const TAutoList *list = handle > 0 ? doc.List(handle) : nullptr;
    // A single-level list has its one level whatever level its paragraphs name.
    const bool mixedLevels = IsParAttrUnset(common, pfListLevel);
    // Paragraphs on levels 0 and 2 of a multilevel list give no result; in a single-level list
    // they go on, with 0 passed to UsedLevel.
    if (!list || (mixedLevels && !list->SingleLevel))
        return {};
    const int32_t level = list->UsedLevel(mixedLevels ? 0 : common.ListLevel);
    if (!list->IsBulletLevel(level))
        return {};
    return {handle, level};
}

const TShape *PictureBullet(TDoc &doc, const BulletLevel &at)
{
    const TAutoList &list = *doc.List(at.List);
    const ObjectHandle shape = list.Levels[at.Level].PictureBullet;
    // A shape handle belongs to a document, so it is looked up in the list's owner where there is
    // one.
    const TDoc *owner = list.Owner ? list.Owner : &doc;
    return shape != kNoHandle ? owner->Shape(shape) : nullptr;
}

void ChooseBullet(TDoc &doc, const BulletLevel &at, bool picture)
{
    // The choosers edit this copy, so a cancelled dialog leaves the list in the document
    // unchanged.
    std::unique_ptr<TAutoList> copy = CopyAutoList(*doc.List(at.List));
    TListLevel &level = copy->Levels[at.Level];
    if (!(picture ? ChooseBulletPicture(level, doc) : ChooseBulletSymbol(level)))
        return;
    // A fully selected list is reformatted itself, and the request just borrows the copy.
    // Otherwise the copy is handed over to the document as a new list for the selection, so
    // paragraphs outside it keep their bullet.
    if (IsListFullySelected(doc, at.List, kAnyListLevel)) {
        Perform(doc, TFormatAutoListRequest{at.List, copy.get()});
        return;
    }
    Perform(doc, TApplyListRequest{doc.AddList(std::move(copy))});
}

// The picture goes out as an inline picture of a document of its own, copied as any
// selection is, so that other programs get it in every form a copy offers.
void SendPictureBulletToClipboard(TDoc &doc, const BulletLevel &at)
{
    const TAutoList &list = *doc.List(at.List);
    std::unique_ptr<TDoc> clip = NewDocumentWithWindow();
    clip->InitNewDocument();
    // The inline code below names a shape by handle, so the shape must first exist in the
    // temporary document.
    const ObjectHandle shape = GetShapeRoutines().CopyShape(
        list.Owner ? list.Owner : &doc, list.Levels[at.Level].PictureBullet, *clip);
    if (shape == kNoHandle)
        return;
    const int32_t first = clip->StoryFirstPar(spMain);
    TPar &par = *clip->ParagraphAt(first);
    InsertInlineCode(par.MutableText(), par.ByteOffsetOfChar(0), icObject, uint32_t(shape));
    // The inserted code takes one character, so the length grows by one and the selection from 0
    // to 1 covers just the picture.
    par.SetLength(par.Length() + 1);
    DocSelection(*clip).SelectInPar(first, 0, 1, 0);
    TCommandManager &manager = GetCommandManager();
    // Copy works on the command target, so the temporary document is pushed for the call and
    // popped before it is destroyed at the end of this function.
    manager.PushCommandTargetDoc(clip.get());
    manager.Execute(kCmdCopy);
    manager.PopCommandTargetDoc();
}

} // namespace

bool BulletCommandCarried(TCommandId id)
{
    return IdOneOf(
        id, {kCmdChooseBulletSymbol, kCmdChooseBulletPicture, kCmdSendBulletPictureToClipboard});
}

void ExecuteBulletCommand(TDoc &doc, TCommandId id)
{
    const BulletLevel at = SelectionBulletLevel(doc);
    if (at.List == kNoHandle)
        return;
    if (id == kCmdSendBulletPictureToClipboard) {
        if (PictureBullet(doc, at))
            SendPictureBulletToClipboard(doc, at);
        return;
    }
    ChooseBullet(doc, at, id == kCmdChooseBulletPicture);
}

bool IsBulletCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    const BulletLevel at = SelectionBulletLevel(*c.doc);
    if (at.List == kNoHandle)
        return c.Disable(kNotOneBulletLevel);
    if (id == kCmdChooseBulletSymbol && !BulletChooserDialogsSlot().Get().SymbolsAvailable())
        return c.Disable(drNotCarried);
    // Disable is reached just when the clipboard command finds no picture bullet.
    return id != kCmdSendBulletPictureToClipboard || PictureBullet(*c.doc, at) ||
           c.Disable(kNoPictureBullet);
}
