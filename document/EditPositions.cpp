/*
 * Keeps recent edit places of the open documents in one static table that the functions here
 * share. Recording drops stale entries and any at the same place, then takes a free slot or the
 * oldest one. Navigation cleans and sorts the same table before choosing, so an entry's index says
 * nothing about its age; Time does.
 */
#include "document/EditPositions.h"

#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordFrequencyTable.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

EditPositionTable &Table()
{
    static EditPositionTable table;
    return table;
}

// The program clock's milliseconds, wrapping like a 31-bit counter.
int32_t Now()
{
    constexpr int64_t kTimeMask = 0x7FFFFFFF;
    // The mask keeps the value non-negative in 32 bits: 2147483653 ms becomes 5.
    return static_cast<int32_t>(platform::ProgramClock().NowMs() & kTimeMask);
}

bool InHeadersFooters(const TDoc &doc, const TTextPos &pos)
{
    return doc.StoryOfPar(pos.Par) == spHeadersFooters;
}

// A closed document, a paragraph beyond its end or a header and footer position.
bool IsStale(const EditPositionEntry &entry)
{
    if (entry.Serial == 0)
        return false;
    const TDoc *doc = AliveDocumentWithSerial(entry.Serial);
    // The order matters: the paragraph number is checked against the document before its story is
    // looked up.
    return !doc || entry.Pos.Par >= doc->ParagraphCount() || InHeadersFooters(*doc, entry.Pos);
}

bool Before(const EditPositionEntry &a, const EditPositionEntry &b)
{
    if (a.Serial != b.Serial)
        return a.Serial < b.Serial;
    return ComparePos(a.Pos, b.Pos) < 0;
}

} // namespace

const EditPositionTable &EditPositions()
{
    return Table();
}

void ClearEditPositions()
{
    Table().fill({});
}

void RecordEditPosition(TDoc &doc, const TTextPos &pos)
{
    // Removing the same place first avoids a duplicate and lets the new entry carry a fresh time.
    ForgetEditPosition(doc, pos);
    if (InHeadersFooters(doc, pos))
        return;
    EditPositionTable &table = Table();
    for (EditPositionEntry &entry : table)
        if (IsStale(entry))
            entry = {};
    int32_t slot = -1;
    for (int32_t i = kEditPositionCount - 1; i >= 0 && slot < 0; --i)
        if (table[size_t(i)].Serial == 0)
            slot = i;
    if (slot < 0) {
        slot = kEditPositionCount - 1;
        // Picks the smallest Time, the higher index winning a tie: times 40, 10, 30, 10, 50 give
        // slot 3.
        for (int32_t i = kEditPositionCount - 1; i >= 0; --i)
            if (table[size_t(i)].Time < table[size_t(slot)].Time)
                slot = i;
    }
    TTextPos kept{};
    SetPos(pos.Par, pos.Offset, kept);
    table[size_t(slot)] = {doc.SerialNumber(), kept, Now()};
}

void ForgetEditPosition(TDoc &doc, const TTextPos &pos)
{
    for (EditPositionEntry &entry : Table())
        if (entry.Serial == doc.SerialNumber() && entry.Pos.Par == pos.Par &&
            entry.Pos.Offset == pos.Offset)
            entry = {};
}

void ForgetEditPositionsIn(TDoc &doc, const TCompoundFragment &fragment)
{
    for (EditPositionEntry &entry : Table())
        if (entry.Serial == doc.SerialNumber() && IsPosInFragmentClosed(entry.Pos, fragment))
            entry = {};
}

EditPositionEntry NextEditPosition(TDoc &doc)
{
    EditPositionTable &table = Table();
    for (EditPositionEntry &entry : table)
        if (IsStale(entry))
            entry = {};
    std::stable_sort(table.begin(), table.end(), Before);
    // Of equal neighbours the earlier is cleared, so the last of a run survives; the holes have
    // Serial 0 and are skipped below.
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i].Serial != 0 && table[i].Serial == table[i - 1].Serial &&
            ComparePos(table[i].Pos, table[i - 1].Pos) == 0)
            table[i - 1] = {};
    const EditPositionEntry here{doc.SerialNumber(), doc.Caret, 0};
    // An entry at the caret itself is passed over. With document 2 at (5,0) and entries 2:(3,0),
    // 2:(5,0), 3:(1,0), the answer is the third; without that one the search wraps to the first.
    for (const EditPositionEntry &entry : table)
        if (entry.Serial != 0 && Before(here, entry))
            return entry;
    for (const EditPositionEntry &entry : table)
        if (entry.Serial != 0)
            return entry;
    return {};
}
