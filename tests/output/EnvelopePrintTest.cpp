// Envelopes for several addressees printed into a PDF whose pages have the envelope's
// size and hold the addresses.
#include "tests/output/PrintTestSupport.h"

#include "editing/InsertionOperations.h"
#include "foundation/ModalResult.h"
#include "output/Envelopes.h"
#include "output/PrintDialogView.h"

#include <QComboBox>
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
    ui.onDialog = [](PrintDialogModel &model) {
        PrintDialogView view(model, nullptr);
        view.PrinterBox->setCurrentIndex(view.PrinterBox->findText("PDF file"));
        view.OKBtn->click();
        return view.ModalResult() == mrOk;
    };
    PrintEnvelopes(kAddresses, u"Me\r\n9 Home St", settings);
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

} // namespace
