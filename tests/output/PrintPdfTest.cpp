// Printing into PDF files, checked with the PDF tools: the real Print dialog with the
// "PDF file" printer and a page range, two pages per sheet, the program started to print
// a document on the "PDF file" printer from its command line, and a run that a request to
// end the program stops.
#include "tests/output/PrintTestSupport.h"

#include "foundation/ModalResult.h"
#include "output/PrintDocument.h"
#include "output/dialogs/PrintDialogView.h"
#include "platform/TerminationSignals.h"
#include "platform/Unicode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kToolTimeoutMs = 60000;
const QRegularExpression kA4Portrait("Page size:\\s+595[.0-9]* x 84[12][.0-9]* pts");
const QRegularExpression kA4Landscape("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts");
const std::string kFixture = std::string(QM_TEST_DATA_DIR) + "/print/three-pages.rtf";

// A tool's standard output, or nothing when it failed.
std::optional<QString>
RunTool(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfInfo(const QString &pdf)
{
    return RunTool("pdfinfo", {pdf}).value_or(QString());
}

QString PageText(const QString &pdf, int page)
{
    return RunTool("pdftotext",
                   {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"})
        .value_or(QString());
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PrintPdfTest : public PrintTest
{
protected:
    QTemporaryDir folder_;
    QString Pdf() const { return folder_.filePath("out.pdf"); }
};

TEST_F(PrintPdfTest, ThePrintDialogWritesTheChosenPagesIntoAPdfFile)
{
    auto doc = Load(ReadFile(kFixture));
    ui.pdfFile = Pdf().toStdU16String();
    ui.onDialog = [](PrintDialogModel &model) {
        PrintDialogView view(model, nullptr);
        view.PrinterBox->setCurrentIndex(view.PrinterBox->findText("PDF file"));
        view.OKBtn->click();
        return view.ModalResult() == mrOk;
    };
    PrintDocument(*doc);
    const QString info = PdfInfo(Pdf());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(kA4Portrait)) << info.toStdString();
    const QString second = PageText(Pdf(), 2);
    EXPECT_TRUE(second.contains("Bravo")) << second.toStdString();
    EXPECT_FALSE(second.contains("Alpha") || second.contains("Charlie")) << second.toStdString();

    // Pages 2-3 two per sheet: one landscape sheet with both.
    ui.onDialog = [](PrintDialogModel &model) {
        PrintDialogView view(model, nullptr);
        view.PrinterBox->setCurrentIndex(view.PrinterBox->findText("PDF file"));
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(view.PagesEdt, &focus);
        EXPECT_TRUE(view.PagesRad->isChecked()) << "the ranges box's focus chooses Pages";
        view.PagesEdt->setText("2-3");
        emit view.PagesEdt->textEdited("2-3");
        view.PagesPerSheetBox->setCurrentIndex(1);
        emit view.PagesPerSheetBox->activated(1);
        EXPECT_FALSE(view.CollateChk->isEnabled());
        EXPECT_TRUE(view.PagesRad->isChecked());
        view.OKBtn->click();
        return view.ModalResult() == mrOk;
    };
    PrintDocument(*doc);
    const QString sheets = PdfInfo(Pdf());
    EXPECT_TRUE(sheets.contains(QRegularExpression("Pages:\\s+1\\n"))) << sheets.toStdString();
    EXPECT_TRUE(sheets.contains(kA4Landscape)) << sheets.toStdString();
    const QString both = PageText(Pdf(), 1);
    EXPECT_TRUE(both.contains("Bravo") && both.contains("Charlie")) << both.toStdString();
    EXPECT_FALSE(both.contains("Alpha"));
}

TEST_F(PrintPdfTest, ThreePagesTwoPerSheetGiveTwoLandscapePages)
{
    auto doc = Load(ReadFile(kFixture));
    ui.pdfFile = Pdf().toStdU16String();
    ui.onDialog = [](PrintDialogModel &model) {
        model.PrinterIndex = int32_t(model.Printers().size()) - 1;
        model.SelectPagesPerSheet(1);
        return model.OkClick(PrintDialogQuestionBoxes());
    };
    PrintDocument(*doc);
    const QString info = PdfInfo(Pdf());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(kA4Landscape)) << info.toStdString();
}

TEST_F(PrintPdfTest, BothManualTwoSidedPassesLandInTheFile)
{
    GetOptionsHolder().Print.PrnDuplexInfoEx = "PDF file||000";
    auto doc = Load(ReadFile(kFixture));
    ui.pdfFile = Pdf().toStdU16String();
    ui.onDialog = [](PrintDialogModel &model) {
        model.PrinterIndex = int32_t(model.Printers().size()) - 1;
        model.ClickTwoSided(true);
        return model.OkClick(PrintDialogQuestionBoxes());
    };
    PrintDocument(*doc);
    EXPECT_EQ(ui.steps, (std::vector<std::string>{"step 0: 2", "step 1: 2"}));
    // Pass 1: a blank side, pages 3 and 1; pass 2: page 2.
    const QString info = PdfInfo(Pdf());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    EXPECT_TRUE(PageText(Pdf(), 2).contains("Charlie"));
    EXPECT_TRUE(PageText(Pdf(), 4).contains("Bravo"));
}

TEST_F(PrintPdfTest, AnEarlierFileStaysWhenNothingIsWritten)
{
    std::ofstream(Pdf().toStdString()) << "earlier";
    auto doc = Load(ReadFile(kFixture));
    ui.pdfFile = Pdf().toStdU16String();
    ui.onDialog = [](PrintDialogModel &model) {
        model.PrinterIndex = int32_t(model.Printers().size()) - 1;
        model.SetPagesText(u"1"); // even pages of page 1: nothing to print
        model.FilterIndex = pfEvenPages;
        return model.OkClick(PrintDialogQuestionBoxes());
    };
    PrintDocument(*doc);
    EXPECT_EQ(ReadFile(Pdf().toStdString()), "earlier");
    // A folder that does not exist cannot take the file.
    ui.pdfFile = folder_.filePath("missing/out.pdf").toStdU16String();
    ui.onDialog = [](PrintDialogModel &model) {
        model.PrinterIndex = int32_t(model.Printers().size()) - 1;
        return model.OkClick(PrintDialogQuestionBoxes());
    };
    messages.clear();
    PrintDocument(*doc);
    EXPECT_EQ(messages, std::vector<AnsiString>{"Cannot initialize printer."});
    EXPECT_EQ(ReadFile(Pdf().toStdString()), "earlier");
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"out.pdf"})
        << "no temporary file is left";
}

// "Update fields on print": the main text's fields are computed again before the pages go
// out, those of a printed selection in the selection's own document.
TEST_F(PrintPdfTest, FieldsAreUpdatedBeforePrintingWhenTheOptionSaysSo)
{
    const std::string rtf = "{\\rtf1\\ansi\\paperw11906\\paperh16838 Total "
                            "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 99}} pages\\par\\page "
                            "Bravo\\page Charlie\\par}";
    const int32_t flags = GetOptionsHolder().General.Flags;
    struct Case
    {
        bool option;
        bool selection;
        const char *printed;
    };
    for (const Case &c : {Case{false, false, "Total 99 pages"}, Case{true, false, "Total 3 pages"},
                          Case{true, true, "Total 1 pages"}}) {
        SCOPED_TRACE(c.printed);
        GetOptionsHolder().General.Flags = c.option ? flags | kGeneralFlagUpdateFieldsOnPrint
                                                    : flags & ~kGeneralFlagUpdateFieldsOnPrint;
        auto doc = Load(rtf);
        if (c.selection)
            doc->Selection().SetRange(0, 0, 0, doc->ParagraphAt(0)->Length() - 1);
        ui.pdfFile = Pdf().toStdU16String();
        ui.onDialog = [&](PrintDialogModel &model) {
            model.PrinterIndex = int32_t(model.Printers().size()) - 1;
            if (c.selection)
                model.Range = prSelection;
            return model.OkClick(PrintDialogQuestionBoxes());
        };
        PrintDocument(*doc);
        const QString first = PageText(Pdf(), 1).simplified();
        EXPECT_TRUE(first.contains(c.printed)) << first.toStdString();
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
    GetOptionsHolder().General.Flags = flags;
}

// A run of the program with its home and settings folders under root.
QProcessEnvironment ProgramEnvironment(const fs::path &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    for (const char *name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const fs::path place = root / name;
        fs::create_directories(place);
        fs::permissions(place, fs::perms::owner_all);
        environment.insert(name, QString::fromStdString(place.string()));
    }
    return environment;
}

TEST_F(PrintPdfTest, TheProgramPrintsFromItsCommandLineAndQuits)
{
    const fs::path root = folder_.path().toStdString();
    const fs::path document = root / "fixture.rtf";
    fs::copy_file(kFixture, document);
    ASSERT_TRUE(RunTool(QM_PROGRAM_FILE,
                        {"-pt", QString::fromStdString(document.string()), "PDF file"},
                        ProgramEnvironment(root)));
    const QString pdf = QString::fromStdString((root / "fixture.pdf").string());
    const QString info = PdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(PageText(pdf, 2).contains("Bravo"));
    EXPECT_FALSE(PageText(pdf, 2).contains("Alpha"));
}

// A request to end that arrives while pages go out stops the run before the next page: no
// PDF file is written, no temporary file is left and nothing is shown; the request still
// reaches the event loop, which then ends the program.
TEST_F(PrintPdfTest, ATerminationSignalStopsTheRunWithoutAFile)
{
    auto doc = Load(PagesRtf(5));
    ui.pdfFile = Pdf().toStdU16String();
    ui.onDialog = [](PrintDialogModel &model) {
        model.PrinterIndex = int32_t(model.Printers().size()) - 1;
        return model.OkClick(PrintDialogQuestionBoxes());
    };
    int requests = 0;
    platform::TerminationSignals endRequests([&requests](int) { ++requests; });
    ui.onProgress = [](int32_t position) {
        if (position == 2)
            std::raise(SIGTERM);
    };
    PrintDocument(*doc);
    EXPECT_EQ(ui.progress, 2) << "no page goes out after the request";
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).join(' ').toStdString(), "");
    EXPECT_TRUE(messages.empty()) << messages.front();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
}

// The program started to print ends on SIGTERM while the pages of a long document go out,
// as it does outside a print run: soon and normally, leaving neither a PDF file nor the
// job's temporary file beside the document.
TEST_F(PrintPdfTest, TheProgramPrintingFromItsCommandLineEndsOnSigterm)
{
    constexpr int kLongDocumentPages = 400;
    constexpr int kPollMs = 5;
    const fs::path root = folder_.path().toStdString();
    const fs::path document = root / "long.rtf";
    std::ofstream(document) << PagesRtf(kLongDocumentPages);
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment(root));
    program.start(QM_PROGRAM_FILE, {"-pt", QString::fromStdString(document.string()), "PDF file"});
    ASSERT_TRUE(program.waitForStarted());
    // The job's temporary file appears beside the document as the pages start going out.
    const QDir folder(folder_.path());
    const auto printing = [&folder] {
        return !folder.entryList({"long.pdf.*"}, QDir::Files).isEmpty();
    };
    const QDeadlineTimer deadline(kToolTimeoutMs);
    while (!printing() && program.state() == QProcess::Running && !deadline.hasExpired())
        program.waitForFinished(kPollMs);
    ASSERT_TRUE(printing()) << "the run ended before it could be interrupted";
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kToolTimeoutMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(folder.entryList(QDir::Files).join(' ').toStdString(), "long.rtf");
}

} // namespace
