/*
 * Checks when the default printer is asked for its margins and when the remembered answer is used
 * instead. Each test installs a fake in the global printer slot for its own scope, calls
 * GetPrinterMinMargins and reads from the fake how often it was asked. The remembered answer
 * belongs to the function and not to the fake, so the tests use printer names of their own.
 */
#include "foundation/PrinterMinMargins.h"

#include "platform/printing/Printers.h"

#include <gtest/gtest.h>

namespace {

// A recording stand-in for the machine's printers: one default printer with fixed margins.
class FakePrinters : public platform::Printers
{
public:
    std::vector<AnsiString> PrinterNames() override { return {Default}; }
    AnsiString DefaultPrinterName() override { return Default; }
    TRect MinimumMargins(const AnsiString &printer, const platform::PrinterPaper &paper) override
    {
        // Only margin requests are counted; asking for the default printer's name is not.
        ++Opened;
        Asked = paper;
        EXPECT_EQ(printer, Default);
        // Turning the paper swaps the margins, so an answer kept for the wrong orientation cannot
        // go unnoticed.
        return paper.Orientation ? TRect{360, 240, 360, 240} : TRect{240, 360, 240, 360};
    }

    AnsiString Default;
    int Opened = 0;
    platform::PrinterPaper Asked{};
};

TEST(PrinterMinMargins, NoDefaultPrinterGivesEmptyMargins)
{
    // Default starts as an empty name, which stands for a machine without a default printer.
    FakePrinters printers;
    ScopedService<platform::Printers> installed(platform::PrintersSlot(), printers);
    EXPECT_EQ(GetPrinterMinMargins(11905, 16838, 0), TRect{});
    EXPECT_EQ(printers.Opened, 0);
}

TEST(PrinterMinMargins, SameSizeAndOrientationOpensThePrinterOnce)
{
    FakePrinters printers;
    printers.Default = "cache-once";
    ScopedService<platform::Printers> installed(platform::PrintersSlot(), printers);
    EXPECT_EQ(GetPrinterMinMargins(11905, 16838, 0), (TRect{240, 360, 240, 360}));
    EXPECT_EQ(GetPrinterMinMargins(11905, 16838, 0), (TRect{240, 360, 240, 360}));
    EXPECT_EQ(printers.Opened, 1);
    EXPECT_EQ(printers.Asked.Width, 11905);
    EXPECT_EQ(printers.Asked.Height, 16838);

    // The size is unchanged, so the second request is caused by the orientation alone.
    EXPECT_EQ(GetPrinterMinMargins(11905, 16838, 1), (TRect{360, 240, 360, 240}));
    EXPECT_EQ(printers.Opened, 2);
    EXPECT_EQ(printers.Asked.Orientation, 1);
}

TEST(PrinterMinMargins, AnotherDefaultPrinterForgetsTheCache)
{
    FakePrinters printers;
    printers.Default = "first-printer";
    ScopedService<platform::Printers> installed(platform::PrintersSlot(), printers);
    GetPrinterMinMargins(12240, 15840, 0);
    printers.Default = "second-printer";
    GetPrinterMinMargins(12240, 15840, 0);
    // Going back to the first printer asks a third time, which shows that its earlier answer was
    // dropped when the second one came.
    printers.Default = "first-printer";
    GetPrinterMinMargins(12240, 15840, 0);
    EXPECT_EQ(printers.Opened, 3);
}

} // namespace
