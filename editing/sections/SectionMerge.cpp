/*
 * Joins two neighbouring sections in two steps: an undo record assigns the properties, then the
 * break character between them is deleted from the text. The registered request only unpacks its
 * two handles and calls the same function that other code can call directly.
 */
#include "editing/sections/SectionMerge.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>

namespace {

// A paragraph break before the break character, then the paragraph left holding only
// that character is deleted with it.
void RemoveBreakAfter(TDoc &doc, int32_t last)
{
    StateFlagScope scope(doc, {sfOuterTableOperation});
    TTextPos pos;
    SetPosBeforeParMark(doc, pos, last);
    BreakParagraphAt(doc, pos);
    const TTextPos start{last + 1, 0};
    DeleteText(doc, nullptr, start, {last + 1, 1}, dfKeepAttachedTexts);
}

} // namespace

void AssignSectionProperties(TDoc &doc, ObjectHandle target, ObjectHandle source)
{
    doc.UpdateSectionRanges();
    const TSection *t = doc.Section(target);
    const TSection *s = doc.Section(source);
    if (!t || !s || t == s)
        return;
    // The earlier end is the break between the two, whichever of them is the target: with sections
    // ending at paragraphs 4 and 9, the break of paragraph 4 goes.
    const int32_t last = std::min(t->LastPar, s->LastPar);
    auto record = std::make_unique<TAssignSectOperation>(&doc);
    record->Target = target;
    record->Source = source;
    RunSubOperation(std::move(record));
    RemoveBreakAfter(doc, last);
}

void RegisterSectionMergeOperation()
{
    RegisterOperation<TAssignSectionPropertiesRequest>(
        [](TOperationCall &call, TAssignSectionPropertiesRequest &request) {
            AssignSectionProperties(call.Doc, request.Target, request.Source);
        });
}
