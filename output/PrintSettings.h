#pragma once
// What the print dialog hands to the print run: the printer, the pages and their filter
// and order, copies and collation, two-sided printing with the printer's options,
// booklets, pages per sheet and the paper they are fitted to.
#include "output/PrintOrder.h"
#include "output/PrintPageList.h"
#include "output/TwoSidedOptions.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// General/Flags bit: the print run updates the main text's fields before printing.
constexpr int32_t kGeneralFlagUpdateFieldsOnPrint = 0x20000000;

enum TPrintRange : uint8_t
{
    prAllPages,
    prCurrentPage,
    prSelection,
    prPageRanges,
};

// "Same as document page size" in the paper list; entry i + 1 is paper-size table entry i.
constexpr int32_t kDocumentPaper = 0;

// "Print" setting "Flags".
constexpr int32_t kPrintFlagCollate = 1;
constexpr int32_t kPrintFlagTwoSided = 2;
constexpr int32_t kPrintFlagCutLines = 4;

struct TPrintSettings
{
    AnsiString Printer;
    bool PrintToFile = false;
    uint8_t Range = prAllPages;
    // Zero-based; empty for a selection, whose own pages the run adds.
    std::vector<PageIndexRange> Ranges;
    uint8_t Filter = pfAllPages;
    bool Reverse = false;
    bool TwoSided = false;
    TTwoSidedOptions Options; // all zero when two-sided printing is off
    bool Booklets = false;
    int32_t BookletSize = kWholeBooklet;
    bool CutLines = false;
    int32_t Copies = 1;
    bool Collate = false;
    int32_t PagesPerSheetChoice = 0;
    int32_t PaperSizeIndex = kDocumentPaper;
};
