/*
 * Accumulates the time spent editing a document and carries it, with the typed-character count,
 * between sessions through a statistics table keyed by path. Accumulation works in milliseconds,
 * while the table holds whole seconds. A separate query counts paragraph languages to find the
 * prevailing one.
 */
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "foundation/settings/FileStatisticsTable.h"
#include "foundation/text/IsoDateTime.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/Clock.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A longer pause between editing actions counts as one second.
constexpr int32_t kLongestCountedPauseMs = 30000;
constexpr int32_t kPauseMs = 1000;

int32_t Tick31()
{
    return static_cast<int32_t>(platform::ProgramClock().NowMs() & 0x7FFFFFFF);
}

} // namespace

void TDoc::AccumulateEditingTime()
{
    const int32_t now = Tick31();
    int32_t gap = kPauseMs;
    if (LastActivityTick != 0) {
        // Unsigned subtraction under the 31-bit mask survives the tick's wrap: from 0x7FFFFFFF to
        // 5 gives 6 ms.
        gap = static_cast<int32_t>(
            (static_cast<uint32_t>(now) - static_cast<uint32_t>(LastActivityTick)) & 0x7FFFFFFF);
        if (gap > kLongestCountedPauseMs)
            gap = kPauseMs;
    }
    EditingTime += gap;
    LastActivityTick = now;
}

void TDoc::StoreEditingTime()
{
    TFileStatistics &record = GetFileStatisticsTable().FindOrAdd(Path());
    // Rounding drops fractions: 1499 ms is stored as 1 and restored as 1000 ms.
    record.Seconds = static_cast<int32_t>(std::lround(EditingTime * 0.001));
    record.TypedCharacters = TypedCharacters;
    record.DayIndex = DateToDayIndex(CurrentDateTime());
}

void TDoc::RestoreEditingTime()
{
    if (const TFileStatistics *record = GetFileStatisticsTable().Find(Path())) {
        EditingTime = record->Seconds * 1000.0;
        TypedCharacters = record->TypedCharacters;
    }
}

int32_t TDoc::GetMainLanguage()
{
    // Languages in the order the backward walk first meets them, with paragraph counts.
    std::vector<std::pair<int32_t, int32_t>> languages;
    {
        StateFlagScope plainFormat(*this, {sfBeforeFieldRules});
        TCharAttrs attrs{};
        // Stories stand in order, so starting at the last endnote paragraph leaves out headers and
        // footers.
        for (int32_t p = StoryLastPar(spEndnotes); p >= 0; --p) {
            GetParCharFormatAt(*this, p, 0, attrs);
            auto it = languages.begin();
            while (it != languages.end() && it->first != attrs[caLanguage])
                ++it;
            if (it == languages.end())
                languages.emplace_back(attrs[caLanguage], 1);
            else
                ++it->second;
        }
    }
    if (languages.empty())
        return DefaultLanguage;
    // Reverse order with a strict comparison settles ties: for paragraphs A, B, B, A the walk
    // lists A, then B, both with 2, and B wins.
    auto best = languages.rbegin();
    for (auto it = best + 1; it != languages.rend(); ++it)
        if (it->second > best->second)
            best = it;
    return best->first;
}
