/*
 * Offers the document code one shared rule for ordering index entries, put into a global slot at
 * installation and taken out again at removal.
 */
#include "app/wiring/ProgramIndexEntryOrder.h"

#include "app/commands/insert/IndexCommands.h"
#include "document/IndexEntryOrder.h"
#include "platform/StringCompare.h"

namespace {

class ProgramIndexEntryOrder : public IndexEntryOrder
{
public:
    bool SortIndexEntriesAlphabetically() const override
    {
        return IndexEntriesSortedAlphabetically();
    }
    int CompareIndexEntries(const WideString &a, const WideString &b) const override
    {
        return platform::CompareIgnoreCase(a, b);
    }
};

ProgramIndexEntryOrder &ProgramOrder()
{
    // Made at first use and kept until the program ends, so the slot's pointer stays valid.
    static ProgramIndexEntryOrder order;
    return order;
}

} // namespace

void InstallProgramIndexEntryOrder()
{
    IndexEntryOrderSlot().Install(&ProgramOrder());
}

void RemoveProgramIndexEntryOrder()
{
    IndexEntryOrderSlot().Install(nullptr);
}
