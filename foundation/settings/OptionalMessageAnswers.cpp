/*
 * Keeps one answer byte per optional message in a file-wide array and saves the nonzero ones as
 * pairs of entry and answer bytes, in whichever section is selected.
 */
#include "foundation/settings/OptionalMessageAnswers.h"

#include "foundation/MessageBoxTables.h"
#include "foundation/settings/TSettingsStorage.h"

#include <array>
#include <vector>

namespace {

constexpr const char *kSettingName = "OptMsg";

std::array<uint8_t, kOptionalMessageCount> answers{};

} // namespace

// at() throws std::out_of_range for an entry outside the table, negative ones included.
uint8_t GetOptionalMessageAnswer(int32_t entry)
{
    return answers.at(entry);
}

void SetOptionalMessageAnswer(int32_t entry, uint8_t answer)
{
    answers.at(entry) = answer;
}

void ReadOptionalMessageAnswers(TSettingsStorage &settings)
{
    answers.fill(0);
    std::vector<uint8_t> pairs = settings.ReadHexBuffer(kSettingName);
    // An odd length leaves the answers at 0 from the fill above.
    if (pairs.size() % 2 != 0)
        return;
    for (size_t i = 0; i < pairs.size(); i += 2)
        if (pairs[i] < kOptionalMessageCount)
            answers[pairs[i]] = pairs[i + 1];
}

void WriteOptionalMessageAnswers(TSettingsStorage &settings)
{
    std::vector<uint8_t> pairs;
    // Zero answers can be omitted, since reading clears the array first.
    for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
        if (answers[entry] != 0)
            pairs.insert(pairs.end(), {static_cast<uint8_t>(entry), answers[entry]});
    if (!pairs.empty())
        settings.WriteHexBuffer(kSettingName, pairs.data(), static_cast<int32_t>(pairs.size()));
}
