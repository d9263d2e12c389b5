#pragma once
// The program-wide interned tab tables. A paragraph stores only the number of its table,
// so equal stops are compared as numbers; a table is never changed or removed once
// interned, so its number stays valid for the whole run. The manager also builds the
// effective stops of one paragraph for layout in its working table. User-interface
// thread only.
#include "foundation/TTabTable.h"

#include <cstdint>
#include <deque>
#include <map>

constexpr int16_t kNoTabTable = 0;
constexpr int16_t kNoCachedTabTable = INT16_MIN;    // 0x8000
constexpr int32_t kNoCachedTabInterval = INT32_MIN; // 0x80000000
// Paragraphs store table numbers in 16 bits.
constexpr int32_t kMaxTabTableNumber = INT16_MAX;
// The right edge of the widest page, in twips: no default stop lies beyond it.
constexpr int32_t kTabAreaLimit = 31680;

class TTabManager
{
public:
    TTabManager();
    TTabManager(const TTabManager &) = delete;
    TTabManager &operator=(const TTabManager &) = delete;

    // 0 for an empty list; else the number of the equal interned table, interning a copy
    // when there is none. When all 16-bit numbers are taken a new list gets 0 (no stops).
    int16_t AddTable(const TTabTable &list);
    // The interned table; number 0 and numbers never given out read as empty.
    const TTabTable &Table(int16_t number) const;
    int32_t TableCount() const { return int32_t(tables_.size()) - 1; }

    // Fills the working table with a paragraph's own stops (bar tabs left out) up to
    // 31680 twips minus its right indent, followed by default stops every interval.
    // Skipped when the last build had the same table, right indent and interval.
    void BuildParagraphTabs(int16_t tabTable, int32_t rightIndent, int32_t defaultInterval);
    // The stops of the last build; valid until the next one.
    const TTabTable &WorkingTable() const { return tables_.front(); }
    // Makes the next build run even for the same inputs.
    void ForgetBuiltParagraph() { cachedTable_ = kNoCachedTabTable; }

private:
    void AddOwnStops(int16_t tabTable, int64_t limit, int64_t &last);
    void AddDefaultStops(int64_t limit, int32_t interval, int64_t last);

    // Slot 0 is the working table, never a paragraph's own list.
    std::deque<TTabTable> tables_;
    std::map<TTabTable, int16_t> numbers_;
    int16_t cachedTable_ = kNoCachedTabTable;
    int32_t cachedRightIndent_ = 0;
    int32_t cachedInterval_ = kNoCachedTabInterval;
};

// The program's tab manager.
TTabManager &TabManager();
