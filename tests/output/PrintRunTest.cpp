// The print run on recorded printers: jobs and sheet sides for copies, collation and a
// duplex printer, several pages per sheet, paper changes, the printable-area question,
// manual two-sided passes, booklets, a printer that fails, and the settings put back.
#include "tests/output/PrintTestSupport.h"

#include "files/DialogMemory.h"
#include "output/PrintDocument.h"

#include <QColor>
#include <QRect>

#include <algorithm>

namespace {

using Log = std::vector<std::string>;

// Print puts a callback into ui.onDialog and calls PrintDocument, which runs it in place of a
// shown dialog; the tests then read what the recorded printers, ui and messages collected. The
// records add up over several runs in one test until it clears them.
class PrintRunTest : public PrintTest
{
protected:
    // Prints with the dialog's choices set by choose, confirmed as they stand.
    void Print(TDoc &doc, const std::function<void(PrintDialogModel &)> &choose = {})
    {
        // The callback refers to choose, so it is good only while Print runs. A test that calls
        // PrintDocument itself must set ui.onDialog again first.
        ui.onDialog = [&](PrintDialogModel &dialog) {
            // Printer 0 is chosen before choose runs, so that a test can still pick another one.
            dialog.PrinterIndex = 0;
            if (choose)
                choose(dialog);
            return dialog.OkClick(PrintDialogQuestionBoxes());
        };
        PrintDocument(doc);
    }
    int Count(const std::string &entry) const
    {
        // Only whole entries count: "side" does not take in "end side", and "job ", with its
        // space, does not take in "end job".
        return int(std::count(printers.record.log.begin(), printers.record.log.end(), entry));
    }
    // Whether the side has ink left of its middle and right of it.
    static std::pair<bool, bool> InkHalves(const QImage &side)
    {
        bool left = false, right = false;
        for (int y = 0; y < side.height(); ++y)
            for (int x = 0; x < side.width(); ++x)
                if (qGray(side.pixel(x, y)) < 128)
                    (x < side.width() / 2 ? left : right) = true;
        return {left, right};
    }
};

const std::string kA4Paper = "paper 11906x16838";

TEST_F(PrintRunTest, CopiesNotCollatedRepeatEachPageInOneJob)
{
    auto doc = Load(PagesRtf(3));
    Print(*doc, [](PrintDialogModel &dialog) { dialog.CopiesText = u"2"; });
    EXPECT_EQ(printers.opened, std::vector<AnsiString>{"Laser"});
    EXPECT_EQ(Count("job "), 1);
    EXPECT_EQ(Count("side"), 6);
    EXPECT_EQ(printers.record.log.front(), kA4Paper);
    EXPECT_EQ(Count(kA4Paper), 1) << "the paper is set once";
    // Progress counts sheet sides with their copies: 3 pages twice make 6.
    EXPECT_EQ(ui.progressMaximum, 6);
    EXPECT_EQ(ui.progress, 6);
    EXPECT_TRUE(ui.mainWindowEnabled);
    EXPECT_EQ(doc->Zoom(), 100) << "the zoom comes back";
    // Side 3 and 4 are both page 2.
    ASSERT_EQ(printers.record.sides.size(), 6u);
    EXPECT_EQ(printers.record.sides[2], printers.record.sides[3]);
    // Indices 1 and 2 are the last copy of page 1 and the first of page 2; without this check,
    // sides that all looked the same would pass.
    EXPECT_NE(printers.record.sides[1], printers.record.sides[2]);
}

TEST_F(PrintRunTest, CollatedCopiesOnADuplexPrinterAreJobsOfTheirOwn)
{
    // The leading 1 gives Laser a duplex unit, so two-sided printing needs no manual passes. Two
    // collated copies of 3 pages then make 2 jobs and 6 sides.
    GetOptionsHolder().Print.PrnDuplexInfoEx = "Laser||100";
    auto doc = Load(PagesRtf(3));
    Print(*doc, [](PrintDialogModel &dialog) {
        dialog.CopiesText = u"2";
        dialog.ClickCollate(true);
        dialog.ClickTwoSided(true);
    });
    EXPECT_EQ(Count("job "), 2);
    EXPECT_EQ(Count("end job"), 2);
    EXPECT_EQ(Count("side"), 6);
    EXPECT_EQ(printers.record.log.front(), kA4Paper + " duplex");
}

TEST_F(PrintRunTest, ThreePagesTwoPerSheetEjectTheHalfSideAtTheEnd)
{
    // The flags start cleared, so that the check at the end can tell whether the collation forced
    // by two pages per sheet was written back.
    GetOptionsHolder().Print.Flags = 0;
    auto doc = Load(PagesRtf(3));
    Print(*doc, [](PrintDialogModel &dialog) { dialog.SelectPagesPerSheet(1); });
    // Page 3 fills only the left place of the second side, yet that side must be ended before the
    // job is.
    EXPECT_EQ(printers.record.log, (Log{"paper 16838x11906 landscape", "job ", "side", "end side",
                                        "side", "end side", "end job"}));
    ASSERT_EQ(printers.record.sides.size(), 2u);
    const QImage &first = printers.record.sides[0];
    EXPECT_GT(first.width(), first.height());
    EXPECT_EQ(InkHalves(first), std::make_pair(true, true));
    EXPECT_EQ(InkHalves(printers.record.sides[1]), std::make_pair(true, false));
    EXPECT_EQ(GetOptionsHolder().Print.Flags & kPrintFlagCollate, 0)
        << "the forced collation is not stored";
}

TEST_F(PrintRunTest, ThePaperChangesOnlyWithThePage)
{
    auto doc = Load(PagesRtf(2, "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 Wide\\page "
                                "Wide again"));
    Print(*doc);
    const Log papers = [&] {
        Log found;
        for (const std::string &entry : printers.record.log)
            if (entry.rfind("paper", 0) == 0)
                found.push_back(entry);
        return found;
    }();
    // The printable-area check sets each page's paper from the last page back; printing
    // then changes it only where the page's paper differs from the one before.
    const std::string landscape = "paper 16838x11906 landscape";
    // The check goes through pages 4 and 3 (landscape), then 2 and 1 (A4). Printing starts on the
    // A4 paper already set, so only page 3 adds another entry.
    EXPECT_EQ(papers, (Log{landscape, kA4Paper, landscape}));
    EXPECT_EQ(printers.marginQueries, 3) << "the border is asked once a paper";
    EXPECT_EQ(Count("side"), 4);
}

TEST_F(PrintRunTest, ALandscapePageAmongPortraitOnesIsTurnedInItsPlace)
{
    // Three portrait pages, then a landscape one whose only line runs across it.
    auto doc = Load(PagesRtf(3, "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 "
                                "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    // Choice 2 is four pages per sheet, which puts the landscape page into the last place, at the
    // bottom right.
    Print(*doc, [](PrintDialogModel &dialog) { dialog.SelectPagesPerSheet(2); });
    ASSERT_EQ(printers.record.sides.size(), 1u);
    const QImage &side = printers.record.sides[0];
    // The ink of the bottom-right place: the turned line stands upright.
    QRect ink;
    // Only the bottom-right quarter is searched, and the rectangle grows around each dark pixel.
    // An unturned line would be far wider than high.
    for (int y = side.height() / 2; y < side.height(); ++y)
        for (int x = side.width() / 2; x < side.width(); ++x)
            if (qGray(side.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width()) << ink.width() << "x" << ink.height();
}

TEST_F(PrintRunTest, MarginsInThePrintersBorderAskBeforeShrinking)
{
    // The left border is set much wider than the others, so that the text's left edge shows
    // whether the page was shrunk.
    printers.Border = {2000, 300, 300, 300};
    auto doc = Load(PagesRtf(1));
    struct Case
    {
        int32_t answer;
        int sides;
        bool shrunk;
    };
    // Cancel prints nothing, No prints the page at its full size, and Yes shrinks it to fit inside
    // the border.
    for (const Case &c :
         {Case{2 /* Cancel */, 0, false}, Case{7 /* No */, 1, false}, Case{6 /* Yes */, 1, true}}) {
        // The record and the messages are emptied for each answer, since the checks below expect
        // the results of one run.
        printers.record = {};
        messages.clear();
        answer = c.answer;
        Print(*doc);
        ASSERT_EQ(messages.size(), 1u) << c.answer;
        EXPECT_NE(messages[0].find("margins of section 1 are set outside"), AnsiString::npos);
        ASSERT_EQ(int(printers.record.sides.size()), c.sides) << c.answer;
        if (c.sides == 0)
            continue;
        // The text starts at the left margin, further in when the page is shrunk.
        const QImage &side = printers.record.sides[0];
        int firstInk = side.width();
        // The inner loop stops at the leftmost ink found so far, so each row can only move
        // firstInk further left.
        for (int y = 0; y < side.height(); ++y)
            for (int x = 0; x < firstInk; ++x)
                if (qGray(side.pixel(x, y)) < 128)
                    firstInk = x;
        EXPECT_EQ(firstInk > 72 + 3, c.shrunk) << c.answer << " " << firstInk;
    }
}

TEST_F(PrintRunTest, ManualTwoSidedPrintsInTwoPassesWithSteps)
{
    // The leading 0 means no duplex unit, so the run asks before each of two passes.
    GetOptionsHolder().Print.PrnDuplexInfoEx = "Laser||003";
    auto doc = Load(PagesRtf(5));
    Print(*doc, [](PrintDialogModel &dialog) { dialog.ClickTwoSided(true); });
    EXPECT_EQ(ui.steps, (Log{"step 0: 3", "step 1: 3"}));
    EXPECT_EQ(Count("job "), 2);
    // Five pages leave half a sheet over, and a blank side makes up for it: 5 + 1 = 6 sides.
    EXPECT_EQ(Count("side"), 6);
    ASSERT_EQ(printers.record.sides.size(), 6u);
    EXPECT_EQ(InkHalves(printers.record.sides[0]), std::make_pair(false, false)) << "blank";

    // Cancel at the second step leaves the first pass printed.
    printers.record = {};
    ui.steps.clear();
    // A refused step ends the run: step 0 is turned down here, so step 1 is not asked and no side
    // goes out.
    ui.stepAnswer = false;
    Print(*doc, [](PrintDialogModel &dialog) { dialog.ClickTwoSided(true); });
    EXPECT_EQ(ui.steps, (Log{"step 0: 3"}));
    EXPECT_EQ(Count("side"), 0);
}

TEST_F(PrintRunTest, BookletsOnADuplexPrinter)
{
    GetOptionsHolder().Print.PrnDuplexInfoEx = "Laser||100";
    auto doc = Load(PagesRtf(5));
    Print(*doc, [](PrintDialogModel &dialog) { dialog.ClickBooklets(true); });
    // Five pages are padded to 8, two to a side, which makes 4 sides on 2 sheets; the empty places
    // stand for pages 6 to 8.
    ASSERT_EQ(printers.record.sides.size(), 4u);
    // (- 1) (2 -) (- 3) (4 5)
    EXPECT_EQ(InkHalves(printers.record.sides[0]), std::make_pair(false, true));
    EXPECT_EQ(InkHalves(printers.record.sides[1]), std::make_pair(true, false));
    EXPECT_EQ(InkHalves(printers.record.sides[3]), std::make_pair(true, true));
    EXPECT_EQ(GetOptionsHolder().Print.Flags & kPrintFlagTwoSided, 0)
        << "two-sided was only forced by the booklets";
}

TEST_F(PrintRunTest, AFailingPrinterStopsWithAnError)
{
    printers.Failing = "Laser";
    auto doc = Load(PagesRtf(2));
    Print(*doc);
    EXPECT_EQ(Count("side"), 0);
    EXPECT_EQ(messages, (std::vector<AnsiString>{"Cannot initialize printer."}));
    // The main window must be usable again after a failure too, not just after a finished run.
    EXPECT_TRUE(ui.mainWindowEnabled);
}

TEST_F(PrintRunTest, ASelectionPrintsOnItsOwnPages)
{
    auto doc = Load(PagesRtf(3));
    doc->Selection().SetRange(0, 0, 0, 6);
    Print(*doc, [](PrintDialogModel &dialog) {
        EXPECT_TRUE(dialog.SelectionEnabled());
        // The selection is laid out as a document of its own, so the short range takes one page
        // and the source document's Printed stays at 0.
        dialog.Range = prSelection;
    });
    EXPECT_EQ(Count("side"), 1);
    EXPECT_EQ(Count(kA4Paper), 1) << "the page of the selection's section";
    ASSERT_EQ(printers.record.sides.size(), 1u);
    EXPECT_NE(InkHalves(printers.record.sides[0]), std::make_pair(false, false))
        << "the selected text is on it";
    EXPECT_EQ(doc->Printed, 0.0) << "only the document itself counts as printed";
    Print(*doc);
    // The record was not cleared: 1 side of the selection and 3 of the whole document make 4. The
    // selection is still set, but does not narrow a run that leaves the range alone.
    EXPECT_EQ(Count("side"), 4);
    EXPECT_GT(doc->Printed, 0.0);
}

TEST_F(PrintRunTest, TheCurrentPageIsTheCaretsPage)
{
    auto doc = Load(PagesRtf(3));
    const int32_t last = doc->StoryLastPar(spMain);
    // Caret and anchor move together, so that no selection arises; the caption then counts the
    // caret's page from 1.
    doc->Caret = doc->Anchor = {last, doc->ParagraphAt(last)->Length() - 1, 0, 0};
    Print(*doc, [](PrintDialogModel &dialog) {
        EXPECT_EQ(dialog.CurrentPageCaption(), u"Curr&ent page (3)");
        dialog.Range = prCurrentPage;
    });
    EXPECT_EQ(Count("side"), 1);
}

TEST_F(PrintRunTest, TheNextDialogOffersTheLastPrinter)
{
    SessionDialogMemory memory;
    // Declared after memory, so it is destroyed first and the slot does not outlive the object it
    // refers to.
    const ScopedService<DialogMemoryKeeper> installed(DialogMemorySlot(), memory);
    auto doc = Load(PagesRtf(1));
    Print(*doc, [](PrintDialogModel &dialog) { dialog.PrinterIndex = 1; });
    EXPECT_EQ(printers.opened, std::vector<AnsiString>{"Duplex"});
    AnsiString offered;
    ui.onDialog = [&](PrintDialogModel &dialog) {
        // This callback sets no PrinterIndex, unlike Print, so the name read is the one the dialog
        // offers by itself. Returning false keeps the second run from printing.
        offered = dialog.PrinterName();
        return false;
    };
    PrintDocument(*doc);
    EXPECT_EQ(offered, "Duplex");
}

TEST_F(PrintRunTest, CancelOrNoPdfNamePrintsNothing)
{
    auto doc = Load(PagesRtf(2));
    ui.onDialog = [](PrintDialogModel &) { return false; };
    PrintDocument(*doc);
    // The second run confirms the dialog but has no file name for the PDF printer, so it must end
    // as quietly as the cancelled one.
    ui.onDialog = [](PrintDialogModel &dialog) {
        dialog.PrinterIndex = int32_t(dialog.Printers().size()) - 1; // PDF file
        return dialog.OkClick(PrintDialogQuestionBoxes());
    };
    PrintDocument(*doc);
    EXPECT_EQ(ui.dialogs, 2);
    EXPECT_TRUE(printers.record.log.empty());
    EXPECT_TRUE(messages.empty()) << "a cancelled file name is no failure";
}

} // namespace
