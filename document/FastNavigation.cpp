/*
 * Holds the program-wide mark slots and the return point in function statics, and empties slots
 * that no longer match an open document.
 */
#include "document/FastNavigation.h"

#include "document/TDoc.h"
#include "document/fields/TField.h"
#include "document/words/WordFrequencyTable.h"

#include <algorithm>

std::array<FastNavigationSlot, kFastNavigationSlotCount> &FastNavigationSlots()
{
    static std::array<FastNavigationSlot, kFastNavigationSlotCount> slots;
    return slots;
}

FastNavigationReturn &FastNavigationReturnPoint()
{
    static FastNavigationReturn point;
    return point;
}

void ForgetFastNavigationReturn()
{
    FastNavigationReturnPoint() = {};
}

void ValidateFastNavigationSlots()
{
    for (FastNavigationSlot &slot : FastNavigationSlots()) {
        TDoc *doc = slot.Serial ? AliveDocumentWithSerial(slot.Serial) : nullptr;
        // One missing or non-bookmark mark empties the whole slot. For an empty mark list all_of
        // is true, so a live document alone keeps its slot.
        const bool valid =
            doc && std::all_of(slot.Marks.begin(), slot.Marks.end(), [&](ObjectHandle mark) {
                const TField *field = doc->Field(mark);
                return field && field->Kind == fkBookmark;
            });
        if (!valid)
            slot = {};
    }
}
