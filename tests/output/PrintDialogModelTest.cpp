// The print dialog's model: collation against one page and several pages per sheet, the
// booklet switch and what it restores, the two-sided options asked once per printer with
// the wizard, invalid page ranges, and what OK stores.
#include "tests/output/PrintTestSupport.h"

#include "foundation/ModalResult.h"
#include "foundation/PaperSizes.h"
#include "output/dialogs/PrintDialogModel.h"

namespace {

// Aggregate initialisation goes by position. The third value is the zero-based current page, so
// printing the current page gives the range {1, 1}; tests copy these facts and change single
// fields.
constexpr PrintDocumentFacts kA4Pages{5, 0, 1, false, 11905, 16838};

class PrintDialogModelTest : public PrintTest
{
protected:
    // The model is built from the global print options, so a test sets those options before
    // calling this. "Duplex", at index 1, is the default printer.
    PrintDialogModel Dialog(const PrintDocumentFacts &facts = kA4Pages)
    {
        return PrintDialogModel(facts, GetOptionsHolder().Print, {"Laser", "Duplex", "PDF file"},
                                "Duplex");
    }
    // The dialog's refusals, notices and questions are kept in messages; a question takes
    // answer.
    PrintDialogQuestions Questions()
    {
        // The callbacks capture the fixture and write to its messages, so they must not outlive
        // the test.
        const auto tell = [this](const AnsiString &text) { messages.push_back(text); };
        return {tell, tell, [this](const AnsiString &question) {
                    messages.push_back(question);
                    // A test that sets no answer cancels every question.
                    return answer.value_or(mrCancel);
                }};
    }
};

TEST_F(PrintDialogModelTest, ADocumentOfOnePageNeverOffersCollation)
{
    GetOptionsHolder().Print.Flags = kPrintFlagCollate;
    PrintDocumentFacts onePage = kA4Pages;
    onePage.Pages = 1;
    PrintDialogModel dialog = Dialog(onePage);
    EXPECT_FALSE(dialog.CollateEnabled());
    // Moving away from one page per sheet and back runs the code that releases collation, which
    // must still see a single page.
    dialog.SelectPagesPerSheet(1);
    dialog.SelectPagesPerSheet(0);
    dialog.UpdatePrintDialogControls();
    EXPECT_FALSE(dialog.CollateEnabled());
    // An envelope page does not count either.
    PrintDocumentFacts withEnvelope = kA4Pages;
    // Two pages less one envelope leave one, which is what both collation and the caption count.
    withEnvelope.Pages = 2;
    withEnvelope.EnvelopePages = 1;
    EXPECT_FALSE(Dialog(withEnvelope).CollateEnabled());
    EXPECT_EQ(Dialog(withEnvelope).AllPagesCaption(), u"&All pages (1)");
    EXPECT_FALSE(Dialog(withEnvelope).CurrentPageEnabled()) << "the current page is the envelope";
}

TEST_F(PrintDialogModelTest, SeveralPagesPerSheetCollateAndKeepTheUsersChoice)
{
    PrintDialogModel dialog = Dialog();
    EXPECT_EQ(dialog.Printers()[size_t(dialog.PrinterIndex)], "Duplex") << "the default printer";
    EXPECT_TRUE(dialog.CollateEnabled());
    EXPECT_FALSE(dialog.Collate());
    // More than one page per sheet forces collation on and locks the box.
    dialog.SelectPagesPerSheet(2); // 4 pages
    EXPECT_TRUE(dialog.Collate());
    EXPECT_FALSE(dialog.CollateEnabled());
    // This second change happens while collation is already forced; saving the box again here
    // would replace the remembered false with the forced true.
    dialog.SelectPagesPerSheet(4); // 8 pages: still the user's earlier choice remembered
    dialog.UpdatePrintDialogControls();
    EXPECT_FALSE(dialog.CollateEnabled());
    ASSERT_TRUE(dialog.OkClick(Questions()));
    // The settings carry the forced value, while the user's own false is kept apart for the
    // options and for unlocking.
    EXPECT_TRUE(dialog.Settings().Collate);
    EXPECT_FALSE(dialog.RememberedCollate());
    dialog.SelectPagesPerSheet(0);
    EXPECT_FALSE(dialog.Collate());
    EXPECT_TRUE(dialog.CollateEnabled());
}

TEST_F(PrintDialogModelTest, BookletsOfferEvenSpreadsAndRestoreTheChoicesAfter)
{
    PrintDialogModel dialog = Dialog();
    EXPECT_EQ(dialog.PagesPerSheetCaption(), u"Pages per s&heet:");
    dialog.SelectPagesPerSheet(3); // 6 pages
    dialog.ClickBooklets(true);
    // The items are choice numbers, and positions index this shorter list. Choice 3 is missing, so
    // the selection of 6 pages falls back to position 0, which is choice 1.
    EXPECT_EQ(dialog.PagesPerSheetItems(), (std::vector<int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(dialog.PagesPerSheetPosition(), 0) << "2 pages";
    EXPECT_TRUE(dialog.TwoSided());
    EXPECT_FALSE(dialog.TwoSidedEnabled());
    EXPECT_TRUE(dialog.BookletControlsEnabled());
    EXPECT_EQ(dialog.PagesPerSheetCaption(), u"Pages per s&heet side:");
    // The argument is a position: 2 means choice 4 in the booklet list, but choice 2 in the full
    // list.
    dialog.SelectPagesPerSheet(2); // 8 pages
    dialog.ClickBooklets(false);
    EXPECT_EQ(dialog.PagesPerSheetItems().size(), 6u);
    // The choice made during booklets is dropped in favour of the one saved when they were
    // switched on.
    EXPECT_EQ(dialog.PagesPerSheetPosition(), 3) << "6 pages again";
    EXPECT_FALSE(dialog.TwoSided());
    EXPECT_TRUE(dialog.TwoSidedEnabled());
    // Four pages per sheet stay four with booklets.
    dialog.SelectPagesPerSheet(2);
    dialog.ClickBooklets(true);
    // Choice 2 is also in the booklet list, at position 1, so it survives and only its position
    // changes.
    EXPECT_EQ(dialog.PagesPerSheetItems()[size_t(dialog.PagesPerSheetPosition())], 2);
}

TEST_F(PrintDialogModelTest, MissingTwoSidedOptionsRunTheWizardOnce)
{
    // Each entry is a printer name and three digits, one for each option in order: 110 is read
    // back below as {1, 1, 0}.
    GetOptionsHolder().Print.PrnDuplexInfoEx = "Duplex||110";
    PrintDialogModel dialog = Dialog();
    dialog.PrinterIndex = 0; // Laser has no options yet
    dialog.ClickTwoSided(true);
    EXPECT_FALSE(dialog.OkClick(Questions())) << "the wizard is cancelled: the dialog stays";
    EXPECT_EQ(ui.wizards, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("not been defined for \"Laser\""), AnsiString::npos);
    // This handler plays the user and returns what the last Next gives. Next returns true only
    // when it finishes the wizard, here on the third click.
    ui.onWizard = [](TwoSidedWizardModel &wizard) {
        EXPECT_EQ(wizard.Caption(), u"Two-Sided Printing Options (Laser)");
        EXPECT_EQ(wizard.NextCaption(), u"&Next >");
        EXPECT_FALSE(wizard.NextBtnClick());
        EXPECT_EQ(wizard.Page(), NonDuplexTabSheet1);
        wizard.SetPrintsToFront(true);
        EXPECT_FALSE(wizard.NextBtnClick());
        EXPECT_EQ(wizard.NextCaption(), u"OK");
        wizard.SetOutputFaceUp(true);
        return wizard.NextBtnClick();
    };
    EXPECT_TRUE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Settings().Options, (TTwoSidedOptions{0, 0, tfFrontFaceUp}));
    // The new printer goes in front and the existing entry is untouched. The last digit, 3, is
    // tfFrontFaceUp.
    EXPECT_EQ(GetOptionsHolder().Print.PrnDuplexInfoEx, "Laser||003||Duplex||110");
    EXPECT_EQ(GetOptionsHolder().Print.Flags & kPrintFlagTwoSided, kPrintFlagTwoSided);
    // The duplex printer's stored options are read without asking.
    dialog.PrinterIndex = 1;
    EXPECT_TRUE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Settings().Options, (TTwoSidedOptions{1, 1, 0}));
    // One cancelled run and one completed run; the duplex printer added none.
    EXPECT_EQ(ui.wizards, 2);
}

TEST_F(PrintDialogModelTest, TheWizardWalksItsPages)
{
    // The first option is 1, so the wizard starts with duplex chosen and Next leads to the duplex
    // page.
    TwoSidedWizardModel wizard("Ink", {1, 0, 0});
    EXPECT_FALSE(wizard.BackEnabled());
    EXPECT_FALSE(wizard.NextBtnClick());
    EXPECT_EQ(wizard.Page(), DuplexTabSheet);
    EXPECT_NE(wizard.MainLabel().find(u"Duplex printers"), WideString::npos);
    EXPECT_EQ(wizard.NextCaption(), u"OK");
    wizard.BackBtnClick();
    EXPECT_EQ(wizard.Page(), MainTabSheet);
    // The choice on the main page decides the route, so changing it after going back leads through
    // the two non-duplex pages instead.
    wizard.SetDuplex(false);
    wizard.NextBtnClick();
    wizard.NextBtnClick();
    EXPECT_EQ(wizard.Page(), NonDuplexTabSheet2);
    wizard.BackBtnClick();
    EXPECT_EQ(wizard.Page(), NonDuplexTabSheet1);
}

TEST_F(PrintDialogModelTest, PageRangesAreCheckedAtOk)
{
    PrintDialogModel dialog = Dialog();
    // Range is not set here, so entering text must by itself make the page list apply.
    dialog.SetPagesText(u"5-");
    EXPECT_FALSE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Focus(), PrintDialogModel::fcPagesText);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Page range is invalid.");
    // Commas and semicolons both separate pages. Typed numbers start at one and stored ones at
    // zero, so 3 becomes {2, 2}.
    dialog.SetPagesText(u"1, 3; 5");
    // A bad copy count does not stop OK as a bad page range does; it falls back to one copy.
    dialog.CopiesText = u"3x";
    ASSERT_TRUE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Settings().Ranges, (std::vector<PageIndexRange>{{0, 0}, {2, 2}, {4, 4}}));
    EXPECT_EQ(dialog.Settings().Copies, 1) << "not a number";
    dialog.Range = prCurrentPage;
    dialog.CopiesText = u"12";
    ASSERT_TRUE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Settings().Ranges, (std::vector<PageIndexRange>{{1, 1}}));
    EXPECT_EQ(dialog.Settings().Copies, 12);
}

TEST_F(PrintDialogModelTest, AnUnusualPageSizeAsksForThePaperInTheTray)
{
    // Stored options for the default printer keep the wizard out of this test.
    GetOptionsHolder().Print.PrnDuplexInfoEx = "Duplex||100";
    PrintDocumentFacts a5 = kA4Pages;
    a5.FirstPageWidth = PaperSizeInfo(10).Width;
    a5.FirstPageHeight = PaperSizeInfo(10).Height;
    PrintDialogModel dialog = Dialog(a5);
    dialog.ClickTwoSided(true);
    answer = 7; // No: the paper in the tray differs
    EXPECT_FALSE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Focus(), PrintDialogModel::fcPaper);
    // The answer is still No, yet OK passes once a paper has been picked explicitly.
    dialog.PaperIndex = 10; // A4 chosen
    EXPECT_TRUE(dialog.OkClick(Questions()));
    EXPECT_EQ(dialog.Settings().PaperSizeIndex, 10);
}

TEST_F(PrintDialogModelTest, OkStoresTheFlagsAndBookletSize)
{
    GetOptionsHolder().Print.Flags = kPrintFlagCollate | kPrintFlagCutLines;
    GetOptionsHolder().Print.BookletSize = 12;
    GetOptionsHolder().Print.PrnDuplexInfoEx = "Duplex||100";
    PrintDialogModel dialog = Dialog();
    EXPECT_TRUE(dialog.Collate());
    EXPECT_TRUE(dialog.CutLines);
    EXPECT_FALSE(dialog.BookletControlsEnabled());
    EXPECT_EQ(dialog.BookletSizeIndex, 2);
    dialog.ClickBooklets(true);
    // The last entry stands for the whole document as one booklet and is stored as kWholeBooklet,
    // not as a sheet count.
    dialog.BookletSizeIndex = kBookletSizeEntries - 1;
    dialog.CutLines = false;
    ASSERT_TRUE(dialog.OkClick(Questions()));
    EXPECT_EQ(GetOptionsHolder().Print.BookletSize, kWholeBooklet);
    // The comparison is exact: cut lines are cleared, the user's collation stays, and booklets add
    // the two-sided flag.
    EXPECT_EQ(GetOptionsHolder().Print.Flags, kPrintFlagCollate | kPrintFlagTwoSided);
    EXPECT_TRUE(dialog.Settings().Booklets);
    // This is the choice number, not the position: booklets selected position 0, which holds
    // choice 1.
    EXPECT_EQ(dialog.Settings().PagesPerSheetChoice, 1);
}

} // namespace
