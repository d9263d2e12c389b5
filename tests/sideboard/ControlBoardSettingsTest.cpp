// The board settings as the settings file stores them, the four invariants, and what
// each board command does to them.
#include "sideboard/board/ControlBoardCommands.h"

#include "foundation/settings/ControlBoardSettings.h"
#include "foundation/settings/TSettingsStorage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Holds the board settings in a map instead of a file, so the tests can follow them in three
// directions: stored integers read into a settings record, a record written back to integers, and
// a record changed by a command. The records number pages one way and the stored values use
// separate tab codes, so the expected values have to be read with that in mind. Page sets are bit
// masks in both. Where a table compares results, the second board's active page is checked just
// for two boards, since a single board makes no use of it.
class MemorySettings : public TSettingsStorage
{
public:
    // A missing value, or one equal to the default, gives the default before any clamping, so a
    // default outside min to max comes back unchanged. Other values are clamped: 12 read with a
    // range of 0 to 10 gives 10.
    int32_t ReadInteger(std::string_view name, int32_t min, int32_t max, int32_t def) override
    {
        auto it = values.find(std::string(name));
        return it == values.end() || it->second == def ? def : std::clamp(it->second, min, max);
    }
    // Stores whatever it is given, defaults included, so a name absent from the map after a write
    // shows that the writer left it out.
    void WriteInteger(std::string_view name, int32_t value) override
    {
        values[std::string(name)] = value;
    }
    std::map<std::string, int32_t> values;
};

// The sets by page number, for readable rows.
uint16_t Pages(std::initializer_list<int32_t> pages)
{
    // Page n is bit n, so Pages({1, 5}) is 0x22; a page listed twice changes nothing.
    uint16_t set = 0;
    for (int32_t page : pages)
        set |= PageBit(page);
    return set;
}

// Runs the real reader over the given values; a name left out of the map reads as its default.
TControlBoardSettings Read(std::map<std::string, int32_t> stored)
{
    MemorySettings store;
    store.values = std::move(stored);
    return ReadControlBoardSettings(store);
}

TEST(ControlBoardSettingsTest, AFirstStartShowsBoardZeroAtTheLeftOnHeadingsAtTheMinimumWidth)
{
    // With nothing stored, each read falls back to its default, so these expectations pin the
    // defaults themselves.
    const TControlBoardSettings s = Read({});
    EXPECT_TRUE(s.shown);
    EXPECT_EQ(s.position, cbpLeft);
    EXPECT_EQ(s.activePage[0], 0);
    EXPECT_EQ(s.extraWidth[0], 0);
    EXPECT_EQ(s.disabledPages, 0);
    EXPECT_EQ(s.secondBoardPages, 0);
}

TEST(ControlBoardSettingsTest, StoredValuesMapThroughTheTabCodesAndOutOfRangeOnesTakeDefaults)
{
    struct Case
    {
        const char *name;
        std::map<std::string, int32_t> stored;
        bool shown;
        uint8_t position;
        uint8_t page0;
        uint8_t page1;
        uint16_t disabled;
        uint16_t second;
    };
    // ControlBoard packs the shown flag in its low byte and the position in the next: 0x0201 is
    // shown with two boards, 0x0100 is hidden at the right. CBTab packs board 0's code in the low
    // word and board 1's in the high word, so 5 << 16 is code 0 on board 0 and code 5, page 9, on
    // board 1. In the two page sets the bit number is the tab code: bits 6 and 10 of DisCBTabs
    // disable pages 10 and 8, and since code 6 is also the active page, board 0 falls back to page
    // 9.
    const Case cases[] = {
        {"code 7 is the Index page", {{"CBTab", 7}}, true, cbpLeft, 2, 0, 0, 0},
        {"code 2 is the Sections page", {{"CBTab", 2}}, true, cbpLeft, 3, 0, 0, 0},
        {"an unknown code is page 0", {{"CBTab", 11}}, true, cbpLeft, 0, 0, 0, 0},
        {"shown byte out of range", {{"ControlBoard", 0x0005}}, true, cbpLeft, 0, 0, 0, 0},
        {"position byte out of range", {{"ControlBoard", 0x0300}}, false, cbpLeft, 0, 0, 0, 0},
        {"off at the right", {{"ControlBoard", 0x0100}}, false, cbpRight, 0, 0, 0, 0},
        {"sets by code: code 9 is page 6, code 5 page 9",
         {{"ControlBoard", 0x0201},
          {"DisCBTabs", 1 << 9},
          {"CBTabs2", 1 << 5 | 1 << 7},
          {"CBTab", 5 << 16}},
         true,
         cbpLeftAndRight,
         0,
         9,
         Pages({6}),
         Pages({9, 2})},
        {"codes beyond the table are ignored", {{"DisCBTabs", 0x7800}}, true, cbpLeft, 0, 0, 0, 0},
        {"every page disabled enables page 0",
         {{"DisCBTabs", 0x07FF}, {"CBTab", 3}},
         true,
         cbpLeft,
         0,
         0,
         0x07FE,
         0},
        {"a disabled active page gives the highest enabled one",
         {{"DisCBTabs", 1 << 6 | 1 << 10}, {"CBTab", 6}},
         true,
         cbpLeft,
         9,
         0,
         Pages({10, 8}),
         0},
        {"one board keeps no second set", {{"CBTabs2", 1 << 3}}, true, cbpLeft, 0, 0, 0, 0},
        {"board 0's page leaves the second set; board 1 takes its highest",
         {{"ControlBoard", 0x0201}, {"CBTabs2", 1 << 0 | 1 << 1 | 1 << 4}, {"CBTab", 0}},
         true,
         cbpLeftAndRight,
         0,
         5,
         0,
         Pages({1, 5})},
        {"an empty second set ends two boards",
         {{"ControlBoard", 0x0201}, {"CBTabs2", 1 << 0}},
         true,
         cbpLeft,
         0,
         0,
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reader repairs as well as decodes, and one repair can lead to another: when board
        // 0's active page is removed from the second set and leaves it empty, the position also
        // falls back to one board.
        const TControlBoardSettings s = Read(c.stored);
        EXPECT_EQ(s.shown, c.shown);
        EXPECT_EQ(s.position, c.position);
        EXPECT_EQ(s.activePage[0], c.page0);
        // In rows with one board page1 is a filler, so it is not compared.
        if (s.position == cbpLeftAndRight) {
            EXPECT_EQ(s.activePage[1], c.page1);
        }
        EXPECT_EQ(s.disabledPages, c.disabled);
        EXPECT_EQ(s.secondBoardPages, c.second);
    }
}

TEST(ControlBoardSettingsTest, WritingStoresTabCodesAndLeavesDefaultsOut)
{
    TControlBoardSettings s;
    // Page 2 is neither disabled nor on the second board, and page 9 is in the second set, so the
    // record already keeps the invariants. Otherwise reading it back would repair it and the round
    // trip would not compare equal.
    s.activePage = {2, 9};
    s.position = cbpLeftAndRight;
    s.extraWidth = {40, 7};
    s.disabledPages = Pages({6});
    s.secondBoardPages = Pages({9, 10});
    MemorySettings store;
    WriteControlBoardSettings(store, s);
    // Page 2 is stored as code 7 and page 9 as code 5, the latter in the high word.
    EXPECT_EQ(store.values["CBTab"], 7 | 5 << 16);
    EXPECT_EQ(store.values["ControlBoard"], 0x0201);
    // Both extra widths share one integer, board 0's in the low word and board 1's in the high
    // word.
    EXPECT_EQ(store.values["CB_cx"], 40 | 7 << 16);
    EXPECT_EQ(store.values["DisCBTabs"], 1 << 9);
    // Pages 9 and 10 have codes 5 and 6, so the stored bits differ from the bits of the set in
    // memory.
    EXPECT_EQ(store.values["CBTabs2"], 1 << 5 | 1 << 6);
    EXPECT_EQ(ReadControlBoardSettings(store), s);

    MemorySettings defaults;
    WriteControlBoardSettings(defaults, TControlBoardSettings{});
    // The position and the widths are omitted when they are defaults, while the active pages and
    // the disabled set are written even when zero.
    EXPECT_EQ(defaults.values.count("ControlBoard"), 0u);
    EXPECT_EQ(defaults.values.count("CB_cx"), 0u);
    // at() throws when the name is missing, whereas operator[] would insert a zero and hide that
    // nothing had been written.
    EXPECT_EQ(defaults.values.at("CBTab"), 0);
    EXPECT_EQ(defaults.values.at("DisCBTabs"), 0);
}

TEST(ControlBoardSettingsTest, ShownPagesAreTheActivePagesOfTheShownBoards)
{
    TControlBoardSettings s;
    // Page 8 is the second board's active page, so it does not count as shown until the position
    // has two boards.
    s.activePage = {3, 8};
    EXPECT_TRUE(IsControlBoardTabShown(s, 3));
    EXPECT_FALSE(IsControlBoardTabShown(s, 8));
    s.position = cbpLeftAndRight;
    EXPECT_TRUE(IsControlBoardTabShown(s, 8));
}

// One row of the command table: the settings before, the command, and the settings expected after
// it. switchedOff is true just when the command hides the last board.
struct CommandCase
{
    const char *name;
    TControlBoardSettings before;
    TCommandId id;
    TControlBoardSettings after;
    bool switchedOff = false;
};

// Builds a settings record in one expression for the tables. The extra widths keep their defaults,
// so a test about widths sets them afterwards.
TControlBoardSettings Board(uint8_t position, uint8_t page0, uint8_t page1, uint16_t disabled,
                            uint16_t second, bool shown = true)
{
    TControlBoardSettings s;
    s.shown = shown;
    s.position = position;
    s.activePage = {page0, page1};
    s.disabledPages = disabled;
    s.secondBoardPages = second;
    return s;
}

TEST(ControlBoardSettingsTest, BoardCommandsChangeTheSettingsAndKeepTheInvariants)
{
    // With this set page 0 is the one page left enabled, so disabling it must put it straight back
    // and the command changes nothing.
    const uint16_t allButZero = kAllControlBoardPages & ~PageBit(0);
    // When a board loses its active page it shows the highest page it still has: disabling page 4
    // gives page 10, and moving page 5 to board 1 leaves board 0 on 8, because 9 and 10 are
    // already over there. Left & Right with nothing disabled moves five pages, counted down from
    // 10 without the active page 8: 10, 9, 7, 6 and 5. Closing board 0 disables every page outside
    // board 1's set, so pages 9 and 10 remain enabled and the others do not, including those board
    // 0 was offering.
    const CommandCase cases[] = {
        {"board 0 item of a disabled page enables and shows it",
         Board(cbpLeft, 0, 0, Pages({4}), 0), BoardPageItem(0, 4), Board(cbpLeft, 4, 0, 0, 0)},
        {"board 0 item of a board-0 page disables it", Board(cbpLeft, 4, 0, 0, 0),
         BoardPageItem(0, 4), Board(cbpLeft, 10, 0, Pages({4}), 0)},
        {"disabling the last enabled page re-enables page 0", Board(cbpLeft, 0, 0, allButZero, 0),
         BoardPageItem(0, 0), Board(cbpLeft, 0, 0, allButZero, 0)},
        {"board 0 item of a board-1 page brings it back and shows it",
         Board(cbpLeftAndRight, 0, 9, 0, Pages({9, 10})), BoardPageItem(0, 9),
         Board(cbpLeftAndRight, 9, 10, 0, Pages({10}))},
        {"taking board 1's last page back ends two boards",
         Board(cbpLeftAndRight, 0, 9, 0, Pages({9})), BoardPageItem(0, 9),
         Board(cbpLeft, 9, 9, 0, 0)},
        {"board 1 item of a disabled page puts it on board 1",
         Board(cbpLeftAndRight, 0, 9, Pages({3}), Pages({9})), BoardPageItem(1, 3),
         Board(cbpLeftAndRight, 0, 3, 0, Pages({3, 9}))},
        {"board 1 item of a board-1 page disables it",
         Board(cbpLeftAndRight, 0, 9, 0, Pages({9, 10})), BoardPageItem(1, 9),
         Board(cbpLeftAndRight, 0, 10, Pages({9}), Pages({10}))},
        {"board 1 item of a board-0 page moves it; board 0 shows its highest page",
         Board(cbpLeftAndRight, 5, 9, 0, Pages({9, 10})), BoardPageItem(1, 5),
         Board(cbpLeftAndRight, 8, 5, 0, Pages({5, 9, 10}))},
        {"moving board 0's only page gives one right-hand board",
         Board(cbpLeftAndRight, 2, 9, kAllControlBoardPages & ~Pages({2, 9}), Pages({9})),
         BoardPageItem(1, 2), Board(cbpRight, 2, 9, kAllControlBoardPages & ~Pages({2, 9}), 0)},
        {"Left & Right with nothing disabled skips board 0's active page",
         Board(cbpLeft, 8, 0, 0, 0), kCmdFirstControlBoardSide + cbpLeftAndRight,
         Board(cbpLeftAndRight, 8, 10, 0, Pages({10, 9, 7, 6, 5}))},
        {"Left & Right moves exactly the disabled pages", Board(cbpLeft, 0, 0, Pages({3, 4}), 0),
         kCmdFirstControlBoardSide + cbpLeftAndRight,
         Board(cbpLeftAndRight, 0, 4, 0, Pages({3, 4}))},
        {"Right empties the second set", Board(cbpLeftAndRight, 0, 9, 0, Pages({9})),
         kCmdFirstControlBoardSide + cbpRight, Board(cbpRight, 0, 9, 0, 0)},
        {"closing board 0 keeps board 1's pages on one right-hand board",
         Board(cbpLeftAndRight, 0, 9, Pages({3}), Pages({9, 10})), kCmdCloseFirstControlBoard,
         Board(cbpRight, 9, 9, kAllControlBoardPages & ~Pages({9, 10}), 0)},
        {"closing board 1 disables its pages", Board(cbpLeftAndRight, 0, 9, 0, Pages({9, 10})),
         kCmdCloseSecondControlBoard, Board(cbpLeft, 0, 9, Pages({9, 10}), 0)},
        {"closing the one board switches it off", Board(cbpRight, 3, 0, 0, 0),
         kCmdCloseFirstControlBoard, Board(cbpRight, 3, 0, 0, 0, false), true},
        {"the board switched on", Board(cbpLeft, 3, 0, 0, 0, false), kCmdControlBoard,
         Board(cbpLeft, 3, 0, 0, 0)},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The command changes the settings in place, so it works on a copy and the table row stays
        // as written.
        TControlBoardSettings s = c.before;
        const TBoardCommandResult result = ApplyControlBoardCommand(s, c.id);
        EXPECT_TRUE(result.handled);
        // Switching off is reported apart from the settings: closing one of two boards also
        // removes a board, but the flag stays false because the other remains shown.
        EXPECT_EQ(result.switchedOff, c.switchedOff);
        EXPECT_EQ(s.shown, c.after.shown);
        EXPECT_EQ(s.position, c.after.position);
        EXPECT_EQ(s.activePage[0], c.after.activePage[0]);
        if (s.position == cbpLeftAndRight) {
            EXPECT_EQ(s.activePage[1], c.after.activePage[1]);
        }
        EXPECT_EQ(s.disabledPages, c.after.disabledPages);
        EXPECT_EQ(s.secondBoardPages, c.after.secondBoardPages);
    }
}

TEST(ControlBoardSettingsTest, ClosingBoardZeroHandsItBoardOnesWidth)
{
    TControlBoardSettings s = Board(cbpLeftAndRight, 0, 9, 0, Pages({9}));
    // The remaining board is board 0 from now on, so its width of 10 must give way to the 60 of
    // the board the user still sees.
    s.extraWidth = {10, 60};
    ApplyControlBoardCommand(s, kCmdCloseFirstControlBoard);
    EXPECT_EQ(s.extraWidth[0], 60);
}

TEST(ControlBoardSettingsTest, CheckMarksFollowWhereEachPageIs)
{
    // Page 0 is on board 0, page 9 on board 1 and page 4 on neither. An item is checked when its
    // page is on the board the item belongs to, so page 9 is checked for board 1 and unchecked for
    // board 0.
    const TControlBoardSettings s = Board(cbpLeftAndRight, 0, 9, Pages({4}), Pages({9}));
    EXPECT_TRUE(ControlBoardCommandChecked(s, BoardPageItem(0, 0)));
    EXPECT_FALSE(ControlBoardCommandChecked(s, BoardPageItem(0, 4)));
    EXPECT_FALSE(ControlBoardCommandChecked(s, BoardPageItem(0, 9)));
    EXPECT_TRUE(ControlBoardCommandChecked(s, BoardPageItem(1, 9)));
    EXPECT_FALSE(ControlBoardCommandChecked(s, BoardPageItem(1, 0)));
    EXPECT_TRUE(ControlBoardCommandChecked(s, kCmdFirstControlBoardSide + cbpLeftAndRight));
    EXPECT_FALSE(ControlBoardCommandChecked(s, kCmdFirstControlBoardSide));
    EXPECT_EQ(BoardPageItem(1, 10), 6460);
    // The reverse lookup gives the page without its board, and -1 for an id that is not a page
    // item, as with 6431 below.
    EXPECT_EQ(PageOfBoardItem(6460), 10);
    EXPECT_EQ(PageOfBoardItem(6431), -1);
}

} // namespace
