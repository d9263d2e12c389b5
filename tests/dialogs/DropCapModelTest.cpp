// The Drop Cap dialog's rules: drop caps that differ show the value empty and keep their
// own when the operation gets the settings, shared values pass through, and the program's
// default drop cap is read from and written to its eight bytes.
#include "dialogs/format/DropCapModel.h"
#include "editing/DropCapOperations.h"

#include <gtest/gtest.h>

namespace {

DropCapRecord Record(uint8_t position, uint8_t lines, int16_t distance)
{
    DropCapRecord record;
    record.Position = position;
    record.Lines = lines;
    record.Distance = distance;
    return record;
}

TEST(DropCapModel, DifferingValuesAreMixedAndKept)
{
    struct Case
    {
        const char *name;
        std::vector<DropCapRecord> records;
        bool positionMixed, linesMixed, distanceMixed;
        DropCapRecord settings;
    } cases[] = {
        {"one drop cap",
         {Record(kDropCapDropped, 2, 144)},
         false,
         false,
         false,
         Record(kDropCapDropped, 2, 144)},
        {"2 and 3 lines",
         {Record(kDropCapDropped, 2, 0), Record(kDropCapDropped, 3, 0)},
         false,
         true,
         false,
         Record(kDropCapDropped, kDropCapUnsetByte, 0)},
        {"all differ",
         {Record(kDropCapDropped, 2, 0), Record(kDropCapInMargin, 3, 72)},
         true,
         true,
         true,
         Record(kDropCapUnsetByte, kDropCapUnsetByte, kDropCapUnsetDistance)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DropCapChoice choice = GatherDropCaps(c.records);
        EXPECT_EQ(choice.PositionMixed, c.positionMixed);
        EXPECT_EQ(choice.LinesMixed, c.linesMixed);
        EXPECT_EQ(choice.DistanceMixed, c.distanceMixed);
        const DropCapRecord settings = DropCapSettings(choice);
        EXPECT_EQ(settings.Position, c.settings.Position);
        EXPECT_EQ(settings.Lines, c.settings.Lines);
        EXPECT_EQ(settings.Distance, c.settings.Distance);
    }
    // A value chosen in the dialog is no longer mixed: every drop cap takes it.
    DropCapChoice chosen =
        GatherDropCaps({Record(kDropCapDropped, 2, 0), Record(kDropCapDropped, 3, 0)});
    chosen.Record.Lines = 4;
    chosen.LinesMixed = false;
    EXPECT_EQ(DropCapSettings(chosen).Lines, 4);
}

TEST(DropCapModel, DefaultDropCapBytes)
{
    const DropCapChoice defaults = DropCapChoiceFromBytes({1, 3, 0, 0, 0, 0, 0, 0}, u"");
    EXPECT_EQ(defaults.Record.Position, kDropCapDropped);
    EXPECT_EQ(defaults.Record.Lines, 3);
    EXPECT_EQ(defaults.Record.Distance, 0);
    EXPECT_TRUE(defaults.Font.empty());
    const DropCapRecord margin = Record(kDropCapInMargin, 5, 288);
    const DropCapChoice back = DropCapChoiceFromBytes(DropCapBytes(margin), u"Carlito");
    EXPECT_EQ(back.Record.Position, kDropCapInMargin);
    EXPECT_EQ(back.Record.Lines, 5);
    EXPECT_EQ(back.Record.Distance, 288);
    EXPECT_EQ(back.Font, u"Carlito");
    // Lines outside 1..10 in the settings are brought into range.
    EXPECT_EQ(DropCapChoiceFromBytes({1, 0, 0, 0, 0, 0, 0, 0}, u"").Record.Lines, 1);
}

} // namespace
