/*
 * Converts drop cap records to the dialog's choice and back. Mixed flags travel beside the record,
 * and DropCapSettings turns them into unset values at the end; byte conversion serves the stored
 * default.
 */
#include "dialogs/format/DropCapModel.h"

#include "editing/DropCapOperations.h"

#include <algorithm>
#include <cstring>

DropCapChoice GatherDropCaps(const std::vector<DropCapRecord> &records)
{
    DropCapChoice choice;
    if (records.empty())
        return choice;
    choice.Record = records.front();
    // Each record is compared with the first: line counts 3, 3 and 2 set LinesMixed while
    // Record.Lines stays 3. An empty list returned earlier with no flag set.
    for (const DropCapRecord &record : records) {
        choice.PositionMixed |= record.Position != choice.Record.Position;
        choice.LinesMixed |= record.Lines != choice.Record.Lines;
        choice.DistanceMixed |= record.Distance != choice.Record.Distance;
    }
    return choice;
}

DropCapChoice DropCapChoiceFromBytes(const std::array<uint8_t, 8> &bytes, const WideString &font)
{
    DropCapChoice choice;
    choice.Record = DropCapRecordFromBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Stored bytes may hold any count, so 0 becomes 1 and 200 becomes 10.
    choice.Record.Lines =
        static_cast<uint8_t>(std::clamp<int32_t>(choice.Record.Lines, 1, kMaxDropCapLines));
    choice.Font = font;
    return choice;
}

std::array<uint8_t, 8> DropCapBytes(const DropCapRecord &record)
{
    std::array<uint8_t, 8> bytes{};
    std::unique_ptr<TMemory> block = DropCapRecordBlock(record);
    // A missing or short block leaves all eight bytes zero instead of reading past its end.
    if (block && block->Size() >= static_cast<int32_t>(bytes.size()))
        std::memcpy(bytes.data(), block->Data(), bytes.size());
    return bytes;
}

DropCapRecord DropCapSettings(const DropCapChoice &choice)
{
    DropCapRecord settings = choice.Record;
    if (choice.PositionMixed)
        settings.Position = kDropCapUnsetByte;
    if (choice.LinesMixed)
        settings.Lines = kDropCapUnsetByte;
    if (choice.DistanceMixed)
        settings.Distance = kDropCapUnsetDistance;
    return settings;
}
