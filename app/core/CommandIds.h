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

// Ids without a catalogue name that commands, menus and bars share.
// Quick Tables: the Clip Library page on its "Tables" folder.
constexpr TCommandId kCmdEditQuickTables = 5260;
constexpr TCommandId kCmdModifyFieldProperties = 4930;
// Opens the Go To window with a target kind chosen; its data is the int32_t kind.
constexpr TCommandId kCmdGoToTarget = 203600;
// The object commands with a value: 215100 shades the selected cells (a colour, -1 none).
constexpr TCommandId kCmdCellShadingValue = 215100;
// The wrap styles follow In Line with Text in this order, the presets Move with Text.
constexpr TCommandId kCmdWrapSquare = kCmdWrapInLineWithText + 1;
constexpr TCommandId kCmdWrapTopAndBottom = kCmdWrapInLineWithText + 2;
constexpr TCommandId kCmdWrapBehindText = kCmdWrapInLineWithText + 3;
constexpr TCommandId kCmdWrapInFrontOfText = kCmdWrapInLineWithText + 4;
constexpr TCommandId kCmdWrapTight = kCmdWrapInLineWithText + 5;
constexpr TCommandId kCmdWrapThrough = kCmdWrapInLineWithText + 6;
constexpr TCommandId kCmdFirstPositionPreset = kCmdFixPositionOnPage + 1;
