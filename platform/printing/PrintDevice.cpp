#include "platform/printing/PrintDevice.h"

#include "platform/DeviceContext.h"
#include "platform/printing/PaperLayout.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace platform {

namespace {

constexpr int kPdfResolution = 600;

QPrinter::DuplexMode QtDuplex(DuplexMode duplex)
{
    switch (duplex) {
    case DuplexMode::LongSide:
        return QPrinter::DuplexLongSide;
    case DuplexMode::ShortSide:
        return QPrinter::DuplexShortSide;
    default:
        return QPrinter::DuplexNone;
    }
}

class QtPrintDevice : public PrintDevice
{
public:
    // A file takes every job of a run, one after the other.
    QtPrintDevice(std::unique_ptr<QPrinter> printer, bool oneFile,
                  std::vector<PrinterPaperSize> papers = {})
        : printer_(std::move(printer)), papers_(std::move(papers)), oneFile_(oneFile)
    {
        printer_->setFullPage(true);
    }

    bool BeginJob(const WideString &documentName) override
    {
        if (!dc_) // a file taking several jobs keeps the first one's name
            printer_->setDocName(QString::fromStdU16String(documentName));
        return !failed_;
    }
    void SetPaper(const PrinterPaper &paper, DuplexMode duplex) override
    {
        if (!dc_) // a running job takes the duplex mode of its start
            printer_->setDuplex(QtDuplex(duplex));
        // A printer may keep its own margins; the paper size is what matters here.
        printer_->setPageLayout(PaperLayout(paper, papers_));
    }
    DeviceContext *StartPage() override
    {
        if (failed_)
            return nullptr;
        if (!dc_) {
            dc_ = std::make_unique<DeviceContext>(*printer_);
            started_ = true;
            failed_ = !printer_->paintingActive();
        } else if (!printer_->newPage()) {
            failed_ = true;
        }
        failed_ = failed_ || printer_->printerState() == QPrinter::Error;
        return failed_ ? nullptr : dc_.get();
    }
    bool EndPage() override { return !Failed(); }
    bool EndJob() override
    {
        if (!oneFile_)
            dc_.reset(); // ends the painter, which sends the job
        return !Failed();
    }
    bool Finish() override
    {
        dc_.reset(); // ends the painter, which writes the file
        return !Failed();
    }

    int32_t Resolution() const override { return printer_->resolution(); }
    TPoint PhysicalSize() const override { return {printer_->width(), printer_->height()}; }
    TPoint PhysicalOffset() const override { return {}; }
    bool Failed() const override { return failed_ || printer_->printerState() == QPrinter::Error; }

protected:
    // Some side was started: there is output.
    bool Started() const { return started_; }
    void Fail() { failed_ = true; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::vector<PrinterPaperSize> papers_;
    std::unique_ptr<DeviceContext> dc_;
    bool oneFile_;
    bool started_ = false;
    bool failed_ = false;
};

// A PDF file is written beside its target under a name of its own and renamed over it
// only once complete, so a failed run leaves an earlier file as it was.
class PdfFileDevice : public QtPrintDevice
{
public:
    PdfFileDevice(std::unique_ptr<QPrinter> printer, QString temporary, QString target)
        : QtPrintDevice(std::move(printer), true), temporary_(std::move(temporary)),
          target_(std::move(target))
    {
        if (temporary_.isEmpty()) // the folder cannot be written
            Fail();
    }
    ~PdfFileDevice() override
    {
        if (!temporary_.isEmpty())
            QFile::remove(temporary_);
    }

    // Nothing printed leaves the target alone.
    bool Finish() override
    {
        if (!QtPrintDevice::Finish())
            return false;
        if (!Started())
            return true;
        QFile::setPermissions(temporary_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther);
        const bool renamed = std::rename(QFile::encodeName(temporary_).constData(),
                                         QFile::encodeName(target_).constData()) == 0;
        if (renamed)
            temporary_.clear();
        return renamed;
    }

private:
    QString temporary_; // empty once renamed, or when it could not be made
    QString target_;
};

} // namespace

std::unique_ptr<PrintDevice> OpenPdfPrintDevice(const WideString &path)
{
    const QString target = QString::fromStdU16String(path);
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    const QString temporary = file.open() ? file.fileName() : QString();
    file.close();
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kPdfResolution);
    printer->setOutputFileName(temporary);
    return std::make_unique<PdfFileDevice>(std::move(printer), temporary, target);
}

std::unique_ptr<PrintDevice> OpenMachinePrintDevice(const AnsiString &name,
                                                    std::vector<PrinterPaperSize> papers)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull())
        return nullptr;
    return std::make_unique<QtPrintDevice>(
        std::make_unique<QPrinter>(info, QPrinter::HighResolution), false, std::move(papers));
}

} // namespace platform
