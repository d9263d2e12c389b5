#pragma once
// The Drop Cap dialog's rules without its window: the settings of one or several drop caps
// gathered into one choice (a value they do not share is mixed and shown empty), the
// position none that removes, and the record handed to the drop-cap operation, in which
// a mixed value nobody changed stays unset so that each drop cap keeps its own.
#include "document/fields/DropCapRecord.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr uint8_t kDropCapNone = 0;
constexpr int32_t kMaxDropCapLines = 10;
constexpr int32_t kMaxDropCapDistance = 31680; // twips

struct DropCapChoice
{
    DropCapRecord Record;
    bool PositionMixed = false;
    bool LinesMixed = false;
    bool DistanceMixed = false;
    WideString Font; // empty: "(current font)"
};

// The choice several drop caps share; one record gives it unmixed.
DropCapChoice GatherDropCaps(const std::vector<DropCapRecord> &records);
// The program's default drop cap: the "DropCapProps" bytes.
DropCapChoice DropCapChoiceFromBytes(const std::array<uint8_t, 8> &bytes, const WideString &font);
std::array<uint8_t, 8> DropCapBytes(const DropCapRecord &record);
// What the operation gets: mixed values unset (kDropCapUnsetByte, kDropCapUnsetDistance).
DropCapRecord DropCapSettings(const DropCapChoice &choice);
