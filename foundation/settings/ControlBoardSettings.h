#pragma once
// The Control Board settings of the "View" options, shared by both boards: whether the
// board is on, where it stands, the boards' extra widths, their active pages and the two
// page sets. Pages are numbered 0 to 10 in board order; the settings file keeps them under
// stored tab codes of a different order, so reading and writing map through one table.
// The four invariants hold after every change: NormalizeControlBoardTabs restores them.
#include <array>
#include <cstdint>

class TSettingsStorage;

constexpr int32_t kControlBoardPageCount = 11;
constexpr uint16_t kAllControlBoardPages = 0x07FF;

enum TControlBoardPosition : uint8_t
{
    cbpLeft = 0,
    cbpRight = 1,
    cbpLeftAndRight = 2,
};

struct TControlBoardSettings
{
    bool shown = true;
    uint8_t position = cbpLeft;
    std::array<uint16_t, 2> extraWidth{}; // pixels beyond the minimum board width
    std::array<uint8_t, 2> activePage{};  // board 1's is used in position 2 only
    uint16_t disabledPages = 0;           // bit p: page p is off on both boards
    uint16_t secondBoardPages = 0;        // bit p: page p belongs to board 1

    bool operator==(const TControlBoardSettings &) const = default;
};

constexpr uint16_t PageBit(int32_t page)
{
    return static_cast<uint16_t>(1u << page);
}

// The highest page of the set, or -1 when it is empty.
int32_t HighestControlBoardPage(uint16_t pages);

// The page a stored tab code names; a code outside the table gives page 0.
int32_t PageFromStoredBoardTabCode(int32_t code);
int32_t StoredBoardTabCode(int32_t page);

// The board a page shows on (0 or 1), or -1 while it is disabled.
int32_t BoardOfPage(const TControlBoardSettings &settings, int32_t page);
// The page is the active page of board 0, or of board 1 in position 2.
bool IsControlBoardTabShown(const TControlBoardSettings &settings, int32_t page);
// Restores the four invariants, in their order.
void NormalizeControlBoardTabs(TControlBoardSettings &settings);

// The stored keys "ControlBoard", "CB_cx", "CBTab", "DisCBTabs" and "CBTabs2" of the
// selected section; reading restores the invariants.
TControlBoardSettings ReadControlBoardSettings(TSettingsStorage &store);
void WriteControlBoardSettings(TSettingsStorage &store, const TControlBoardSettings &settings);
