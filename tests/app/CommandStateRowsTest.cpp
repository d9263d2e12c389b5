// The checked states menu items and buttons show: the paragraph toggles read from the
// selection's gathered format (2 where it is mixed) or from the Format Brush, the options
// behind menu items, and the target document's own flags.
#include "OneLineDocumentFixture.h"

#include "app/core/CommandStateRows.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectOptionsModel.h"

namespace {

class CommandStateRowsTest : public OneLineDocumentFixture
{
protected:
    void TearDown() override
    {
        // The options holder is shared between tests. This bit is the one behind
        // kCmdHideShowWhiteSpace, and clearing it here lets the next test start without it.
        GetOptionsHolder().View.Flags &= ~0x8;
        OneLineDocumentFixture::TearDown();
    }
};

TEST_F(CommandStateRowsTest, ParagraphTogglesFollowTheSelectionOrTheBrush)
{
    // A reference to the document's own field: each attribute set below is what the next
    // GetCommandState reads, without any real selection being gathered.
    TParAttrs &format = doc->SelectionParFormat;
    SetParAttr(format, pfAlignment, alCentre);
    // The spacing items read this value together with pfLineMultiple: 360 with the multiple at 1
    // checks 1.5 lines and leaves single and double unchecked.
    SetParAttr(format, pfLineSpacing, 360);
    SetParAttr(format, pfLineMultiple, 1);
    SetParAttr(format, pfKeepWithNext, 1);
    SetParAttr(format, pfWidowControl, 0);
    SetParAttr(format, pfPageBreakBefore, kUnsetParAttr);
    const struct
    {
        TCommandId id;
        int state;
    } cases[] = {
        {kCmdLeftAlign, 0},          {kCmdCenteredAlign, 1},
        {kCmdSingleLineSpacing, 0},  {kCmd1_5LineSpacing, 1},
        {kCmdDoubleLineSpacing, 0},  {kCmdKeepWithNextParagraph, 1},
        {kCmdWidowOrphanControl, 0}, {kCmdPageBreakBeforeParagraph, 2}, // mixed
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCommandState(c.id), c.state) << c.id;

    // An unset attribute means the selection is mixed, so the item shows 2 rather than 0.
    SetParAttr(format, pfAlignment, kUnsetParAttr);
    EXPECT_EQ(GetCommandState(kCmdCenteredAlign), 2);
    // The spacing is still 360, yet the item turns to 2: one unset attribute of the pair is enough
    // to make the state mixed.
    SetParAttr(format, pfLineMultiple, kUnsetParAttr);
    EXPECT_EQ(GetCommandState(kCmd1_5LineSpacing), 2);

    // The brush's format stands in for the selection's while the brush is on.
    ClearParAttrs(FormatBrush().ParAttrs);
    // The selection's alignment is still unset and would give 2, so the 1 expected for right
    // alignment can only come from the brush.
    SetParAttr(FormatBrush().ParAttrs, pfAlignment, alRight);
    GetCommandManager().SetMouseMode(mmFormatBrush);
    EXPECT_EQ(GetCommandState(kCmdRightAlign), 1);
    EXPECT_EQ(GetCommandState(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat), 1);
    GetCommandManager().SetMouseMode(mmNormal);
    EXPECT_EQ(GetCommandState(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat), 0);
}

TEST_F(CommandStateRowsTest, OptionsAndDocumentFlagsCheckTheirItems)
{
    TOptionsHolder &options = GetOptionsHolder();
    const struct
    {
        TCommandId id;
        // A reference to the live option word, so the loop switches the program's own setting and
        // not a copy.
        int32_t &word;
        int32_t bit;
    } cases[] = {
        {kCmdSpellcheckAsYouType, options.General.SCFlags, 0x80},
        {kCmdUnderlineMisspellings, options.General.SCFlags, 0x100},
        {kCmdShowUserAddedItemsInBold, options.Autocorrect.Flags, acfUserAddedBold},
        {kCmdChangeAllAddsAutoCorrectItems, options.Autocorrect.Flags,
         acfChangeAllAddsReplacements},
        {kCmdHideShowWhiteSpace, options.View.Flags, 0x8},
    };
    for (const auto &c : cases) {
        // The bit is tried both set and cleared, which makes the result independent of its initial
        // value, and the whole word is put back afterwards.
        const int32_t kept = c.word;
        c.word |= c.bit;
        EXPECT_EQ(GetCommandState(c.id), 1) << c.id;
        c.word &= ~c.bit;
        EXPECT_EQ(GetCommandState(c.id), 0) << c.id;
        c.word = kept;
    }

    Select(4, 7);
    EXPECT_EQ(GetCommandState(kCmdLockSelection), 0);
    ASSERT_TRUE(IsCommandEnabled(kCmdLockSelection));
    ExecuteCommand(kCmdLockSelection);
    EXPECT_EQ(GetCommandState(kCmdLockSelection), 1);
    // The same command locks and unlocks, so running it again also leaves the selection unlocked
    // for the checks that follow.
    ExecuteCommand(kCmdLockSelection);
    EXPECT_EQ(GetCommandState(kCmdLockSelection), 0);

    EXPECT_EQ(GetCommandState(kCmdReadOnlyDocument), 0);
    ExecuteCommand(kCmdReadOnlyDocument);
    EXPECT_EQ(GetCommandState(kCmdReadOnlyDocument), 1);
    EXPECT_EQ(GetCommandState(kCmdPrintPreview), 0);
    // -1 tells an id that has no row here apart from one whose row is merely unchecked, which
    // gives 0.
    EXPECT_EQ(CommandStateRow(kCmdCreateANewDocument), -1) << "other ids are not its rows";
}

TEST_F(CommandStateRowsTest, ListItemsFollowTheListKindAndLevel)
{
    ASSERT_TRUE(ExecuteCommand(kCmdBullets));
    TParAttrs &format = doc->SelectionParFormat;
    format = doc->ParagraphAt(0)->Attrs(); // as the selection gathers it
    // Without a list on the paragraph the checks below would say nothing about bullets, so the
    // test stops here if the command made none.
    ASSERT_NE(GetParAttr(format, pfList), 0);
    EXPECT_EQ(GetCommandState(kCmdBullets), 1);
    EXPECT_EQ(GetCommandState(kCmdNumbering), 0);
    EXPECT_EQ(GetCommandState(kCmdOutlineList), 0);
    // The three steps show which attribute decides. An unset level makes the bullets item mixed,
    // and an unset list makes all three items mixed. With the list at 0 all three are unchecked,
    // although the level is still unset.
    SetParAttr(format, pfListLevel, kUnsetParAttr);
    EXPECT_EQ(GetCommandState(kCmdBullets), 2) << "the level is mixed";
    SetParAttr(format, pfList, kUnsetParAttr);
    for (TCommandId id : {kCmdBullets, kCmdNumbering, kCmdOutlineList})
        EXPECT_EQ(GetCommandState(id), 2) << id;
    SetParAttr(format, pfList, 0);
    for (TCommandId id : {kCmdBullets, kCmdNumbering, kCmdOutlineList})
        EXPECT_EQ(GetCommandState(id), 0) << id;
}

} // namespace
