// The Page Settings dialog's rules: paper choice and orientation, the paper box's
// "custom" entry, the side labels, the page-settings clipboard and the margin check
// against a stand-in default printer.
#include "dialogs/page/PageFormatModel.h"
#include "files/DialogMemory.h"

#include "foundation/ModalResult.h"
#include "foundation/PaperSizes.h"
#include "platform/printing/Printers.h"

#include <gtest/gtest.h>

namespace {

// Tests the page settings rules without a window: a model is filled from a record, choices change
// its Setup, and Controls works out afresh what a dialog would show. Unset values mark fields on
// which sections differ, and much of the checking is about how they appear, change and pass the
// margin test. The clipboard and the printers sit behind service slots that the tests fill for a
// scope. The minimum margins run left, top, right, bottom.
constexpr TRect kPrinterMinimum{360, 300, 360, 400};

// The machine's printers replaced by one default printer with fixed minimum margins.
class FakePrinters : public platform::Printers
{
public:
    std::vector<AnsiString> PrinterNames() override { return {"page-dialog-printer"}; }
    AnsiString DefaultPrinterName() override { return "page-dialog-printer"; }
    // Ignores the printer and the paper, so the expected margins do not depend on the machine
    // running the test.
    TRect MinimumMargins(const AnsiString &, const platform::PrinterPaper &) override
    {
        return kPrinterMinimum;
    }
};

// Marks the fields as unset, the state from which the first paper or orientation choice has to
// work.
TPageSetup Unset()
{
    TPageSetup setup{};
    ClearPageSetup(setup);
    return setup;
}

// Gives 12240 by 15840 twips, portrait, with left, right and bottom margins of 1440; the numbers
// expected below build on these.
TPageSetup Letter()
{
    TPageSetup setup{};
    SetDefaultPageSetup(setup);
    return setup;
}

PageFormatModel ModelOf(const TPageSetup &setup)
{
    PageFormatModel model;
    model.Init(setup);
    return model;
}

TEST(PageFormatModel, UnsetSizeShowsNoPaperUntilOneIsChosen)
{
    PageFormatModel model = ModelOf(Unset());
    // Controls returns a snapshot, so it has to be fetched again after each change to the model.
    PageFormatControls c = model.Controls();
    EXPECT_EQ(c.Lengths[pePageWidth], kUnsetPageSetupValue);
    EXPECT_EQ(c.PaperIndex, kNoPaperChosen);
    EXPECT_EQ(c.PaperNames.size(), size_t(kStandardPaperCount));
    // With the orientation unset, neither button may be on.
    EXPECT_FALSE(c.Portrait || c.Landscape);

    model.PaperChosen(9); // A4 with the orientation unset: portrait
    EXPECT_EQ(model.Setup.Orientation, poPortrait);
    EXPECT_EQ(model.Setup.PageWidth, 11905);
    EXPECT_EQ(model.Setup.PageHeight, 16838);
    c = model.Controls();
    EXPECT_EQ(c.PaperIndex, 9);
    EXPECT_TRUE(c.Portrait);
    EXPECT_FALSE(c.Landscape);

    model.OrientationChosen(poLandscape);
    EXPECT_EQ(model.Setup.PageWidth, 16838);
    EXPECT_EQ(model.Setup.PageHeight, 11905);
    EXPECT_EQ(model.Controls().PaperIndex, 9); // still A4, turned

    // Paper sizes are applied in the current orientation: Letter's 12240 by 15840 is stored as
    // 15840 by 12240.
    model.PaperChosen(0); // US Letter while landscape
    EXPECT_EQ(model.Setup.PageWidth, 15840);
    EXPECT_EQ(model.Setup.PageHeight, 12240);

    model.OrientationChosen(poLandscape); // no change: nothing swaps
    EXPECT_EQ(model.Setup.PageWidth, 15840);
    model.OrientationChosen(poPortrait);
    EXPECT_EQ(model.Setup.PageWidth, 12240);
    EXPECT_EQ(model.Setup.Orientation, poPortrait);
}

TEST(PageFormatModel, OrientationSwapsOnlyAPageOfTheWrongShape)
{
    TPageSetup setup = Unset();
    // The page already has the landscape shape, so only the orientation is recorded; swapping the
    // sides would make it tall.
    setup.PageWidth = 15840; // already wide, orientation unset
    setup.PageHeight = 12240;
    PageFormatModel model = ModelOf(setup);
    model.OrientationChosen(poLandscape);
    EXPECT_EQ(model.Setup.PageWidth, 15840);
    EXPECT_EQ(model.Setup.Orientation, poLandscape);
}

TEST(PageFormatModel, CustomEntryComesAndGoesWithTheSize)
{
    // The first size is 10 off on each side and still counts as Letter. The second is 60 too wide
    // and gets an extra entry. The third matches A4 with its sides exchanged, whatever the
    // record's orientation says.
    struct Case
    {
        int32_t Width, Height;
        int32_t Paper;
        size_t Names;
    } cases[] = {
        {12250, 15830, 0, kStandardPaperCount},                     // US Letter within 20
        {12300, 15840, kCustomPaperIndex, kStandardPaperCount + 1}, // custom appended
        {16838, 11905, 9, kStandardPaperCount},                     // A4 landscape
    };
    for (const Case &k : cases) {
        TPageSetup setup = Letter();
        setup.PageWidth = k.Width;
        setup.PageHeight = k.Height;
        const PageFormatControls c = ModelOf(setup).Controls();
        EXPECT_EQ(c.PaperIndex, k.Paper) << k.Width << " x " << k.Height;
        EXPECT_EQ(c.PaperNames.size(), k.Names) << k.Width << " x " << k.Height;
    }

    TPageSetup setup = Letter();
    setup.PageWidth = 12300;
    PageFormatModel model = ModelOf(setup);
    EXPECT_EQ(model.Controls().PaperNames.back(), "custom");
    model.PaperChosen(kCustomPaperIndex); // choosing "custom" changes nothing
    EXPECT_EQ(model.Setup.PageWidth, 12300);
    // Choosing a standard paper replaces the odd width, so the extra entry has to vanish from the
    // list.
    model.PaperChosen(1);
    const PageFormatControls c = model.Controls();
    EXPECT_EQ(c.PaperNames.size(), size_t(kStandardPaperCount));
    EXPECT_EQ(c.PaperIndex, 1);
}

TEST(PageFormatModel, SideLabelsFollowMirrorMargins)
{
    // A mixed value shows the plain left and right labels, with the box itself grey.
    struct Case
    {
        uint8_t Mirror;
        const char *Left, *Right;
        int Check;
    } cases[] = {
        {0, "&Left:", "&Right:", 0},
        {1, "I&nside:", "&Outside:", 1},
        {kUnsetPageSetupByte, "&Left:", "&Right:", kPageCheckGrey},
    };
    for (const Case &k : cases) {
        TPageSetup setup = Letter();
        setup.MirrorMargins = k.Mirror;
        const PageFormatControls c = ModelOf(setup).Controls();
        EXPECT_STREQ(c.SideLabels[0], k.Left);
        EXPECT_STREQ(c.SideLabels[1], k.Right);
        EXPECT_EQ(c.Checks[pcMirrorMargins], k.Check);
    }
}

TEST(PageFormatModel, GreyIsAllowedOnlyForOptionsThatCameUnset)
{
    TPageSetup setup = Letter();
    setup.DifferentFirstPage = kUnsetPageSetupByte;
    PageFormatModel model = ModelOf(setup);
    EXPECT_TRUE(model.GreyAllowed(pcDifferentFirstPage));
    EXPECT_FALSE(model.GreyAllowed(pcMirrorMargins));
    // Whether grey is allowed depends on the value the record came with, not on the present one,
    // so setting the box to 1 must not take the choice away.
    model.CheckSet(pcDifferentFirstPage, 1);
    EXPECT_EQ(model.Setup.DifferentFirstPage, 1);
    EXPECT_TRUE(model.GreyAllowed(pcDifferentFirstPage)); // may go back to mixed
    model.CheckSet(pcDifferentFirstPage, kPageCheckGrey);
    EXPECT_EQ(model.Setup.DifferentFirstPage, kUnsetPageSetupByte);
}

// The settings copied stay in the session's dialog memory for later openings to paste.
TEST(PageFormatModel, PasteWaitsForTheFirstCopy)
{
    // The memory must outlive its installation in the slot, hence the order of these two lines.
    SessionDialogMemory memory;
    const ScopedService<DialogMemoryKeeper> installed(DialogMemorySlot(), memory);
    PageFormatModel model = ModelOf(Letter());
    EXPECT_FALSE(model.Controls().PasteEnabled);
    // Pasting before any copy has to leave the record as it is.
    model.Paste(); // nothing to paste
    EXPECT_EQ(model.Setup.PageWidth, 12240);

    TPageSetup mixed = Letter();
    mixed.PageWidth = 11905;
    mixed.SuppressEndnotes = kUnsetPageSetupByte;
    // A second model does the copying, so the settings can reach the first only through the
    // session's memory.
    PageFormatModel source = ModelOf(mixed);
    source.Copy();
    EXPECT_TRUE(model.Controls().PasteEnabled);
    model.Paste();
    EXPECT_EQ(model.Setup.PageWidth, 11905);
    // Pasting also renews which options may be grey: this one was set in the first record and
    // arrives unset.
    EXPECT_TRUE(model.GreyAllowed(pcSuppressEndnotes));
}

TEST(PageFormatModel, MarginCheckCountsHeadersOnlyWhenPagesHaveThem)
{
    TPageSetup setup = Letter();
    setup.HeaderDistance = 100; // under the top minimum
    PageFormatModel model = ModelOf(setup);
    // The header distance of 100 is below the top minimum of 300, but it counts only when the flag
    // says that pages have headers.
    EXPECT_EQ(model.CheckMargins(kPrinterMinimum, false), mvPasses);
    EXPECT_EQ(model.CheckMargins(kPrinterMinimum, true), mvBelowPrinterMinimum);

    setup = Letter();
    setup.LeftMargin = 200;
    EXPECT_EQ(ModelOf(setup).CheckMargins(kPrinterMinimum, false), mvBelowPrinterMinimum);
    // An unset margin has no single value to compare with the printer's 360.
    setup.LeftMargin = kUnsetPageSetupValue; // unset values pass
    EXPECT_EQ(ModelOf(setup).CheckMargins(kPrinterMinimum, false), mvPasses);
}

TEST(PageFormatModel, MarginsBelowThePrinterMinimumAsk)
{
    FakePrinters printers;
    ScopedService<platform::Printers> installed(platform::PrintersSlot(), printers);
    // Yes lifts the left margin from 200 to 360 and the footer from 100 to 400, while the bottom
    // margin of 1440 is already large enough. No and Cancel both keep the values and differ only
    // in whether the dialog closes.
    struct Case
    {
        int32_t Answer;
        bool Closes;
        int32_t LeftAfter, BottomAfter, FooterAfter;
    } cases[] = {
        {mrYes, false, 360, 1440, 400}, // raised, the dialog stays
        {mrNo, true, 200, 1440, 100},   // kept, the dialog closes
        {mrCancel, false, 200, 1440, 100},
    };
    for (const Case &k : cases) {
        // Adds the answer to failure messages, since the cases share the same checks.
        SCOPED_TRACE(k.Answer);
        TPageSetup setup = Letter();
        setup.LeftMargin = 200;
        setup.FooterDistance = 100;
        PageFormatModel model = ModelOf(setup);
        int asked = 0, shown = 0;
        const auto raiseMargins = [&](const AnsiString &question) {
            ++asked;
            EXPECT_NE(question.find("printable area of the default printer"), AnsiString::npos);
            return k.Answer;
        };
        // The first callback must run exactly once for each answer, as must the question itself.
        const PageFormatQuestions questions{[&] { ++shown; }, raiseMargins};
        EXPECT_EQ(model.ConfirmClose(true, questions), k.Closes);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(model.Setup.LeftMargin, k.LeftAfter);
        EXPECT_EQ(model.Setup.BottomMargin, k.BottomAfter);
        EXPECT_EQ(model.Setup.FooterDistance, k.FooterAfter);
        EXPECT_EQ(model.Setup.RightMargin, 1440); // never lowered
    }

    PageFormatModel fits = ModelOf(Letter());
    const auto unexpected = [](const AnsiString &) {
        // ADD_FAILURE does not end the lambda, so an answer still has to be returned.
        ADD_FAILURE() << "no question for margins inside the printable area";
        return int32_t(mrCancel);
    };
    const PageFormatQuestions never{[] {}, unexpected};
    EXPECT_TRUE(fits.ConfirmClose(true, never));
}

TEST(PageFormatModel, MergingSectionsUnsetsWhatDiffers)
{
    TPageSetup merged = Letter();
    TPageSetup other = Letter();
    other.LeftMargin = 720;
    other.Orientation = poLandscape;
    other.DifferentFirstPage = 1;
    other.LineNumberStep = 5;
    // Only the first record is changed. Differing lengths and counts take the unset value and
    // differing byte options the unset byte, while fields that agree, such as the right margin of
    // 1440, keep their value.
    UnsetDifferingValues(merged, other);
    EXPECT_EQ(merged.LeftMargin, kUnsetPageSetupValue);
    EXPECT_EQ(merged.Orientation, kUnsetPageSetupByte);
    EXPECT_EQ(merged.DifferentFirstPage, kUnsetPageSetupByte);
    EXPECT_EQ(merged.LineNumberStep, kUnsetPageSetupValue);
    EXPECT_EQ(merged.RightMargin, 1440);
    EXPECT_EQ(merged.PageWidth, 12240);
    EXPECT_EQ(merged.MirrorMargins, 0);
}

} // namespace
