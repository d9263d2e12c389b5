/*
 * Puts field codes into the text or takes them out, each time with one TInsDelFieldOperation run
 * as a sub-operation, so the text between the codes stays as it is. The record takes the positions
 * of both codes and, for an insertion, how many codes already standing at each position come
 * before the new one. The last constructor argument tells a removal (true) from an insertion
 * (false).
 */
#include "editing/fields/FieldOperations.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/UndoRedo.h"

#include <memory>

void InsertField(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    if (!doc.Field(field) || GetFieldRange(doc, field, range))
        return;
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, field, false);
    record->Begin = doc.Caret;
    record->End = doc.Caret;
    // Both codes go before the field codes already standing there, the end right after
    // the begin.
    record->CodesBeforeBegin = 0;
    record->CodesBeforeEnd = 1;
    RunSubOperation(std::move(record));
    CurrentPostActions(doc).Caret = doc.Caret;
}

void PutFieldAround(TDoc &doc, ObjectHandle field, const TTextRange &range, bool enclosing)
{
    constexpr int32_t kLastInOrder = INT32_MAX;
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, field, false);
    record->Begin = range.Start;
    record->End = range.End;
    record->CodesBeforeBegin = enclosing ? 0 : kLastInOrder;
    record->CodesBeforeEnd = kLastInOrder;
    RunSubOperation(std::move(record));
}

void RemoveField(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    // A field without a range is skipped, so a handle listed twice in RemoveFields does nothing
    // the second time.
    if (!doc.Field(field) || !GetFieldRange(doc, field, range))
        return;
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, field, true);
    record->Begin = range.Start;
    record->End = range.End;
    RunSubOperation(std::move(record));
    SaveSelectionForUpdate(doc);
    CurrentPostActions(doc).Caret.Line = 0;
}

void RemoveFields(TDoc &doc, const std::vector<ObjectHandle> &fields)
{
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        RemoveField(doc, *field);
}
