#pragma once
// The print dialog's two-sided questions: the options of the chosen printer (asked once
// through the wizard when the printer has none), their editing from "Op&tions...", and
// whether the paper in the tray matches an unusual document page size.
#include "output/TwoSidedOptions.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

// The printer's options into options (all zero when two-sided is off); false when the
// wizard it had to run was cancelled. The user is told first why it runs.
bool CheckTwoSidedOptions(TwoSidedOptionsList &list, const AnsiString &printer, bool twoSided,
                          TTwoSidedOptions &options,
                          const std::function<void(const AnsiString &notice)> &tellMissing);
// The wizard on the printer's entry; OK stores it at the top of the list.
bool EditTwoSidedOptions(TwoSidedOptionsList &list, const AnsiString &printer);
// True when the user wants to choose the paper in the tray: asked unless the page is US
// Letter or A4, and No is the answer.
bool AskPaperSizeMatches(int32_t pageWidth, int32_t pageHeight,
                         const std::function<int32_t(const AnsiString &question)> &ask);
