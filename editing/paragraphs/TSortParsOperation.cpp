#include "editing/paragraphs/TSortParsOperation.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <numeric>

namespace {

QString PlainTextOf(const TPar &par)
{
    ScopedPlainText plain(par);
    return QString(reinterpret_cast<const QChar *>(plain.Text()), par.Length());
}

// The byte offset of the paragraph's ending character code; -1 when it has
// none.
int32_t EndingCodeOffset(const TPar &par)
{
    const TMemory &text = par.Text();
    for (int32_t pos = text.Size(); IsCodeBefore(text, pos); pos -= kInlineCodeSize) {
        if (IsCharCode(CodeAt(text, pos - kInlineCodeSize)))
            return pos - kInlineCodeSize;
    }
    return -1;
}

// A cell end stays where it was when its paragraph moves: the two paragraphs
// exchange their ending codes.
void KeepCellEnds(TPar &a, TPar &b)
{
    int32_t atA = EndingCodeOffset(a);
    int32_t atB = EndingCodeOffset(b);
    if (atA < 0 || atB < 0)
        return;
    if (CodeAt(a.Text(), atA) != icCellEnd && CodeAt(b.Text(), atB) != icCellEnd)
        return;
    uint8_t *codeA = a.MutableText().Data() + atA + 2;
    uint8_t *codeB = b.MutableText().Data() + atB + 2;
    std::swap_ranges(codeA, codeA + 5, codeB);
}

} // namespace

void TSortParsOperation::Swap(int32_t a, int32_t b)
{
    TDoc &doc = *Doc;
    if (a > b)
        std::swap(a, b);
    auto story = doc.StoryOfPar(a);
    std::unique_ptr<TPar> later = doc.RemoveParagraph(b);
    std::unique_ptr<TPar> earlier = doc.RemoveParagraph(a);
    KeepCellEnds(*earlier, *later);
    earlier->ResetLayout(false, 0);
    later->ResetLayout(false, 0);
    doc.InsertParagraph(a, story, std::move(later));
    doc.InsertParagraph(b, story, std::move(earlier));
}

// Orders the block by a stable sort of its texts, then reaches that order by
// exchanges along the permutation's cycles.
void TSortParsOperation::Sort()
{
    TDoc &doc = *Doc;
    int32_t n = Last - First + 1;
    std::vector<QString> texts;
    for (int32_t i = First; i <= Last; ++i)
        texts.push_back(PlainTextOf(*doc.ParagraphAt(i)));
    QCollator collator;
    std::vector<int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        int c = collator.compare(texts[a], texts[b]);
        return Descending == 1 ? c > 0 : c < 0;
    });
    // where[i]: the slot now holding original paragraph i.
    std::vector<int32_t> where(n);
    std::vector<int32_t> at(n); // at[slot]: original paragraph in that slot
    std::iota(where.begin(), where.end(), 0);
    std::iota(at.begin(), at.end(), 0);
    for (int32_t slot = 0; slot < n; ++slot) {
        int32_t wanted = order[slot];
        int32_t from = where[wanted];
        if (from == slot)
            continue;
        Swap(First + slot, First + from);
        log_.emplace_back(First + slot, First + from);
        std::swap(at[slot], at[from]);
        where[at[slot]] = slot;
        where[at[from]] = from;
    }
}

void TSortParsOperation::Apply()
{
    TDoc &doc = *Doc;
    for (int32_t i = First; i <= Last; ++i)
        doc.ParagraphAt(i)->IndexCache = i;
    if (executed_) {
        for (auto [a, b] : log_)
            Swap(a, b);
    } else {
        Sort();
        executed_ = true;
    }
    if (log_.empty())
        return;
    std::reverse(log_.begin(), log_.end());
    NoteChangedPar(doc, First);
    doc.SetStateFlags(
        {sfListLabelsStale, sfStructureChanged, sfSectionRangesStale, sfFieldPositionsStale}, true);
    ClearTableCaches(doc);
}
