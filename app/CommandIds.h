#pragma once
// Command ids and their bands. The band alone picks the executor and the enabled-state
// function of an id.
#include "embedded/CommandIds.h"

#include <optional>

// The bands that have an executor, in id order.
enum TCommandBand : uint8_t
{
    cbFile = 0,  // 100-2999, file and tools
    cbEdit,      // 3000-5999, edit and insert
    cbView,      // 6000-8999
    cbParagraph, // 9000-11999, paragraph, lists, styles
    cbFont,      // 12000-14999
    cbObject,    // 15000-17999, objects, sections, Format Palette, tables
    cbWindow,    // 90000-92999
    cbHelp,      // 100000-102999
    kCommandBandCount,
};

constexpr TCommandId kFirstParamCommand = 200000;
constexpr TCommandId kParamSubBandSize = 3000;
constexpr int kParamSubBandCount = 6; // 200000-217999

// The band of an id below 200000; nullopt for an id outside every band.
std::optional<TCommandBand> CommandBandOf(TCommandId id);

// The sub-band (0-5) of an id with a data value; nullopt outside 200000-217999.
std::optional<int> ParamSubBandOf(TCommandId id);

inline bool IsToolbarLayoutItem(TCommandId id)
{
    return id == kCmdToolbarSeparator || id == kCmdToolbarRowBreak;
}
