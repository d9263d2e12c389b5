#include "editing/paragraphs/ParagraphSort.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "document/undo/UndoRedo.h"
#include "editing/notes/NoteOrder.h"
#include "editing/paragraphs/TSortParsOperation.h"

namespace {

// The last paragraph of the block that starts at first: a cell or row end
// stands alone, a paragraph in a table reaches to its cell's end, one outside
// tables to the paragraph before the next table paragraph.
int32_t BlockEnd(const TDoc &doc, int32_t first, int32_t last)
{
    if (EndsCellOrRow(doc, first))
        return first;
    int32_t end = first;
    if (IsParInTable(doc, first)) {
        while (end < last && !EndsCell(doc, end))
            ++end;
    } else {
        while (end < last && !IsParInTable(doc, end + 1))
            ++end;
    }
    return end;
}

} // namespace

bool SortParagraphs(TDoc &doc, int32_t first, int32_t last, uint8_t option)
{
    bool sorted = false;
    for (int32_t start = first; start <= last;) {
        int32_t end = BlockEnd(doc, start, last);
        if (end > start) {
            auto record = std::make_unique<TSortParsOperation>(&doc);
            record->First = start;
            record->Last = end;
            record->Descending = option;
            record->Execute();
            AddSubOperation(doc, std::move(record));
            sorted = true;
        }
        start = end + 1;
    }
    TPostActions &post = CurrentPostActions(doc);
    MakeParStartPos(doc.Caret.Par, post.Caret);
    TTextPos end{};
    SetPosAtParEnd(doc, end, last);
    post.Selection->SetRange(first, 0, end.Par, end.Offset);
    ReorderNotes(doc);
    return sorted;
}
