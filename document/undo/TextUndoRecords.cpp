/*
 * Records that change text or state in place and note what must be laid out or repainted again.
 * The two character exchanges leave the replaced content in their own fields, so running Apply
 * again reverses them.
 */
#include "document/undo/TextUndoRecords.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include <utility>

namespace {

constexpr uint8_t kCellEndKind = 4;

} // namespace

void TNullOperation::Apply()
{
    TPostActions &actions = CurrentPostActions(*Doc);
    actions.FirstPage = Page;
    ClearRange(actions.RepaintRange);
}

void TDeactivate_OvertypeMulSelection_Operation::Apply()
{
    Doc->SetStateFlag(sfOvertypeMultiSelection, false);
}

void TFastReplaceTextOperation::Apply()
{
    TPar *par = Doc->ParagraphAt(Par);
    if (!par)
        return;
    TMemory &text = par->MutableText();
    size_t i = 0;
    ParTextItem item;
    for (int32_t pos = par->ByteOffsetOfChar(Offset);
         i < Text.size() && NextTextItem(text, pos, item);) {
        if (item.IsCode)
            continue;
        // Swaps one two-byte unit at a time: with "12" over "34" the record ends up holding "34"
        // for the next run. Codes were skipped, so i counts text units only.
        for (int32_t b = item.Pos; b < item.Pos + item.Bytes && i < Text.size(); b += 2, ++i) {
            char16_t unit = UnitAt(text.Data(), b);
            std::memcpy(text.Data() + b, &Text[i], 2);
            Text[i] = unit;
        }
    }
    ReflowParagraph(*Doc, Par);
}

void TFastReplaceTextOperation2::Apply()
{
    TPar *par = Doc->ParagraphAt(Par);
    if (!par)
        return;
    int32_t pos = par->ByteOffsetOfChar(Offset);
    uint8_t code = Kind == kCellEndKind ? icCellEnd : icSpecialChar;
    if (!IsCodeAt(par->Text(), pos) || !IsCharCode(CodeAt(par->Text(), pos)))
        return;
    // Read before the code is deleted, since Kind must end up with the old character for the
    // reverse run.
    auto previous = static_cast<uint8_t>(par->CharAt(Offset));
    TMemory &text = par->MutableText();
    text.Delete(pos, kInlineCodeSize);
    InsertInlineCode(text, pos, code, code == icCellEnd ? 0 : Kind);
    Kind = previous;
    ReflowParagraph(*Doc, Par);
    ClearTableCaches(*Doc);
}
