#pragma once
// The last-edit positions: one program-wide table of five entries over all open
// documents, filled by insertions, deletions and caret moves and visited by Navigate among
// recent locations. Entries name documents by serial number; a closed document's entries
// are dropped when met.
#include "document/TTextPos.h"

#include <array>
#include <cstdint>

class TCompoundFragment;
class TDoc;

constexpr int32_t kEditPositionCount = 5;

struct EditPositionEntry
{
    int32_t Serial = 0; // 0: an empty entry
    TTextPos Pos{};
    int32_t Time = 0;
};

using EditPositionTable = std::array<EditPositionEntry, kEditPositionCount>;
const EditPositionTable &EditPositions();
void ClearEditPositions();

void RecordEditPosition(TDoc &doc, const TTextPos &pos);
void ForgetEditPosition(TDoc &doc, const TTextPos &pos);
// This document's entries inside the fragment, ends included.
void ForgetEditPositionsIn(TDoc &doc, const TCompoundFragment &fragment);

// The entry after doc's caret in (serial, position) order, wrapping to the first, once
// stale and repeated entries are dropped; an empty entry when none is left.
EditPositionEntry NextEditPosition(TDoc &doc);
