/*
 * Converts the board settings between page numbers in memory and tab codes in the settings file.
 * Two boards share one stored number, board 0 in the low 16 bits and board 1 in the high 16 bits.
 * Reading maps the codes to pages first and then normalizes, since the rules are expressed in
 * pages. Writing stores the settings as given, so they should be normalized beforehand.
 */
#include "foundation/settings/ControlBoardSettings.h"

#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/TSettingsStorage.h"

namespace {

// Indexed by page: page 2 is stored as code 7, while code 2 means page 3. The codes are distinct
// and cover 0 to 10, so the mapping can be reversed without loss.
constexpr std::array<int32_t, kControlBoardPageCount> kStoredTabCodes = {0, 1, 7,  2, 3, 4,
                                                                         9, 8, 10, 5, 6};
constexpr int32_t kHalfBits = 16;
constexpr uint32_t kLowHalf = 0xFFFF;
// "ControlBoard": byte 0 shown (0..1), byte 1 position (0..2); default shown at the left.
constexpr uint32_t kPackedMin = 0x0000;
constexpr uint32_t kPackedMax = 0x0201;
constexpr uint32_t kPackedDefault = 0x0001;
constexpr int32_t kPackedCount = 2;

// Moves each set bit from its code's place to its page's place: 0x80, code 7, becomes 0x04, page
// 2. Bits that match no code are dropped.
uint16_t PagesFromStoredCodes(uint32_t codes)
{
    uint16_t pages = 0;
    for (int32_t page = kControlBoardPageCount - 1; page >= 0; --page)
        if (codes & (1u << kStoredTabCodes[page]))
            pages |= PageBit(page);
    return pages;
}

int32_t StoredCodesOf(uint16_t pages)
{
    uint32_t codes = 0;
    for (int32_t page = 0; page < kControlBoardPageCount; ++page)
        if (pages & PageBit(page))
            codes |= 1u << kStoredTabCodes[page];
    return static_cast<int32_t>(codes);
}

// Extra widths of 10 and 20 pack to 0x0014000A.
int32_t HalvesOf(uint32_t low, uint32_t high)
{
    return static_cast<int32_t>((low & kLowHalf) | (high & kLowHalf) << kHalfBits);
}

} // namespace

int32_t HighestControlBoardPage(uint16_t pages)
{
    for (int32_t page = kControlBoardPageCount - 1; page >= 0; --page)
        if (pages & PageBit(page))
            return page;
    return -1;
}

int32_t PageFromStoredBoardTabCode(int32_t code)
{
    for (int32_t page = kControlBoardPageCount - 1; page >= 0; --page)
        if (kStoredTabCodes[page] == code)
            return page;
    return 0;
}

int32_t StoredBoardTabCode(int32_t page)
{
    return page >= 0 && page < kControlBoardPageCount ? kStoredTabCodes[page] : 0;
}

int32_t BoardOfPage(const TControlBoardSettings &settings, int32_t page)
{
    // Tested first, because before normalizing a page can be in both sets, and being disabled
    // wins.
    if (settings.disabledPages & PageBit(page))
        return -1;
    return settings.secondBoardPages & PageBit(page) ? 1 : 0;
}

bool IsControlBoardTabShown(const TControlBoardSettings &settings, int32_t page)
{
    return settings.activePage[0] == page ||
           (settings.position == cbpLeftAndRight && settings.activePage[1] == page);
}

void NormalizeControlBoardTabs(TControlBoardSettings &s)
{
    s.disabledPages &= kAllControlBoardPages;
    s.secondBoardPages &= kAllControlBoardPages;
    // One page must stay enabled for board 0 to show, so a set with all pages disabled gives page
    // 0 back.
    if (s.disabledPages == kAllControlBoardPages)
        s.disabledPages &= static_cast<uint16_t>(~PageBit(0));
    const uint16_t enabled = kAllControlBoardPages & ~s.disabledPages;
    // The range is tested before PageBit, whose shift is only valid for small page numbers. The
    // enabled set is not empty here, so the search cannot return -1.
    if (s.activePage[0] >= kControlBoardPageCount || !(enabled & PageBit(s.activePage[0])))
        s.activePage[0] = static_cast<uint8_t>(HighestControlBoardPage(enabled));
    if (s.position != cbpLeftAndRight) {
        s.secondBoardPages = 0;
        return;
    }
    // Relies on board 0's active page being settled above: that page is taken out of board 1's
    // set, so board 0 keeps at least one page.
    s.secondBoardPages &= enabled & ~PageBit(s.activePage[0]);
    // A second board without pages cannot be shown, so the position falls back to the left.
    if (s.secondBoardPages == 0)
        s.position = cbpLeft;
    else if (s.activePage[1] >= kControlBoardPageCount ||
             !(s.secondBoardPages & PageBit(s.activePage[1])))
        s.activePage[1] = static_cast<uint8_t>(HighestControlBoardPage(s.secondBoardPages));
}

TControlBoardSettings ReadControlBoardSettings(TSettingsStorage &store)
{
    TControlBoardSettings s;
    const PackedBytes packed =
        ReadPackedKey(store, "ControlBoard", kPackedCount, kPackedMin, kPackedMax, kPackedDefault);
    s.shown = packed[0] != 0;
    s.position = packed[1];
    const auto widths = static_cast<uint32_t>(store.ReadIntDef("CB_cx", 0));
    s.extraWidth = {static_cast<uint16_t>(widths & kLowHalf),
                    static_cast<uint16_t>(widths >> kHalfBits)};
    const auto tabs = static_cast<uint32_t>(store.ReadIntDef("CBTab", 0));
    // An unknown code becomes page 0, which the normalizing below replaces if page 0 is disabled.
    s.activePage = {static_cast<uint8_t>(PageFromStoredBoardTabCode(int32_t(tabs & kLowHalf))),
                    static_cast<uint8_t>(PageFromStoredBoardTabCode(int32_t(tabs >> kHalfBits)))};
    s.disabledPages = PagesFromStoredCodes(static_cast<uint32_t>(store.ReadIntDef("DisCBTabs", 0)));
    s.secondBoardPages =
        PagesFromStoredCodes(static_cast<uint32_t>(store.ReadIntDef("CBTabs2", 0)));
    NormalizeControlBoardTabs(s);
    return s;
}

void WriteControlBoardSettings(TSettingsStorage &store, const TControlBoardSettings &s)
{
    WritePackedKey(store, "ControlBoard", {uint8_t(s.shown ? 1 : 0), s.position, 0, 0},
                   kPackedCount, kPackedDefault);
    store.WriteIntNonZero("CB_cx", HalvesOf(s.extraWidth[0], s.extraWidth[1]));
    store.WriteInteger("CBTab", HalvesOf(uint32_t(StoredBoardTabCode(s.activePage[0])),
                                         uint32_t(StoredBoardTabCode(s.activePage[1]))));
    store.WriteInteger("DisCBTabs", StoredCodesOf(s.disabledPages));
    store.WriteInteger("CBTabs2", StoredCodesOf(s.secondBoardPages));
}
