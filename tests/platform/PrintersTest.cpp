#include "platform/printing/Printers.h"

#include "tests/support/GuiApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The machine may have no printer at all; asking for one that does not exist must give
// an empty border rather than fail.
TEST(MachinePrinters, UnknownPrinterHasNoMinimumMargins)
{
    EnsureGuiApp();
    platform::Printers &printers = platform::ProgramPrinters();
    EXPECT_EQ(printers.MinimumMargins("no printer of this name", {11905, 16838, 0}), TRect{});
    const AnsiString standard = printers.DefaultPrinterName();
    const std::vector<AnsiString> names = printers.PrinterNames();
    if (!standard.empty()) {
        EXPECT_NE(std::find(names.begin(), names.end(), standard), names.end());
    }
}

} // namespace
