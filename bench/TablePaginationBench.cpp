// A long table laid out from nothing, and one character typed into a cell of its middle
// row with what the post-edit update then lays out.
#include "bench/BenchLineLayout.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/tables/TTableRow.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"
#include "layout/Pagination.h"
#include "layout/TDocLineContext.h"
#include "support/HeadlessDocumentHost.h"
#include "support/QuietPageLayout.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t kRows = 10000;
constexpr int32_t kColumns = 5;
constexpr int32_t kColumnWidth = 1800; // twips

// Holds the document both benchmarks share: 10,000 rows of five cell paragraphs and one row-end
// paragraph, 60,000 in all, then one ordinary paragraph after the table.
struct TableSetup
{
    TableSetup()
    {
        doc = std::make_unique<TDoc>(false);
        for (int32_t r = 0; r < kRows; ++r)
            AddRow(r);
        TPar &after = NewMainPar();
        after.AppendText(u"after the table");
        after.AppendCode(icSpecialChar, scParMark);
    }

    TPar &NewMainPar()
    {
        // The first call finds paragraph 0 still empty and uses it; later calls append. This works
        // because each caller puts text or a code into its paragraph before asking for another.
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->Attrs() = DefaultParAttrs();
        return *par;
    }

    void AddRow(int32_t r)
    {
        auto record = std::make_unique<TTableRow>();
        *record = TTableRow{};
        record->CellCount = kColumns;
        for (int32_t k = 0; k < kColumns; ++k) {
            TTableCell &cell = record->Cells[k];
            // Edges are cumulative, not widths: the first cell ends at 1800 and the fifth at 9000.
            cell.RightEdge = (k + 1) * kColumnWidth;
            cell.Background = kNoCellBackground;
            for (TBorderLine &line : cell.Borders)
                line = {10, kSingleBorderLine, int32_t(0xFF000000), 0, {}};
        }
        // The document takes over the row record, and the handle it returns goes into the row-end
        // code below, which ties the five cell paragraphs to their record.
        const ObjectHandle handle = doc->AddTableRow(std::move(record));
        for (int32_t k = 0; k < kColumns; ++k) {
            TPar &par = NewMainPar();
            par.Attrs().InTable = 1;
            par.AppendText(u"row " + std::u16string(1, char16_t(u'0' + r % 10)) + u" cell");
            par.AppendCode(icCellEnd, 0);
        }
        TPar &end = NewMainPar();
        end.Attrs().InTable = 1;
        end.AppendCode(icRowEnd, uint32_t(handle));
    }

    BenchLineLayout<TDocLineContext> lines;
    HeadlessDocumentHost host;
    QuietPageLayout layout;
    std::unique_ptr<TDoc> doc;
};

// The first caller builds the table and later callers get the same one, so characters typed by one
// benchmark stay in the document for whatever runs next.
TableSetup &Setup()
{
    // Kept to the end of the run: fonts and pools outlive the benchmarks.
    static TableSetup &setup = *new TableSetup;
    return setup;
}

void PaginateTableFromScratch(benchmark::State &state)
{
    TDoc &doc = *Setup().doc;
    for (auto _ : state) {
        state.PauseTiming();
        // Both the pages and the line layouts have to go, or PaginateAll would find earlier work
        // to reuse. The clearing itself is not timed.
        ClearPages(doc);
        Setup().layout.ClearAllLineLayouts(doc);
        state.ResumeTiming();
        PaginateAll(doc);
    }
    state.counters["pages"] = double(PageCount(doc));
}
BENCHMARK(PaginateTableFromScratch)->Unit(benchmark::kMillisecond);

void TypeIntoAMiddleCell(benchmark::State &state)
{
    TDoc &doc = *Setup().doc;
    PaginateAll(doc);
    // A row takes kColumns + 1 paragraphs, the extra one being its row end: 5000 * 6 + 2 = 30002,
    // the third cell of row 5000 counted from zero.
    const int32_t middle = (kRows / 2) * (kColumns + 1) + kColumns / 2;
    int64_t repaginated = 0;
    for (auto _ : state) {
        TPar &par = *doc.ParagraphAt(middle);
        std::vector<ObjectHandle> passed;
        const char16_t typed = u'x';
        InsertParText(par, InsertionByteOffset(par, 2, passed),
                      reinterpret_cast<const uint8_t *>(&typed), 2);
        TPostActions &actions = CurrentPostActions(doc);
        Setup().layout.ReflowParagraph(doc, par.GetIndex());
        if (actions.FirstPage != TPostActions::kNoPage) {
            ++repaginated;
            // Only the pages from the first affected one to six further on are timed. The rest is
            // laid out with the clock stopped, so the next character again meets a fully paginated
            // document.
            Setup().layout.Paginate(doc, actions.FirstPage, actions.FirstPage + 6);
            state.PauseTiming();
            PaginateAll(doc);
            state.ResumeTiming();
        }
        // Without the reset, the next round would still see this round's FirstPage and count a
        // repagination that its own edit did not ask for.
        actions.Reset();
    }
    state.counters["repaginated"] = double(repaginated);
}
BENCHMARK(TypeIntoAMiddleCell)->Unit(benchmark::kMicrosecond);

} // namespace
