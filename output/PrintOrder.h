#pragma once
// The order in which a print run outputs page places: jobs, sheet sides and the places on
// them, for copies and collation, a duplex printer, manual two-sided printing (one side
// of the stack, the stack put back, the other side) and booklets. A pure plan that the
// print run carries out step by step, so every order can be checked without a printer.
#include "output/TwoSidedOptions.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// A place with no page on it (a booklet's padding).
constexpr int32_t kEmptyPlace = std::numeric_limits<int32_t>::max();
// "Max" pages per booklet: the whole document is one booklet.
constexpr int32_t kWholeBooklet = std::numeric_limits<int32_t>::max();

enum class PrintStepKind : uint8_t
{
    StartJob,
    // One page place: Value is a position in the page list, past its end an empty place.
    Slot,
    // A sheet side left white in a manual two-sided pass.
    BlankSide,
    EndJob,
    // The user is asked to load paper before a manual pass: Value sheets, Pass 0 or 1.
    AskStep,
};

struct PrintStep
{
    PrintStepKind Kind = PrintStepKind::Slot;
    int32_t Value = 0;
    uint8_t Pass = 0;
    // Slot: cut lines are drawn when this slot ends its sheet side.
    bool CutLines = false;
    bool operator==(const PrintStep &) const = default;
};

struct PrintOrderInput
{
    int32_t Pages = 0;         // in the page list
    int32_t PagesPerSheet = 1; // 1, 2, 4, 6, 8 or 16
    int32_t Columns = 1;       // of the sheet grid
    int32_t Copies = 1;
    bool Collate = false;
    bool TwoSided = false;
    TTwoSidedOptions Options; // of the chosen printer when two-sided
    bool Booklets = false;
    int32_t BookletSize = kWholeBooklet;
};

// Nothing when booklets cannot be arranged on the grid (an odd number of columns).
std::optional<std::vector<PrintStep>> PlanPrintOrder(const PrintOrderInput &input);

// The booklet places in output order: positions in the page list, kEmptyPlace or a
// position past the list for an empty place; each run of PagesPerSheet is one side.
std::vector<int32_t> BookletSideOrder(int32_t pages, int32_t pagesPerSheet, int32_t columns,
                                      int32_t bookletSize);
