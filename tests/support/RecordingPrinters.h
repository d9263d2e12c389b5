/*
 * Stands in for the printer service while a RecordingPrinters object lives. Open hands out a
 * device that writes into the one record the service owns, so jobs opened one after another share
 * a log, and the service must outlive its devices. For each sheet side StartPage makes a white
 * image and a context drawing on it, and EndPage files the image. Set Failing and Loaded before
 * Open, as a device takes both over when it is made.
 */
#pragma once
// The machine's printers replaced for a test: named printers with a fixed unprintable
// border whose jobs are recorded, not printed. The log names every job, paper change,
// sheet side and job end in order, and each sheet side is kept as an image at 72 pixels
// per inch. A printer can be made to fail when its job opens.
#include "platform/DeviceContext.h"
#include "platform/LengthUnits.h"
#include "platform/ServiceSlot.h"
#include "platform/Unicode.h"
#include "platform/printing/PrintDevice.h"
#include "platform/printing/Printers.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A side is logged when it starts but its image is added only when it ends, so sides matches the
// "end side" entries in number and order.
struct PrintRecord
{
    std::vector<std::string> log;
    std::vector<QImage> sides;
};

class RecordingPrintDevice : public platform::PrintDevice
{
public:
    static constexpr int32_t kResolution = 72;

    RecordingPrintDevice(PrintRecord &record, bool failing,
                         std::optional<platform::PrinterPaper> loaded = std::nullopt)
        : record_(record), failing_(failing), loaded_(loaded)
    {
    }

    // The job is logged even when the printer fails, so a test can see that it was attempted.
    bool BeginJob(const WideString &name) override
    {
        record_.log.push_back("job " + platform::WideToUtf8(name));
        return !failing_;
    }
    void SetPaper(const platform::PrinterPaper &paper, platform::DuplexMode duplex) override
    {
        paper_ = paper;
        record_.log.push_back("paper " + std::to_string(paper.Width) + "x" +
                              std::to_string(paper.Height) +
                              (paper.Orientation ? " landscape" : "") +
                              (duplex == platform::DuplexMode::Simplex ? "" : " duplex"));
    }
    platform::DeviceContext *StartPage() override
    {
        // A failing printer gives no context and leaves no "side" entry.
        if (failing_)
            return nullptr;
        record_.log.push_back("side");
        const TPoint size = PhysicalSize();
        image_ = QImage(size.x, size.y, QImage::Format_RGB32);
        image_.fill(Qt::white);
        dc_ = std::make_unique<platform::DeviceContext>(image_);
        return dc_.get();
    }
    bool EndPage() override
    {
        // The context lets go of the image before the image is stored; the pointer StartPage
        // returned is dead from here on.
        dc_.reset();
        record_.sides.push_back(image_);
        record_.log.push_back("end side");
        return true;
    }
    bool EndJob() override
    {
        record_.log.push_back("end job");
        return !failing_;
    }
    int32_t Resolution() const override { return kResolution; }
    TPoint PhysicalSize() const override
    {
        // Loaded paper wins over the paper asked for, though SetPaper still logs the request.
        const platform::PrinterPaper &paper = loaded_ ? *loaded_ : paper_;
        // Orientation 1 means the sheet must come out wide, any other value tall; the sides are
        // swapped only when the given size disagrees. At 1440 twips to the inch, 12240 x 15840
        // gives 612 x 792 pixels, and 792 x 612 with orientation 1. A size given as 15840 x 12240
        // with orientation 1 is wide already and stays.
        const bool turn = (paper.Orientation == 1) != (paper.Width > paper.Height);
        const int32_t w = paper.Width * kResolution / kTwipsPerInch;
        const int32_t h = paper.Height * kResolution / kTwipsPerInch;
        return turn ? TPoint{h, w} : TPoint{w, h};
    }
    TPoint PhysicalOffset() const override { return {}; }
    bool Failed() const override { return failing_; }

private:
    PrintRecord &record_;
    bool failing_;
    platform::PrinterPaper paper_{12240, 15840, 0};
    std::optional<platform::PrinterPaper> loaded_;
    QImage image_;
    std::unique_ptr<platform::DeviceContext> dc_;
};

class RecordingPrinters : public platform::Printers
{
public:
    explicit RecordingPrinters(std::vector<AnsiString> names)
        : names_(std::move(names)), installed_(platform::PrintersSlot(), *this)
    {
    }

    std::vector<AnsiString> PrinterNames() override { return names_; }
    AnsiString DefaultPrinterName() override { return names_.empty() ? "" : names_.front(); }
    TRect MinimumMargins(const AnsiString &, const platform::PrinterPaper &) override
    {
        // Counted so that a test can tell how often the program asks; the answer is the same for
        // every printer and paper.
        ++marginQueries;
        return Border;
    }
    std::unique_ptr<platform::PrintDevice> Open(const AnsiString &printer) override
    {
        opened.push_back(printer);
        return std::make_unique<RecordingPrintDevice>(record, printer == Failing, Loaded);
    }

    TRect Border{};
    AnsiString Failing;
    // A paper the printers hold whatever is asked, as a tray of sheets would.
    std::optional<platform::PrinterPaper> Loaded;
    PrintRecord record;
    std::vector<AnsiString> opened;
    int marginQueries = 0;

private:
    std::vector<AnsiString> names_;
    ScopedService<platform::Printers> installed_;
};
