// Note marks and note references inside a paragraph.
#include "document/ParLineLayout.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"

bool TPar::SyncMarkTexts()
{
    WideString mark;
    if (!owner_->CustomMarkOfNoteAt(*this, mark))
        return false;
    bool changed = false;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(*text_, pos, item)) {
        auto field = static_cast<ObjectHandle>(item.Value);
        // The call stands on the right of |=, so it still runs for later marks after one has
        // changed.
        if (item.IsCode && item.Code == icFieldBegin &&
            owner_->KindOfField(field).Kind == fkNoteMark)
            changed |= owner_->SetNoteMarkText(field, mark);
    }
    return changed;
}

bool TPar::NumberNoteReferences(int32_t line, int32_t countA, int32_t countB)
{
    if (line < 0 || line >= LineCount())
        return false;
    // Starts at the line's first byte and backs over the attribute and field codes directly before
    // it, so a reference whose begin code stands there is numbered too. The loop below then runs
    // to the end of the paragraph, not of the line.
    int32_t pos = GetParLineLayout().SpanOf(*lines_[line]).StartByte;
    while (IsCodeBefore(*text_, pos)) {
        uint8_t code = CodeAt(*text_, pos - kInlineCodeSize);
        if (!IsAttrCode(code) && !IsFieldCode(code))
            break;
        pos -= kInlineCodeSize;
    }
    bool invalidated = false;
    ParTextItem item;
    while (NextTextItem(*text_, pos, item)) {
        auto field = static_cast<ObjectHandle>(item.Value);
        if (!item.IsCode || item.Code != icFieldBegin ||
            owner_->KindOfField(field).Kind != fkNoteReference)
            continue;
        NoteReferenceKind reference = owner_->KindOfNoteReference(field);
        int32_t &counter = reference.SecondCounter ? countB : countA;
        // A reference without automatic numbering takes the number before the counter and uses
        // none up: with countA at 4 it gets 3, and the next automatic one still gets 4 and raises
        // the counter to 5. The counters are copies, so the caller's values don't move.
        if (!reference.AutoNumbered) {
            owner_->SetNoteReferenceNumber(field, counter - 1);
            continue;
        }
        if (owner_->RenumberNoteReference(field, *this, counter))
            invalidated = true;
        ++counter;
    }
    return invalidated;
}
