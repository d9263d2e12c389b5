/*
 * Keeps one set of board memories per document serial number for the life of the program. A lookup
 * that finds no entry first sweeps out those of closed documents and then creates an empty one. A
 * returned reference stays valid while its document is open, since a std::map does not move
 * entries when others come or go.
 */
#include "sideboard/board/BoardMemories.h"

#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "document/words/WordFrequencyTable.h"

#include <map>

namespace {

// Keyed by serial number: a new document never takes a closed one's memories.
std::map<int32_t, TBoardMemories> &AllMemories()
{
    static std::map<int32_t, TBoardMemories> memories;
    return memories;
}

void DropClosedDocuments()
{
    std::map<int32_t, TBoardMemories> &all = AllMemories();
    // erase returns the following iterator; the erased one could no longer be advanced.
    for (auto it = all.begin(); it != all.end();)
        it = AliveDocumentWithSerial(it->first) == nullptr ? all.erase(it) : std::next(it);
}

} // namespace

TBoardMemories &BoardMemoriesOf(const TDoc &doc)
{
    std::map<int32_t, TBoardMemories> &all = AllMemories();
    if (all.find(doc.SerialNumber()) == all.end())
        DropClosedDocuments();
    return all[doc.SerialNumber()];
}

void ForgetCaretBoardItems(TDoc &doc)
{
    TBoardMemories &memory = BoardMemoriesOf(doc);
    memory.section = nullptr;
    memory.currentIndexEntry = kNoHandle;
}

bool HoverPreviewActive(const TDoc &doc)
{
    return ViewMarksOf(doc).Highlight.State != 0;
}
