#include "editing/paste/PasteFragment.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteServices.h"
#include "editing/text/TextDeletion.h"
#include "foundation/TMemory.h"

namespace {

// The writer's flag for text without fields, bookmarks, notes and shapes.
constexpr uint8_t kWriteTextOnly = 0x10;

} // namespace

void PasteFragment(TDoc &doc, const TCompoundFragment *source, const TTextPos &start,
                   const TTextPos &end, const TTextPos &target, int32_t flags)
{
    TTextRange range{start, end};
    if (source && source->Count() > 0)
        range = *source->GetRange(0);
    const bool move = flags & kFragmentMove;
    // A move onto itself changes nothing.
    if (move && ComparePos(target, range.Start) >= 0 && ComparePos(range.End, target) >= 0)
        return;
    TMemory rtf;
    const uint8_t writerFlags = (flags & kFragmentTextOnly) ? kWriteTextOnly : 0;
    if (!GetPasteLoaders().WriteRtf(doc, range, writerFlags, rtf))
        return;
    TTextPos at = target;
    if (move) {
        // A target behind the range keeps its distance to its paragraph's end, so that
        // spaces the deletion takes away beside the range do not shift it.
        const bool behind = ComparePos(range.End, target) <= 0;
        const int32_t tail = doc.ParagraphAt(target.Par)->Length() - target.Offset;
        const int32_t pars = doc.ParagraphCount();
        DeleteText(doc, nullptr, range.Start, range.End, flags & ~kFragmentMove);
        if (behind) {
            at.Par = target.Par - (pars - doc.ParagraphCount());
            if (target.Par == range.End.Par)
                at.Offset = doc.ParagraphAt(at.Par)->Length() - tail;
        }
    }
    doc.Caret = at;
    ResetFragment(doc.Selection());
    TPasteData data;
    data.Source = psRtfData;
    data.Options = kPasteIgnoreSelection;
    data.Data = &rtf;
    Paste(doc, data);
}

void RegisterPasteFragmentOperation()
{
    RegisterOperation<TPasteFragmentRequest>(
        [](TOperationCall &call, TPasteFragmentRequest &request) {
            PasteFragment(call.Doc, request.Source, request.Start, request.End, request.Target,
                          request.Flags);
        });
}
