#pragma once
// Tables for the table operation tests: rows given by their cells' right edges (and
// optionally their texts), the model written out byte for byte so that an undo and a
// redo can be compared with the states before and after an operation.
#include "TextOpsFixture.h"

#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "tests/support/TableGrid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

class TableOpsTest : public TextOpsTest
{
protected:
    TableOpsTest() { RegisterTableOperations(); }

    // A table of rows[r] cells with the given right edges (left edge 0); cell c of row r
    // holds "r<r>c<c>" unless texts gives its text, in which "~" ends a paragraph. Returns
    // its first paragraph.
    int32_t Table(const std::vector<std::vector<int32_t>> &rows,
                  const std::vector<std::vector<std::string>> &texts = {})
    {
        const int32_t first =
            doc->ParagraphAt(0)->Length() == 0 && doc->MainCount() == 1 ? 0 : doc->MainCount();
        for (size_t r = 0; r < rows.size(); ++r) {
            TTableRow record;
            InitTableRow(record);
            record.CellCount = static_cast<int32_t>(rows[r].size());
            for (size_t c = 0; c < rows[r].size(); ++c) {
                InitCellRecord(record.Cells[c]);
                record.Cells[c].RightEdge = rows[r][c];
            }
            const ObjectHandle handle = doc->AddTableRow(std::make_unique<TTableRow>(record));
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const std::string text = r < texts.size() && c < texts[r].size()
                                             ? texts[r][c]
                                             : "r" + std::to_string(r) + "c" + std::to_string(c);
                size_t from = 0;
                for (size_t end; (end = text.find('~', from)) != std::string::npos; from = end + 1)
                    InCell(Par(text.substr(from, end - from) + "{23=2}"));
                InCell(Par(text.substr(from) + "{25=0}"));
            }
            InCell(Par("{26=" + std::to_string(handle) + "}"));
        }
        return first;
    }
    static void InCell(TPar &par)
    {
        par.Attrs() = DefaultParAttrs();
        par.Attrs().InTable = 1;
    }

    bool InsertRowsAt(bool above)
    {
        return above ? Perform(*doc, TInsertRowsAboveRequest{})
                     : Perform(*doc, TInsertRowsBelowRequest{});
    }
    bool InsertColumnsAt(bool left)
    {
        return left ? Perform(*doc, TInsertColumnsLeftRequest{})
                    : Perform(*doc, TInsertColumnsRightRequest{});
    }

    TTableRow &RowOf(int32_t par) { return *GetTableRow(*doc, par); }
    // The row's left edge, then its cells' right edges.
    std::vector<int32_t> Edges(int32_t par)
    {
        const TTableRow &row = RowOf(par);
        std::vector<int32_t> edges{row.LeftEdge};
        for (int32_t k = 0; k < row.CellCount; ++k)
            edges.push_back(row.Cells[k].RightEdge);
        return edges;
    }

    // Selects the whole cells given as (first paragraph, last paragraph) pairs, one range
    // each.
    void SelectCells(const std::vector<std::pair<int32_t, int32_t>> &cells)
    {
        TCompoundFragment &selection = doc->Selection();
        selection.SetCount(0);
        for (const auto &[first, last] : cells) {
            TTextRange range;
            MakeRange(first, 0, last, doc->ParagraphAt(last)->Length(), range);
            selection.InsertRange(selection.Count(), range);
        }
        doc->Caret = selection.Active()->End;
        followUps.UpdateSelectionState(*doc);
    }

    // Every paragraph's buffer and format, and at each row end its row's record.
    std::vector<std::string> State() const
    {
        std::vector<std::string> state;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            const TPar &par = *doc->ParagraphAt(i);
            std::string line = ToNotation(par.Text()) + " |" + Hex(&par.Attrs(), sizeof(TParAttrs));
            if (IsRowEndPar(*doc, i))
                line += " |" + Hex(GetTableRow(*doc, i), sizeof(TTableRow));
            state.push_back(line);
        }
        return state;
    }

    // The operation's step undoes to the state before it and redoes to the state after.
    void ExpectUndoRedoIdentical(const std::vector<std::string> &before, const std::string &what)
    {
        const std::vector<std::string> after = State();
        EXPECT_NE(after, before) << what << ": nothing changed";
        Undo();
        EXPECT_TRUE(State() == before) << what << ": undo " << Difference(State(), before);
        Redo();
        EXPECT_TRUE(State() == after) << what << ": redo " << Difference(State(), after);
    }

    // Where two states part: the paragraph and the first differing byte of its line.
    static std::string Difference(const std::vector<std::string> &got,
                                  const std::vector<std::string> &want)
    {
        for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
            const std::string a = i < got.size() ? got[i] : "(none)";
            const std::string b = i < want.size() ? want[i] : "(none)";
            if (a == b)
                continue;
            size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            return "paragraph " + std::to_string(i) + " at " + std::to_string(at) + ": got " +
                   a.substr(at > 20 ? at - 20 : 0, 60) + " want " +
                   b.substr(at > 20 ? at - 20 : 0, 60);
        }
        return "";
    }

    std::string Grid() const { return TableGrid(*doc); }

    // Runs an operation routine as one undo step.
    template <class F> void AsOperation(F &&run)
    {
        BeginOperation(*doc, onFormatTable);
        run();
        CommitOperation(*doc, EndOperationLevel(*doc));
    }

private:
    static std::string Hex(const void *data, size_t size)
    {
        std::string out;
        const auto *bytes = static_cast<const uint8_t *>(data);
        char buffer[3];
        for (size_t i = 0; i < size; ++i) {
            std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
            out += buffer;
        }
        return out;
    }
};
