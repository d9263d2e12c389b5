#pragma once
// Small documents for the selection, table and word tests: text paragraphs, tables of
// cells with their row records, and headings, written in the notation of
// ParTextNotation.h. Every text paragraph ends with its paragraph mark.
#include "DocTestFixture.h"

#include "document/selection/DocSelection.h"
#include "document/tables/TTableRow.h"

#include <string>
#include <vector>

class SelectionTestFixture : public DocTestFixture
{
protected:
    // A main-text paragraph: notation plus the paragraph mark.
    int32_t Text(TDoc &doc, const std::string &notation)
    {
        TPar &par = AddPar(doc, spMain, notation + "{23=2}");
        par.Attrs() = DefaultParAttrs();
        par.Attrs().OutlineLevel = kBodyTextOutlineLevel;
        return doc.MainCount() - 1;
    }

    // A table of rows; rows[r] gives the right edges of its cells (left edge 0). Returns
    // the index of its first paragraph; each cell is one paragraph "r<row>c<cell>".
    int32_t Table(TDoc &doc, const std::vector<std::vector<int32_t>> &rows)
    {
        int32_t first = doc.MainCount();
        for (size_t r = 0; r < rows.size(); ++r) {
            auto row = std::make_unique<TTableRow>();
            *row = TTableRow{};
            row->CellCount = static_cast<int32_t>(rows[r].size());
            for (size_t c = 0; c < rows[r].size(); ++c)
                row->Cells[c].RightEdge = rows[r][c];
            ObjectHandle handle = doc.AddTableRow(std::move(row));
            for (size_t c = 0; c < rows[r].size(); ++c)
                InTable(AddPar(doc, spMain,
                               "r" + std::to_string(r) + "c" + std::to_string(c) + "{25=0}"));
            InTable(AddPar(doc, spMain, "{26=" + std::to_string(handle) + "}"));
        }
        return first;
    }

    // The paragraph of cell c in row r of a table whose rows all have n cells.
    static int32_t CellPar(int32_t first, int32_t n, int32_t r, int32_t c)
    {
        return first + r * (n + 1) + c;
    }

    int32_t Heading(TDoc &doc, const std::string &text, int8_t level, bool collapsed = false)
    {
        int32_t par = Text(doc, text);
        doc.ParagraphAt(par)->Attrs().OutlineLevel = level;
        doc.ParagraphAt(par)->Attrs().Collapsed = collapsed ? 1 : 0;
        return par;
    }

    static int32_t Len(TDoc &doc, int32_t par) { return doc.ParagraphAt(par)->Length(); }

    static TTextRange Range(int32_t sp, int32_t so, int32_t ep, int32_t eo)
    {
        TTextRange range;
        MakeRange(sp, so, ep, eo, range);
        return range;
    }

    static std::vector<TTextRange> Ranges(const TCompoundFragment &fragment)
    {
        std::vector<TTextRange> ranges;
        for (int32_t i = 0; i < fragment.Count(); ++i)
            ranges.push_back(*fragment.GetRange(i));
        return ranges;
    }

    static std::unique_ptr<TCompoundFragment> Fragment(const std::vector<TTextRange> &ranges)
    {
        auto fragment = AcquireFragment();
        fragment->SetCount(0);
        for (const TTextRange &range : ranges)
            fragment->InsertRange(fragment->Count(), range);
        return fragment;
    }

private:
    static void InTable(TPar &par)
    {
        par.Attrs() = DefaultParAttrs();
        par.Attrs().InTable = 1;
    }
};

inline bool operator==(const TTextRange &a, const TTextRange &b)
{
    return RangesEqual(a, b);
}

inline std::ostream &operator<<(std::ostream &out, const TTextRange &r)
{
    return out << "(" << r.Start.Par << "," << r.Start.Offset << ")-(" << r.End.Par << ","
               << r.End.Offset << ")";
}
