// The toolbar configurations: their defaults by style and screen, the stored value read
// record by record within its bounds and written back only when customised, and the
// widths of toolbars and their combos.
#include "app/shell/toolbars/TToolbarManager.h"
#include "foundation/settings/TIniFile.h"
#include "platform/LittleEndian.h"
#include "tests/foundation/ScratchFolders.h"

#include <gtest/gtest.h>

namespace {

// Checks how toolbar settings travel between memory and their stored form. A value is a chain of
// records, each with a tag, a length and a payload, applied on top of the defaults for a style and
// screen. Tests build such values by hand with Record, read them through ApplyStoredValue and
// compare the resulting settings. Others go the opposite way through StoredValue, or take both
// ways through an ini file. The style has to be set before the defaults are taken, because they
// depend on it.
constexpr int32_t kMinWidth = 36;
constexpr TToolbarScreen kWideScreen{1920, 96};
// Stored ids are not the types used as indexes in memory: id 1 is type 0. Records are built with
// ids, while the expectations use types.
constexpr int32_t kFileToolbarId = 1; // stored id of type 0
constexpr int32_t kEditToolbarId = 2; // type 1
constexpr int32_t kHelpToolbarId = 26;
constexpr int32_t kDocumentBarId = 27;
// Belongs to no toolbar type, so records that name it must be skipped.
constexpr int32_t kNoToolbarId = 99;
constexpr int32_t kFontCombo = 212100;

// A record with the given payload length and the given int32 values (which may fill less
// or more than the length says).
std::string Record(uint16_t tag, std::vector<int32_t> values, int length = -1)
{
    std::string out;
    // The header is four bytes, tag and then length, low byte first. Record(50, {0}) therefore
    // takes eight bytes: 32 00 04 00 in hex and four zero bytes.
    platform::AppendLittleEndian16(out, tag);
    // A negative length means the true size of the values. A given length is written as it is,
    // even when it does not match the payload, which is how the damaged records are made.
    platform::AppendLittleEndian16(out, length < 0 ? values.size() * 4 : length);
    for (int32_t v : values)
        platform::AppendLittleEndian32(out, static_cast<uint32_t>(v));
    return out;
}

TToolbarSettings Defaults(TToolbarStyle style, TToolbarScreen screen = kWideScreen)
{
    TToolbarSettings settings;
    // The style must be in place before the next call, which picks brightness, rows, button size
    // and disabled toolbars by it.
    settings.Style = style;
    settings.Defaults(screen);
    return settings;
}

TToolbarSettings Read(const std::string &value, TToolbarStyle style = tsToolBands)
{
    TToolbarSettings settings = Defaults(style);
    // Reading only overrides: whatever the value does not mention keeps the default set just
    // above.
    settings.ApplyStoredValue(value, kMinWidth);
    return settings;
}

TEST(ToolbarSettingsTest, DefaultsFollowTheStyleAndTheScreenWidth)
{
    const TToolbarSettings bands = Defaults(tsToolBands);
    EXPECT_FALSE(bands.Customized);
    EXPECT_EQ(bands.IconBrightness, 1);
    EXPECT_EQ(bands.CommandRows, 3);
    EXPECT_TRUE(bands.CompactSpacing);
    EXPECT_EQ(bands.ButtonSize, tbsNormal);
    EXPECT_EQ(bands.DisabledToolbars, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(bands.TooltipMode, 1);
    EXPECT_TRUE(bands.ToolbarNames && bands.ShowPreviews);

    const TToolbarSettings classic = Defaults(tsClassic);
    EXPECT_EQ(classic.IconBrightness, 4);
    EXPECT_EQ(classic.CommandRows, 2);
    EXPECT_EQ(classic.ButtonSize, tbsSmall);
    EXPECT_TRUE(classic.DisabledToolbars.empty());

    // Normal buttons only on a screen wider than 1300 pixels at 96 DPI.
    EXPECT_EQ(Defaults(tsToolBands, {1300, 96}).ButtonSize, tbsSmall);
    EXPECT_EQ(Defaults(tsToolBands, {1301, 96}).ButtonSize, tbsNormal);
    // The limit is measured in pixels at 96 DPI: 2600 * 96 / 192 = 1300, which is not wider than
    // 1300.
    EXPECT_EQ(Defaults(tsToolBands, {2600, 192}).ButtonSize, tbsSmall);

    // Defaults drop what the user had changed.
    TToolbarSettings changed = bands;
    changed.Customized = true;
    // One change of each kind: the flag, a command list and a combo width. Comparing the whole
    // object afterwards shows that none of them survives, and that the style does.
    changed.CommandLists[0] = std::vector<int32_t>{100};
    changed.ControlWidths.push_back({1, kFontCombo, 90});
    changed.Defaults(kWideScreen);
    EXPECT_EQ(changed, bands);
}

TEST(ToolbarSettingsTest, AnEmptyValueKeepsTheDefaultsAndIsNotWrittenBack)
{
    const TToolbarSettings read = Read("");
    EXPECT_EQ(read, Defaults(tsToolBands));
    // The flag decides whether a configuration is written, so an empty value must not set it.
    EXPECT_FALSE(read.Customized);
}

TEST(ToolbarSettingsTest, RecordsAreReadByTheirRules)
{
    struct Case
    {
        const char *name;
        std::string value;
        std::function<bool(const TToolbarSettings &)> holds;
    };
    // Several cases end with Record(50, {0}), which turns the toolbar names off and so proves that
    // reading went on past the record before it. The uneven control widths are cut to 17 bytes: a
    // header of 4 and a payload of 13, one entry of 12 and a byte too many. The whole record is
    // then dropped, not just the odd byte.
    const Case cases[] = {
        {"a disabled list of length 0 turns every toolbar on", Record(40, {}),
         [](const TToolbarSettings &s) { return s.DisabledToolbars.empty(); }},
        {"disabled ids of no type and the document bar are skipped",
         Record(40, {kEditToolbarId, kDocumentBarId, kNoToolbarId, kFileToolbarId}),
         [](const TToolbarSettings &s) {
             // Ids 2 and 1 become types 1 and 0. The order of the file is kept; sorting happens
             // only on writing.
             return s.DisabledToolbars == std::vector<int32_t>{1, 0};
         }},
        {"the first command list of a type wins",
         Record(80, {kFileToolbarId, 100, 120}) + Record(80, {kFileToolbarId, 180}),
         [](const TToolbarSettings &s) {
             // The first number of the record names the toolbar, and the rest are its commands.
             // The later list for the same toolbar is dropped, not merged.
             return s.CommandLists[0] == std::vector<int32_t>{100, 120} && !s.CommandLists[1];
         }},
        {"a command list of no type is skipped", Record(80, {kNoToolbarId, 100}),
         [](const TToolbarSettings &s) {
             return std::none_of(s.CommandLists.begin(), s.CommandLists.end(),
                                 [](const auto &list) { return list.has_value(); });
         }},
        {"control widths not in whole records are skipped, the next record still read",
         Record(110, {1, kFontCombo, 90, 5}, 13).substr(0, 17) + Record(50, {0}),
         [](const TToolbarSettings &s) { return s.ControlWidths.empty() && !s.ToolbarNames; }},
        {"whole control widths are appended in file order",
         Record(110, {1, kFontCombo, 90, 3, 212200, 50}),
         [](const TToolbarSettings &s) {
             // An entry is three numbers: toolbar, control and width. Here the toolbar number is
             // kept exactly as stored, without the shift by one that ids of toolbar types get.
             return s.ControlWidths ==
                    std::vector<TToolbarControlWidth>{{1, kFontCombo, 90}, {3, 212200, 50}};
         }},
        {"a width below the minimum is ignored, the help toolbar's skipped",
         Record(70, {kFileToolbarId, 35, kEditToolbarId, 36, kHelpToolbarId, 80}),
         [](const TToolbarSettings &s) {
             // 35 is one below the minimum and leaves the 0 that means no stored width, while 36
             // is just accepted. A width that is too small is not raised to the minimum, unlike
             // the vertical band's.
             return s.ToolbarWidths[0] == 0 && s.ToolbarWidths[1] == 36 && s.ToolbarWidths[30] == 0;
         }},
        {"vertical rows of 0 or less are ignored",
         Record(75, {kFileToolbarId, 0, kEditToolbarId, -1, 3, 4}),
         [](const TToolbarSettings &s) {
             // Entries are judged one at a time: the two bad ones do not stop the third, where id
             // 3 is type 2.
             return s.VerticalRows[0] == 0 && s.VerticalRows[1] == 0 && s.VerticalRows[2] == 4;
         }},
        {"out-of-range brightness and rows fall back to the style's defaults",
         Record(10, {5}) + Record(20, {6}),
         [](const TToolbarSettings &s) { return s.IconBrightness == 1 && s.CommandRows == 3; }},
        {"only the low byte counts", Record(10, {0x102}) + Record(20, {0x104}),
         [](const TToolbarSettings &s) { return s.IconBrightness == 2 && s.CommandRows == 4; }},
        {"a button size above large is clamped, a tooltip mode taken as is",
         Record(35, {7}) + Record(60, {3}),
         [](const TToolbarSettings &s) { return s.ButtonSize == tbsLarge && s.TooltipMode == 3; }},
        {"the vertical band is at least the minimum width", Record(100, {10}),
         [](const TToolbarSettings &s) { return s.VerticalBandWidth == kMinWidth; }},
        {"flags are true when not zero",
         Record(5, {2}) + Record(30, {0}) + Record(50, {0}) + Record(62, {0}),
         [](const TToolbarSettings &s) {
             return s.CustomizeContextToolbars && !s.CompactSpacing && !s.ToolbarNames &&
                    !s.ShowPreviews;
         }},
        {"another tag is skipped by its length", Record(999, {1, 2, 3}) + Record(50, {0}),
         [](const TToolbarSettings &s) { return !s.ToolbarNames; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TToolbarSettings read = Read(c.value);
        // Any value that is not empty marks the settings as customised, even when all its records
        // are skipped.
        EXPECT_TRUE(read.Customized);
        EXPECT_TRUE(c.holds(read));
    }
}

TEST(ToolbarSettingsTest, TruncatedAndHostileValuesStopSafely)
{
    // Serves as a marker: ToolbarNames is true by default and turns false only if this record is
    // read.
    const std::string names = Record(50, {0});
    struct Case
    {
        const char *name;
        std::string value;
        bool namesRead; // the record before (or after) the damage
        bool compact;   // the record that the damage touches
    };
    // The first three cases put the marker before the damage, the last two after it. A value cut
    // to 6 bytes has its header and 2 of 4 payload bytes. A length of 65535 goes far beyond the 4
    // bytes that follow. A record whose own length is merely too short is stepped over by that
    // length, so the marker behind it is still found.
    const Case cases[] = {
        {"a value ending inside a record keeps what came before",
         names + Record(30, {0}).substr(0, 6), true, true},
        {"a length past the end stops reading", names + Record(30, {0}, 0xFFFF), true, true},
        {"a header cut short is not read", names + std::string("\x1e\x00\x04", 3), true, true},
        {"a single value shorter than an int32 is not read",
         Record(30, {}, 2) + std::string(2, '\0') + names, true, true},
        {"a command list too short for its type is not read",
         Record(80, {}, 2) + std::string(2, '\0') + names, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TToolbarSettings read = Read(c.value);
        EXPECT_EQ(!read.ToolbarNames, c.namesRead);
        // The damaged record with tag 30 holds 0, which would switch compact spacing off. The
        // value staying true shows that no part of it was applied.
        EXPECT_EQ(read.CompactSpacing, c.compact);
        EXPECT_TRUE(std::none_of(read.CommandLists.begin(), read.CommandLists.end(),
                                 [](const auto &list) { return list.has_value(); }));
    }
    // Lists take whole entries only.
    const TToolbarSettings partial = Read(Record(40, {kEditToolbarId, 0}, 6));
    // Six bytes hold one whole id and two spare bytes. Only the id is taken: 2, which is type 1.
    EXPECT_EQ(partial.DisabledToolbars, std::vector<int32_t>{1});
}

TEST(ToolbarSettingsTest, WritingGivesTheFixedOrderAndReadsBackTheSame)
{
    TToolbarSettings settings = Defaults(tsToolBands);
    settings.Customized = true;
    // Deliberately out of order, to show the sorting done on writing.
    settings.DisabledToolbars = {9, 2, 7};
    settings.ToolbarWidths[1] = 120;
    settings.VerticalRows[3] = 2;
    settings.CommandLists[4] = std::vector<int32_t>{3580, 150100, 3540};
    settings.VerticalBandWidth = 170;
    SetToolbarControlWidth(settings, 2, kFontCombo, 110);

    const std::string first = settings.StoredValue();
    // StoredValue changes the object it is called on. The second call therefore starts from a
    // sorted list and must give the same text.
    EXPECT_EQ(settings.DisabledToolbars, (std::vector<int32_t>{2, 7, 9})); // sorted in place
    EXPECT_EQ(settings.StoredValue(), first);
    // Types turn back into ids: 2, 7 and 9 are written as 3, 8 and 10, type 1 as 2, and row type 3
    // as 4. Command list, band width and combo width come after this part and are checked by
    // reading them back.
    const std::string expectedStart = Record(5, {0}) + Record(10, {1}) + Record(20, {3}) +
                                      Record(30, {1}) + Record(35, {1}) + Record(40, {3, 8, 10}) +
                                      Record(50, {1}) + Record(60, {1}) + Record(62, {1}) +
                                      Record(70, {kEditToolbarId, 120}) + Record(75, {4, 2});
    EXPECT_EQ(first.substr(0, expectedStart.size()), expectedStart);

    const TToolbarSettings read = Read(first);
    // Equal only because the list was sorted in place above and Customized was set to true, as
    // reading sets it.
    EXPECT_EQ(read, settings);

    // Nothing beyond the defaults: eight single values and an empty disabled list, and no
    // width, row, list, band or combo record.
    TToolbarSettings plain = Defaults(tsClassic);
    // A single value takes 4 bytes of header and 4 of data, and the empty list only its header: 68
    // bytes in all.
    EXPECT_EQ(plain.StoredValue().size(), 8u * 8u + 4u);
}

class ToolbarSettingsFileTest : public ScratchFolders
{
protected:
    std::vector<std::pair<AnsiString, AnsiString>> Written(TToolbarManager &manager)
    {
        const std::string path = root_ + "/Quillmar.ini";
        TIniFile file(platform::Utf8ToWide(path), true);
        WriteToolbarSettings(manager, file);
        EXPECT_TRUE(file.Save());
        // A second object loads the file from disk, so the result shows what was saved and not
        // what the first object holds in memory.
        TIniFile reread(platform::Utf8ToWide(path), false);
        return reread.SectionLines("General");
    }
};

TEST_F(ToolbarSettingsFileTest, OnlyCustomisedConfigurationsAreStoredAndReadBack)
{
    TToolbarManager manager(kWideScreen);
    EXPECT_TRUE(Written(manager).empty());

    // A reference into the manager, not a copy: the changes below, and the later return to the
    // defaults, are what Written stores.
    TToolbarSettings &classic = manager.Settings(tsClassic);
    classic.Customized = true;
    classic.ButtonSize = tbsLarge;
    const auto lines = Written(manager);
    // The other style is not customised and must leave no line at all, not even an empty one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "ToolbarsClassic");

    const std::string path = root_ + "/Quillmar.ini";
    TIniFile store(platform::Utf8ToWide(path), false);
    TToolbarManager next(kWideScreen);
    ReadToolbarSettings(next, store);
    // Compares every setting, including the Customized flag that reading has to set again.
    EXPECT_EQ(next.Settings(tsClassic), classic);
    EXPECT_FALSE(next.Settings(tsToolBands).Customized);

    // "Restore Default" leaves nothing to write.
    classic.Defaults(kWideScreen);
    // All calls use the same path, so this also shows that the line stored earlier is no longer in
    // the file.
    EXPECT_TRUE(Written(manager).empty());
}

TEST(ToolbarSettingsTest, ToolbarAndControlWidths)
{
    TToolbarSettings settings = Defaults(tsToolBands);
    const TToolbarMetrics metrics = ComputeToolbarMetrics(96, true, tbsNormal);
    EXPECT_EQ(GetToolbarDefaultWidth(settings, 0, 96, metrics), 134);
    // The metrics are still those for 96 DPI, so the growth comes from the resolution argument:
    // 134 * 144 / 96 = 201.
    EXPECT_EQ(GetToolbarDefaultWidth(settings, 0, 144, metrics), 201);
    // With cells of 30, separators of 11 and gaps of 2 from the metrics, the custom toolbar comes
    // to 600 + 165 + 52 + 2 = 819.
    const TToolbarSettings classic = Defaults(tsClassic);
    // 20 cells, 15 separators, 26 gaps and 2.
    EXPECT_EQ(GetToolbarDefaultWidth(classic, kCustomToolbar1, 96, metrics),
              20 * 30 + 15 * 11 + 26 * 2 + 2);
    EXPECT_EQ(GetToolbarDefaultWidth(classic, 0, 96, metrics), 118);

    constexpr int32_t kScrollBar = 17;
    EXPECT_EQ(GetToolbarControlWidth(settings, 2, kFontCombo, kWideScreen, kScrollBar), 93);
    // Command 100 has no combo, so its control width is 0.
    EXPECT_EQ(GetToolbarControlWidth(settings, 2, 100, kWideScreen, kScrollBar), 0);
    SetToolbarControlWidth(settings, 2, kFontCombo, 10);
    // The setter is given neither screen nor scroll bar, so the limits are applied on reading: 10
    // comes back as 34, and 900 below as 480.
    EXPECT_EQ(GetToolbarControlWidth(settings, 2, kFontCombo, kWideScreen, kScrollBar), 34);
    SetToolbarControlWidth(settings, 2, kFontCombo, 900);
    EXPECT_EQ(settings.ControlWidths.size(), 1u); // replaced, not added
    EXPECT_EQ(GetToolbarControlWidth(settings, 2, kFontCombo, kWideScreen, kScrollBar), 480);
    // Widths belong to a toolbar and control together, so the same combo on toolbar 3 still has
    // its default of 93.
    EXPECT_EQ(GetToolbarControlWidth(settings, 3, kFontCombo, kWideScreen, kScrollBar), 93);
    // A width of 0 removes the entry, which brings the default back and leaves nothing to store.
    SetToolbarControlWidth(settings, 2, kFontCombo, 0);
    EXPECT_TRUE(settings.ControlWidths.empty());
}

} // namespace
