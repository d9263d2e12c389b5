/*
 * Turns the print settings into a flat list of steps. PlanPrintOrder picks one branch by booklets,
 * two-sided mode and pages per sheet; the branch appends its steps to a PlanBuilder, whose list is
 * moved out at the end. The manual two-sided branches share one pattern: a dialog step and a job
 * for the first pass, then the same for the second, with the feed deciding which sides go first
 * and in which direction. Booklet places are computed by BookletSideOrder before they are split
 * into sides for those passes.
 */
#include "output/PrintOrder.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int32_t kBookletSheetPages = 4;

// Rounds up for a >= 0 and b > 0: 5 pages at 4 to a sheet give (5 + 3) / 4 = 2. The sum must fit
// in int32_t, so b cannot be a huge marker value such as kWholeBooklet.
int32_t CeilDiv(int32_t a, int32_t b)
{
    return (a + b - 1) / b;
}

// Affects the first pass alone; the second pass runs from the last side down for every feed.
bool FeedStartsFromTheEnd(uint8_t feed)
{
    return feed == tfReverseFaceDown || feed == tfFrontFaceUp;
}

// Which sides the first pass prints, counted from the first side (index 0).
bool FirstPassPrints(uint8_t feed, int32_t side)
{
    const bool even = side % 2 == 0;
    return ((feed == tfReverseFaceDown || feed == tfFrontFaceDown) && even) ||
           ((feed == tfFrontFaceUp || feed == tfReverseFaceUp) && !even);
}

// Defined as the complement of the first pass, so every side is printed in exactly one of the two
// passes.
bool SecondPassPrints(uint8_t feed, int32_t side)
{
    return !FirstPassPrints(feed, side);
}

// Collects steps in the order they are added. It keeps a reference to the input, which must
// outlive it, and Take moves the list out, so that call comes last.
class PlanBuilder
{
public:
    explicit PlanBuilder(const PrintOrderInput &in) : in_(in) {}

    std::vector<PrintStep> Take() { return std::move(steps_); }

    void Add(PrintStepKind kind, int32_t value = 0, uint8_t pass = 0, bool cut = false)
    {
        steps_.push_back({kind, value, pass, cut});
    }
    void Slot(int32_t position, bool cut = false) { Add(PrintStepKind::Slot, position, 0, cut); }
    // Runs the body before returning, so lambdas that capture locals by reference are fine here,
    // and the steps they add land between StartJob and EndJob.
    void Job(const std::function<void()> &body)
    {
        Add(PrintStepKind::StartJob);
        body();
        Add(PrintStepKind::EndJob);
    }
    // Each position in turn, every copy of it in a row.
    void EachPageCopies(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            for (int32_t c = 0; c < in_.Copies; ++c)
                Slot(i);
    }
    // Two copies of three positions give 0 1 2 0 1 2, where EachPageCopies gives 0 0 1 1 2 2.
    void AllPagesTimesCopies(int32_t count)
    {
        for (int32_t c = 0; c < in_.Copies; ++c)
            for (int32_t i = 0; i < count; ++i)
                Slot(i);
    }
    // A manual pass: the step dialog, then one job; printOnce adds the pass's sides once.
    void ManualPass(uint8_t pass, int32_t sheets, const std::function<void()> &printOnce)
    {
        // The dialog step stands before StartJob, so the paper is asked for while no job is open.
        Add(PrintStepKind::AskStep, sheets, pass);
        Job([&] {
            for (int32_t c = 0; c < in_.Copies; ++c)
                printOnce();
        });
    }

private:
    const PrintOrderInput &in_;
    std::vector<PrintStep> steps_;
};

// Manual two-sided, one page per sheet: a side is a page. Not collated, each page (and
// the blank side) is repeated in a row; collated, the whole pass is.
void ManualPagesOrder(const PrintOrderInput &in, PlanBuilder &plan)
{
    const int32_t n = in.Pages;
    const uint8_t feed = in.Options.Feed;
    // Copies are multiplied in one place only: here when not collated, or in the pass loop when
    // collated. Doing both would print Copies squared.
    const int32_t copiesInRow = in.Collate ? 1 : in.Copies;
    // The sheets for all copies together: 5 pages in 2 copies need 3 * 2 = 6.
    const int32_t sheets = CeilDiv(n, 2) * in.Copies;
    const auto side = [&](PrintStepKind kind, int32_t i) {
        for (int32_t c = 0; c < copiesInRow; ++c)
            plan.Add(kind, i);
    };
    const auto pass = [&](uint8_t number, const std::function<void()> &body) {
        plan.Add(PrintStepKind::AskStep, sheets, number);
        plan.Job([&] {
            for (int32_t c = 0; c < (in.Collate ? in.Copies : 1); ++c)
                body();
        });
    };
    // With 5 pages, one copy and tfFrontFaceUp, this pass gives BlankSide, 3, 1 and the second
    // gives 4, 2, 0. The blank side stands for the missing back of the last page, so it is at the
    // same end of the pass as the last page.
    pass(0, [&] {
        if (FeedStartsFromTheEnd(feed)) {
            if (n % 2 == 1)
                side(PrintStepKind::BlankSide, 0);
            for (int32_t i = n - 1; i >= 0; --i)
                if (FirstPassPrints(feed, i))
                    side(PrintStepKind::Slot, i);
        } else {
            for (int32_t i = 0; i < n; ++i)
                if (FirstPassPrints(feed, i))
                    side(PrintStepKind::Slot, i);
            if (n % 2 == 1)
                side(PrintStepKind::BlankSide, 0);
        }
    });
    pass(1, [&] {
        for (int32_t i = n - 1; i >= 0; --i)
            if (SecondPassPrints(feed, i))
                side(PrintStepKind::Slot, i);
    });
}

// Manual two-sided over sides of several places; sides are given as lists of positions.
void ManualSidesOrder(const std::vector<std::vector<int32_t>> &sides, bool halfSheet,
                      int32_t sheets, uint8_t feed, bool cutOnSecondPass, PlanBuilder &plan)
{
    const int32_t count = int32_t(sides.size());
    const auto printSide = [&](int32_t s, bool cut) {
        // Only the order of sides is ever reversed; the positions within a side keep their order,
        // since they are places on the grid.
        for (int32_t position : sides[s])
            plan.Slot(position, cut);
    };
    plan.ManualPass(0, sheets, [&] {
        if (FeedStartsFromTheEnd(feed)) {
            if (halfSheet)
                plan.Add(PrintStepKind::BlankSide);
            for (int32_t s = count - 1; s >= 0; --s)
                if (FirstPassPrints(feed, s))
                    printSide(s, false);
        } else {
            for (int32_t s = 0; s < count; ++s)
                if (FirstPassPrints(feed, s))
                    printSide(s, false);
            if (halfSheet)
                plan.Add(PrintStepKind::BlankSide);
        }
    });
    plan.ManualPass(1, sheets, [&] {
        for (int32_t s = count - 1; s >= 0; --s)
            if (SecondPassPrints(feed, s))
                printSide(s, cutOnSecondPass);
    });
}

// perSide must be above zero or the loop would not advance. The last side is shorter when the
// places do not divide evenly.
std::vector<std::vector<int32_t>> SplitIntoSides(const std::vector<int32_t> &places,
                                                 int32_t perSide)
{
    std::vector<std::vector<int32_t>> sides;
    for (size_t i = 0; i < places.size(); i += size_t(perSide))
        sides.emplace_back(places.begin() + i,
                           places.begin() + std::min(places.size(), i + size_t(perSide)));
    return sides;
}

void ManualSheetsOrder(const PrintOrderInput &in, PlanBuilder &plan)
{
    const int32_t p = in.PagesPerSheet;
    // Rounded up to whole sides: 10 pages at 4 per side make 12 places, and positions 10 and 11
    // lie past the page list, which marks them as empty.
    std::vector<int32_t> places(size_t(CeilDiv(in.Pages, p) * p));
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = int32_t(i);
    const int32_t rest = in.Pages % (2 * p);
    // True when the last sheet has pages on its front only. At 4 per side, 10 pages leave a rest
    // of 2 and the back is blank; 14 leave 6, which reaches the back; a rest of 0 means the last
    // sheet is full.
    const bool halfSheet = rest >= 1 && rest <= p;
    const int32_t sheets = CeilDiv(in.Pages, 2 * p) * in.Copies;
    ManualSidesOrder(SplitIntoSides(places, p), halfSheet, sheets, in.Options.Feed, false, plan);
}

void BookletOrder(const PrintOrderInput &in, PlanBuilder &plan)
{
    const int32_t p = in.PagesPerSheet;
    const std::vector<int32_t> order = BookletSideOrder(in.Pages, p, in.Columns, in.BookletSize);
    if (in.Options.Duplex) {
        plan.Job([&] {
            // Cut lines are flagged on the even sides, the first side of each sheet: at 4 per
            // side, slots 0 to 3 have the flag and 4 to 7 do not.
            for (int32_t c = 0; c < in.Copies; ++c)
                for (size_t t = 0; t < order.size(); ++t)
                    plan.Slot(order[t], int32_t(t) / p % 2 == 0);
        });
        return;
    }
    // A single page needs no second pass, so it is printed in one job with no dialog and no
    // padding places.
    if (in.Pages == 1) {
        plan.Job([&] { plan.EachPageCopies(1); });
        return;
    }
    // Divides exactly, because BookletSideOrder pads its result to whole sheets of 2 * p places.
    // For the same reason no half sheet is passed on.
    const int32_t sheets = int32_t(order.size()) / (2 * p) * in.Copies;
    ManualSidesOrder(SplitIntoSides(order, p), false, sheets, in.Options.Feed, true, plan);
}

// The last booklet takes the pages that are left, rounded up to a multiple of 4: 10 pages in
// booklets of 8 give one of 8 and one of 4.
int32_t BookletSizeAt(int32_t booklet, int32_t pages, int32_t size, int32_t count)
{
    if (booklet < count - 1)
        return size;
    return CeilDiv(pages - booklet * size, kBookletSheetPages) * kBookletSheetPages;
}

} // namespace

std::vector<int32_t> BookletSideOrder(int32_t pages, int32_t pagesPerSheet, int32_t columns,
                                      int32_t bookletSize)
{
    // The marker has to be replaced before CeilDiv, where adding it to the page count would
    // overflow. There must be at least one page, as the resulting size is a divisor below.
    const int32_t size = bookletSize == kWholeBooklet
                             ? CeilDiv(pages, kBookletSheetPages) * kBookletSheetPages
                             : bookletSize;
    const int32_t booklets = CeilDiv(pages, size);
    std::vector<int32_t> folded;
    for (int32_t k = 0; k < booklets; ++k) {
        const int32_t base = k * size;
        const int32_t z = BookletSizeAt(k, pages, size, booklets);
        // Pairs places from the outside in, swapping left and right at every second pair because
        // that pair is the back of the sheet. Eight places give 7 0, 1 6, 5 2, 3 4.
        for (int32_t c = 0; c < z / 2; ++c) {
            const int32_t outer = base + z - c - 1;
            const int32_t inner = base + c;
            folded.push_back(c % 2 == 0 ? outer : inner);
            folded.push_back(c % 2 == 0 ? inner : outer);
        }
    }
    // Replaced only after folding, since the pairing needs the real numbers: with 6 pages, places
    // 6 and 7 become empty.
    for (int32_t &place : folded)
        if (place >= pages)
            place = kEmptyPlace;
    while (folded.size() % size_t(2 * pagesPerSheet) != 0)
        folded.push_back(kEmptyPlace);
    // A spread is two neighbouring places, so pagesPerSheet must be at least 2. Each spread
    // position on the grid takes its own run of the folded list, stride places long, so that the
    // stacks follow one another once the sheets are cut. With 8 pages, 4 per side and 2 columns,
    // stride is 4 and the sides are 7 0 5 2 and 1 6 3 4.
    const int32_t spreads = pagesPerSheet / 2;
    const int32_t stride = int32_t(folded.size()) / spreads;
    const int32_t half = columns / 2;
    std::vector<int32_t> order;
    for (int32_t s = 0; s < int32_t(folded.size()) / pagesPerSheet; ++s)
        for (int32_t c = 0; c < spreads; ++c) {
            // On a back side each grid row's spreads go the other way round.
            const int32_t p = s % 2 == 0 ? c : c - c % half + (half - c % half - 1);
            order.push_back(folded[size_t(2 * s + p * stride)]);
            order.push_back(folded[size_t(2 * s + p * stride + 1)]);
        }
    return order;
}

std::optional<std::vector<PrintStep>> PlanPrintOrder(const PrintOrderInput &in)
{
    PlanBuilder plan(in);
    const int32_t n = in.Pages;
    if (in.Booklets) {
        // A spread fills two columns, and with a single column half would be 0, by which
        // BookletSideOrder divides.
        if (in.Columns % 2 != 0)
            return std::nullopt;
        BookletOrder(in, plan);
    } else if (!in.TwoSided || in.Options.Duplex) {
        // Collated copies on a duplex printer get a job each, so a new copy does not continue in
        // the job of the one before.
        const bool jobPerCopy = in.TwoSided && in.Collate;
        if (!in.Collate)
            plan.Job([&] { plan.EachPageCopies(n); });
        else if (!jobPerCopy)
            plan.Job([&] { plan.AllPagesTimesCopies(n); });
        else
            for (int32_t c = 0; c < in.Copies; ++c)
                plan.Job([&] {
                    for (int32_t i = 0; i < n; ++i)
                        plan.Slot(i);
                });
    } else if (in.PagesPerSheet <= 1) {
        // One page has no second side, so the dialogs and the second pass are skipped.
        if (n == 1)
            plan.Job([&] { plan.EachPageCopies(1); });
        else
            ManualPagesOrder(in, plan);
    } else if (in.PagesPerSheet >= n) {
        // All pages fit on one side of a sheet, so one plain job per run is enough.
        plan.Job([&] { plan.AllPagesTimesCopies(n); });
    } else {
        ManualSheetsOrder(in, plan);
    }
    return plan.Take();
}
