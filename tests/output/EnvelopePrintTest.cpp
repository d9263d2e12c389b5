// Envelopes printed: several addressees into a PDF whose pages have the envelope's size
// and hold the addresses, through the envelope print dialog; on a printer, the feed
// method's paper and place, copies and collation; envelopes already in a document found
// and printed; and the offer to print them after the document.
#include "tests/output/PrintTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/UndoRedo.h"
#include "editing/InsertionOperations.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionRecords.h"
#include "layout/EnvelopePages.h"
#include "layout/Pagination.h"
#include "output/EnvelopeAddressFonts.h"
#include "output/Envelopes.h"
#include "output/PrintDocument.h"
#include "output/dialogs/EnvelopePrintDialogView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString Tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

const std::vector<WideString> kAddresses = {u"Ann Able\r\n1 Elm St\r\nSpringfield",
                                            u"Bob Baker\r\n2 Oak Ave\r\nShelbyville",
                                            u"Cy Clark\r\n3 Pine Rd\r\nOgdenville"};

class EnvelopePrintTest : public PrintTest
{
protected:
    EnvelopePrintTest() { RegisterInsertionOperations(); }

    TEnvelopeSettings settings = [] {
        TEnvelopeSettings s;
        s.Width = 9360; // 6 3/4 in landscape: 468 x 261 points
        s.Height = 5220;
        s.DeliveryLeft = 4000;
        s.DeliveryTop = 5000;
        s.ReturnLeft = 1000;
        s.ReturnTop = 1000;
        return s;
    }();
};

TEST_F(EnvelopePrintTest, PrintedToAPdfTheyHaveTheEnvelopeSizeAndTheAddresses)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("envelopes.pdf");
    ui.pdfFile = pdf.toStdU16String();
    ui.onEnvelopeDialog = [](EnvelopePrintDialogModel &model) {
        EnvelopePrintDialogView view(model, nullptr);
        EXPECT_EQ(view.windowTitle(), "Print Envelopes");
        EXPECT_EQ(view.CopiesEdt->text(), "1");
        view.PrinterBox->setCurrentIndex(view.PrinterBox->findText("PDF file"));
        view.OKBtn->click();
        return view.ModalResult() == mrOk;
    };
    // The feed method is a printer's matter: the file takes each envelope as it is.
    EXPECT_TRUE(PrintEnvelopes(kAddresses, u"Me\r\n9 Home St", settings, {1, false}));
    EXPECT_EQ(ui.dialogs, 0) << "not the document print dialog";
    const QString info = Tool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+468[.0-9]* x 261[.0-9]* pts")))
        << info.toStdString();
    for (int page = 1; page <= 3; ++page) {
        const QString text =
            Tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.contains(QString::fromStdU16String(kAddresses[size_t(page - 1)])
                                      .section(QStringLiteral("\r\n"), 0, 0)))
            << page << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("9 Home St"))) << page;
    }
}

// Ink's leftmost column on a side; -1 when blank.
int LeftmostInk(const QImage &side)
{
    for (int x = 0; x < side.width(); ++x)
        for (int y = 0; y < side.height(); ++y)
            if (qGray(side.pixel(x, y)) < 128)
                return x;
    return -1;
}

// The envelope document's last paragraph keeps its mark: without it the last letter of
// the address went to a line of its own.
TEST_F(EnvelopePrintTest, TheLastAddressLineEndsItsParagraph)
{
    const std::unique_ptr<TDoc> doc = EnvelopeDocument({u"Ann Able\r\n1 Elm St"}, u"Me", settings);
    TPar &last = *doc->ParagraphAt(doc->MainCount() - 1);
    ASSERT_EQ(last.Length(), 9);
    EXPECT_EQ(last.CharAt(7), u't');
    EXPECT_EQ(last.CharAt(8), scParMark);
}

TEST_F(EnvelopePrintTest, TheFeedMethodChoosesThePaperAndThePlaceOnThePage)
{
    printers.Loaded = platform::PrinterPaper{12240, 15840, 0}; // letter sheets, 612 x 792
    struct Case
    {
        int32_t feed;
        const char *paper;
        int shift; // pixels right of feed 0's place
    };
    ui.onEnvelopeDialog = [](EnvelopePrintDialogModel &model) {
        model.PrinterIndex = 0;
        return true;
    };
    int left0 = -1;
    for (const Case &c :
         {Case{0, "paper 5220x9360", 0}, Case{1, "paper 5220x9360", 72},
          Case{2, "paper 5220x9360", 144}, Case{4, "paper 9360x5220 landscape", 0}}) {
        SCOPED_TRACE(c.feed);
        printers.record = {};
        ASSERT_TRUE(PrintEnvelopes({kAddresses[0]}, u"Me", settings, {c.feed, false}));
        EXPECT_EQ(printers.record.log,
                  (std::vector<std::string>{"job Quillmar - Envelopes", c.paper, "side", "end side",
                                            "end job"}));
        ASSERT_EQ(printers.record.sides.size(), 1u);
        const int left = LeftmostInk(printers.record.sides[0]);
        if (c.feed == 0) {
            left0 = left;
        } else if (c.feed < 3) {
            EXPECT_NEAR(left - left0, c.shift, 1) << "612 - 468 pixels to share out";
        }
    }
}

TEST_F(EnvelopePrintTest, CopiesRepeatTheRangeWhenCollatedElseEachEnvelope)
{
    for (bool collate : {true, false}) {
        SCOPED_TRACE(collate);
        printers.record = {};
        ui.onEnvelopeDialog = [&](EnvelopePrintDialogModel &model) {
            model.PrinterIndex = 0;
            model.CopiesText = u"2";
            model.Collate = collate;
            return true;
        };
        ASSERT_TRUE(PrintEnvelopes({kAddresses[0], kAddresses[1]}, u"Me", settings));
        const std::vector<QImage> &sides = printers.record.sides;
        ASSERT_EQ(sides.size(), 4u);
        EXPECT_EQ(std::count(printers.record.log.begin(), printers.record.log.end(), "end job"), 1);
        // Ann, Bob, Ann, Bob collated; Ann, Ann, Bob, Bob not.
        EXPECT_EQ(sides[0] == sides[2], collate);
        EXPECT_EQ(sides[0] == sides[1], !collate);
    }
    ui.onEnvelopeDialog = [](EnvelopePrintDialogModel &) { return false; };
    printers.record = {};
    EXPECT_FALSE(PrintEnvelopes({kAddresses[0]}, u"Me", settings)) << "cancelled";
    EXPECT_TRUE(printers.record.log.empty());
    ui.onEnvelopeDialog = [](EnvelopePrintDialogModel &model) {
        model.PrinterIndex = 0;
        return true;
    };
    printers.Failing = "Laser";
    EXPECT_FALSE(PrintEnvelopes({kAddresses[0]}, u"Me", settings));
    EXPECT_EQ(messages, std::vector<AnsiString>{"Cannot initialize printer."});
}

TEST_F(EnvelopePrintTest, ThePreviewShowsTheFirstEnvelopeWithBothAddressesInPlace)
{
    QImage image;
    ASSERT_TRUE(EnvelopePreviewImage(kAddresses[0], u"Me\r\n9 Home St", settings, image));
    EXPECT_NEAR(double(image.width()) / image.height(), 9360.0 / 5220.0, 0.02);
    // The return address in the top left part, the delivery address from 40 % across
    // and half way down.
    bool topLeft = false, delivery = false, elsewhere = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            const bool top = y < image.height() / 3, left = x < image.width() * 4 / 10;
            if (top && left)
                topLeft = true;
            else if (!top && !left && y >= image.height() / 2)
                delivery = true;
            else
                elsewhere = true;
        }
    EXPECT_TRUE(topLeft);
    EXPECT_TRUE(delivery);
    EXPECT_FALSE(elsewhere);
}

// The address fonts: the built-in 12 and 10 points, a changed one kept as one line of RTF
// and used for the envelopes made after, a damaged setting giving the built-in ones back.
TEST_F(EnvelopePrintTest, AnAddressFontIsKeptAsOneLineOfRtfAndMakesTheEnvelopes)
{
    TEnvelopeOptions options;
    TCharAttrs font = EnvelopeAddressFont(options, kEnvelopeAddressStyle);
    EXPECT_EQ(font[caSize], 24);
    EXPECT_EQ(EnvelopeAddressFont(options, kEnvelopeReturnStyle)[caSize], 20);
    font[caSize] = 40;
    ASSERT_TRUE(StoreEnvelopeAddressFont(options, kEnvelopeAddressStyle, font));
    EXPECT_EQ(options.AddrFont.find_first_of("\r\n"), AnsiString::npos) << options.AddrFont;
    EXPECT_EQ(EnvelopeAddressFont(options, kEnvelopeAddressStyle)[caSize], 40);
    EXPECT_EQ(EnvelopeAddressFont(options, kEnvelopeReturnStyle)[caSize], 20);

    const std::unique_ptr<TDoc> fonts = LoadEnvelopeAddressTemplate(options);
    ASSERT_TRUE(fonts);
    auto doc = NewDocumentWithoutWindow();
    FillEnvelopes(*doc, {u"Ann Able"}, u"Me", settings, true, &fonts->Styles());
    bool found = false;
    for (int32_t i = 0; i < doc->MainCount(); ++i) {
        TPar &par = *doc->ParagraphAt(i);
        if (par.Length() < 2 || par.CharAt(0) != u'A')
            continue;
        TCharAttrs attrs;
        par.GetCharFormatAt(0, attrs);
        EXPECT_EQ(attrs[caSize], 40);
        found = true;
    }
    EXPECT_TRUE(found);

    options.AddrFont = "{\\rtf1 no styles here}";
    EXPECT_EQ(EnvelopeAddressFont(options, kEnvelopeAddressStyle)[caSize], 24);
}

// A two-page letter with two envelopes attached (sections in the envelope styles), laid
// out, the caret at its start. Documents without a window keep no undo history, so the
// envelopes are read, not added.
class AttachedEnvelopesTest : public EnvelopePrintTest
{
protected:
    std::unique_ptr<TDoc> Letter()
    {
        const std::string envelope = "\\sect\\sectd\\pgwsxn9360\\pghsxn5220\\lndscpsxn\\margl0"
                                     "\\margr0\\margt0\\margb0 {\\pard\\s37 Me\\par}";
        auto doc = Load("{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s36 envelope address;}"
                        "{\\s37 envelope return;}}\\paperw11906\\paperh16838 Page 1\\page "
                        "Page 2\\par" +
                        envelope + "{\\pard\\s36\\li3744 Ann Able\\par}" + envelope +
                        "{\\pard\\s36\\li3744 Bob Baker\\par}}");
        PaginateAll(*doc);
        EXPECT_EQ(CountEnvelopePages(*doc), 2);
        return doc;
    }
    // The last envelope printer chosen is kept between runs: each test names its own.
    void ChooseLaser()
    {
        ui.onEnvelopeDialog = [](EnvelopePrintDialogModel &model) {
            model.PrinterIndex = 0;
            return true;
        };
    }
};

TEST_F(AttachedEnvelopesTest, TheDialogFindsTheEnvelopesAndPrintsTheSelectedOnes)
{
    auto doc = Letter();
    // Nothing selected and envelopes at the end: the caret goes to them.
    EXPECT_TRUE(FindEnvelopesToPrint(*doc));
    EXPECT_EQ(doc->Caret.Par, doc->MainCount() - 1);
    // The letter's text selected holds no envelope.
    doc->Selection().SetRange(0, 0, 0, 3);
    EXPECT_FALSE(FindEnvelopesToPrint(*doc));
    EXPECT_FALSE(FindEnvelopesToPrint(*Load(PagesRtf(2)))) << "a letter without envelopes";

    // The caret on the last envelope prints that one; a selection over both prints both.
    ChooseLaser();
    doc->Selection().SetRange(doc->MainCount() - 1, 0, doc->MainCount() - 1, 0);
    doc->Caret = {doc->MainCount() - 1, 0, 0, 0};
    ASSERT_TRUE(PrintSelectedEnvelopes(*doc, {}));
    EXPECT_EQ(printers.record.log,
              (std::vector<std::string>{"job Quillmar - Envelopes", "paper 9360x5220 landscape",
                                        "side", "end side", "end job"}));
    printers.record = {};
    doc->Selection().SetRange(0, 0, doc->MainCount() - 1, 0);
    ASSERT_TRUE(PrintSelectedEnvelopes(*doc, {}));
    EXPECT_EQ(printers.record.sides.size(), 4u) << "from the letter's first page to the end";
    doc->Selection().SetRange(3, 0, 6, 0);
    printers.record = {};
    ASSERT_TRUE(PrintSelectedEnvelopes(*doc, {}));
    EXPECT_EQ(printers.record.sides.size(), 2u) << "both envelopes";
}

TEST_F(AttachedEnvelopesTest, AfterPrintingTheAttachedEnvelopesAreOffered)
{
    auto doc = Letter();
    ui.onDialog = [](PrintDialogModel &dialog) {
        dialog.PrinterIndex = 0;
        return dialog.OkClick(PrintDialogQuestionBoxes());
    };
    answer = mrNo;
    PrintDocument(*doc);
    EXPECT_EQ(std::count(printers.record.log.begin(), printers.record.log.end(), "side"), 2)
        << "all pages are the letter's";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The active document has envelope(s) attached. Would you like to "
                           "print the attached envelope(s) too?");
    EXPECT_TRUE(ui.selectedEnvelopes.empty());

    answer = mrYes;
    const TTextPos caret = doc->Caret;
    PrintDocument(*doc);
    ASSERT_EQ(ui.selectedEnvelopes.size(), 1u);
    const auto [from, to] = ui.selectedEnvelopes[0];
    EXPECT_EQ(to, doc->MainCount() - 1);
    EXPECT_TRUE(IsEnvelopeAddressParagraph(*doc, *doc->ParagraphAt(from)) ||
                IsEnvelopeAddressParagraph(*doc, *doc->ParagraphAt(from + 1)));
    EXPECT_FALSE(IsEnvelopeAddressParagraph(*doc, *doc->ParagraphAt(from - 1)));
    EXPECT_EQ(doc->Caret.Par, caret.Par) << "the caret comes back";

    // A document without envelopes asks nothing.
    messages.clear();
    auto letter = Load(PagesRtf(2));
    PrintDocument(*letter);
    EXPECT_TRUE(messages.empty());
}

} // namespace
