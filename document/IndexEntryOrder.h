#pragma once
// How index fields order their entries. Optional: the null object is IndexEntryOrder
// itself, which keeps the document's order and compares texts ordinally.
#include "platform/ServiceSlot.h"
#include "platform/StringCompare.h"
#include "platform/StringTypes.h"

class IndexEntryOrder
{
public:
    virtual ~IndexEntryOrder() = default;

    // The "Sort index entries alphabetically" option.
    virtual bool SortIndexEntriesAlphabetically() const { return false; }
    // The order of two entry texts (negative, 0, positive).
    virtual int CompareIndexEntries(const WideString &a, const WideString &b) const
    {
        return platform::CompareOrdinal(a, b);
    }
};

ServiceSlot<IndexEntryOrder> &IndexEntryOrderSlot();
IndexEntryOrder &GetIndexEntryOrder();
