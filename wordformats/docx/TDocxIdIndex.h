#pragma once
// The ids of a part's styles by index, each with the last index that bears it at hand: a
// part may define thousands of styles, each naming its base and next style by id, and
// every styled paragraph and run looks its style up.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

class TDocxIdIndex
{
public:
    // Indices that bear no id, for the styles already in the list before the read.
    void Skip(int32_t count) { count_ += count; }
    void Add(const AnsiString &id)
    {
        if (!id.empty())
            last_[id] = count_;
        ++count_;
    }
    // The last index whose id is id; -1 when none or when id is empty.
    int32_t Find(std::string_view id) const
    {
        const auto found = last_.find(AnsiString(id));
        return found == last_.end() ? -1 : found->second;
    }

private:
    std::unordered_map<AnsiString, int32_t> last_;
    int32_t count_ = 0;
};
