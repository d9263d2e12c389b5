#include "foundation/TTabManager.h"

TTabManager::TTabManager() : tables_(1) {}

int16_t TTabManager::AddTable(const TTabTable &list)
{
    if (list.empty())
        return kNoTabTable;
    if (auto it = numbers_.find(list); it != numbers_.end())
        return it->second;
    if (TableCount() >= kMaxTabTableNumber)
        return kNoTabTable;
    tables_.push_back(list);
    int16_t number = int16_t(TableCount());
    numbers_.emplace(list, number);
    return number;
}

const TTabTable &TTabManager::Table(int16_t number) const
{
    static const TTabTable none;
    if (number <= 0 || number > TableCount())
        return none;
    return tables_[number];
}

void TTabManager::BuildParagraphTabs(int16_t tabTable, int32_t rightIndent, int32_t defaultInterval)
{
    if (cachedTable_ != kNoCachedTabTable && cachedTable_ == tabTable &&
        cachedRightIndent_ == rightIndent && cachedInterval_ == defaultInterval)
        return;
    tables_.front().clear();
    cachedTable_ = tabTable;
    cachedRightIndent_ = rightIndent;
    cachedInterval_ = defaultInterval;
    int64_t limit = int64_t(kTabAreaLimit) - rightIndent;
    int64_t last = 0;
    AddOwnStops(tabTable, limit, last);
    AddDefaultStops(limit, defaultInterval, last);
}

// The working table may grow past the tab-count limit, so words are appended directly.
void TTabManager::AddOwnStops(int16_t tabTable, int64_t limit, int64_t &last)
{
    TTabTable &working = tables_.front();
    for (TTabWord word : Table(tabTable)) {
        if (TabWordType(word) == ttBar)
            continue;
        last = TabWordPosition(word);
        if (last >= limit && !working.empty())
            return;
        working.push_back(word);
    }
}

// A table without stops of its own still gets the first default stop, however far the
// right indent reaches. A non-positive interval (a damaged file) gives no default stops.
void TTabManager::AddDefaultStops(int64_t limit, int32_t interval, int64_t last)
{
    if (interval <= 0)
        return;
    TTabTable &working = tables_.front();
    for (;;) {
        int64_t next = interval * ((last + interval) / interval);
        if (!working.empty() && limit < next)
            return;
        last = next;
        working.push_back(MakeTabWord(int32_t(last), ttLeft, tlNone));
    }
}

TTabManager &TabManager()
{
    static TTabManager manager;
    return manager;
}
