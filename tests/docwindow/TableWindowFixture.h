/*
 * Builds a document in memory, lays it out in a shown form, and lets a test address the table by
 * row and column. MakeTable comes first: it replaces the document and stores the dimensions from
 * which the index helpers compute paragraph numbers. Those numbers lead to the layout boxes and
 * their view rectangles, and to the selections a test sets and reads back. Key presses go to the
 * form as Qt events, so the effects are read from the document afterwards.
 */
#pragma once
// A shown document window on a table laid out by the real layout between two
// paragraphs: "Before", rows of cells ("r0c0", ...) whose rows start 720 twips into the
// text and whose cells are 1440 twips wide, each row closed by its row-end paragraph,
// and "After". Cells may be merged away into the cell above them.
#include "HitTestFixture.h"

#include "document/selection/DocSelection.h"
#include "document/tables/TTableRow.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "layout/PageLayoutState.h"
#include "layout/tables/TTableBox.h"

#include <QKeyEvent>

#include <string>
#include <vector>

struct CellAt
{
    int32_t row;
    int32_t column;
    friend bool operator==(const CellAt &, const CellAt &) = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints cells that failed to match, so
// it has to stay in the namespace of CellAt.
inline std::ostream &operator<<(std::ostream &out, const CellAt &cell)
{
    return out << "r" << cell.row << "c" << cell.column;
}

class TableWindowTest : public MouseTest
{
protected:
    static constexpr int32_t kRowLeft = 720;
    static constexpr int32_t kCellWidth = 1440;

    TableWindowTest() { CreateHotKeyManager(); }

    // A merged-away cell still gets its own paragraph and text, so the index arithmetic holds with
    // or without merging. A second call replaces the document, and references taken from the
    // earlier one become invalid.
    void MakeTable(int32_t rows, int32_t columns, const std::vector<CellAt> &mergedAway = {})
    {
        rows_ = rows;
        columns_ = columns;
        handles_.clear();
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true);
        if (doc->Styles().Count() == 0)
            doc->Styles().AddDefaultNormal();
        AddText(u"Before").AppendCode(icSpecialChar, scParMark);
        for (int32_t r = 0; r < rows; ++r) {
            const ObjectHandle handle = doc->AddTableRow(RowRecord(r, columns, mergedAway));
            handles_.push_back(handle);
            for (int32_t c = 0; c < columns; ++c) {
                TPar &cell = AddText(CellText(r, c));
                // Set only after AddText, which overwrites the attributes with the defaults.
                cell.Attrs().InTable = 1;
                cell.AppendCode(icCellEnd, 0);
            }
            TPar &end = AddText(u"");
            end.Attrs().InTable = 1;
            // The row-end code carries the row record's handle, which ties this paragraph to the
            // widths and merging set in RowRecord.
            end.AppendCode(icRowEnd, uint32_t(handle));
        }
        AddText(u"After").AppendCode(icSpecialChar, scParMark);
        Paginate(*doc, 0, kAllPages);
        Form().resize(900, 600);
        Form().show();
        QApplication::processEvents();
        Form().ArrangeControls();
    }

    static std::u16string CellText(int32_t r, int32_t c)
    {
        // One character per index, so the labels are digits only for rows and columns 0 to 9.
        return u"r" + std::u16string(1, char16_t(u'0' + r)) + u"c" +
               std::u16string(1, char16_t(u'0' + c));
    }

    // Paragraph 0 is "Before", and each row takes columns_ + 1 paragraphs. With 3 columns, cell
    // (1, 2) is 1 + 1 * 4 + 2 = 7, and that row's end is 8.
    int32_t CellPar(int32_t r, int32_t c) const { return 1 + r * (columns_ + 1) + c; }
    int32_t RowEndPar(int32_t r) const { return 1 + r * (columns_ + 1) + columns_; }
    int32_t AfterPar() const { return 1 + rows_ * (columns_ + 1); }
    ObjectHandle RowHandle(int32_t r) const { return handles_[size_t(r)]; }
    int32_t CellEnd(int32_t r, int32_t c) const
    {
        // The length counts the cell mark: "r0c0" gives 5, and offset 4 is just before the mark.
        return doc->ParagraphAt(CellPar(r, c))->Length();
    }

    TCellBox &CellBox(int32_t r, int32_t c)
    {
        // Needs a finished layout, because the cell is found from the box of the paragraph's first
        // line.
        TLine &line = *doc->ParagraphAt(CellPar(r, c))->Lines().front();
        return static_cast<TCellBox &>(*FindCell(line.Box));
    }
    TTableBox &TableBox() { return static_cast<TTableBox &>(*FindTable(&CellBox(0, 0))); }
    // View pixels.
    static TRect ViewRectOf(const TBox &box)
    {
        const TPoint origin = GetViewOrigin(&box);
        return {origin.x, origin.y, origin.x + box.PixelBounds.Width(),
                origin.y + box.PixelBounds.Height()};
    }
    TRect CellRect(int32_t r, int32_t c) { return ViewRectOf(CellBox(r, c)); }
    TRect Shifted(const TRect &r, const TBox &box)
    {
        const TPoint origin = GetViewOrigin(&box);
        return {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    }
    // The table's handles show, as after the mouse came near it.
    void ShowHandles() { LayoutStateOf(*doc).HoverTable = TableBox().Index; }

    THitTestInfo HitView(TPoint view) { return Hit(Form().DocToClient(view)); }

    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // sendEvent delivers synchronously, so the key has been handled when Press returns.
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&Form(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&Form(), &up);
    }

    // Whole cells from the anchor's cell to the caret's, the anchor at the first's start.
    void SelectCells(CellAt from, CellAt to)
    {
        // Paragraph order decides the direction, and a single cell counts as forwards. With 3
        // columns, from (1, 2) to (0, 0) compares 7 with 1: the anchor goes to the end of r1c2 and
        // the caret to the start of r0c0.
        const bool forwards = CellPar(from.row, from.column) <= CellPar(to.row, to.column);
        const CellAt &first = forwards ? from : to;
        const CellAt &last = forwards ? to : from;
        DocSelection(*doc).SetSelection(CellPar(first.row, first.column), 0,
                                        CellPar(last.row, last.column),
                                        CellEnd(last.row, last.column), 0);
        doc->Anchor =
            forwards ? TTextPos{CellPar(from.row, from.column), 0}
                     : TTextPos{CellPar(from.row, from.column), CellEnd(from.row, from.column)};
        const TTextPos caret =
            forwards ? TTextPos{CellPar(to.row, to.column), CellEnd(to.row, to.column)}
                     : TTextPos{CellPar(to.row, to.column), 0};
        Form().PlaceCaret(caret);
    }

    // The cells whose start is selected, in text order.
    std::vector<CellAt> SelectedCells() const
    {
        // Filled row by row, and vectors compare element by element, so expected lists need the
        // same order.
        std::vector<CellAt> cells;
        for (int32_t r = 0; r < rows_; ++r)
            for (int32_t c = 0; c < columns_; ++c)
                if (IsPosInFragment({CellPar(r, c), 0}, doc->Selection()))
                    cells.push_back({r, c});
        return cells;
    }

private:
    TPar &AddText(const std::u16string &text)
    {
        // The first text goes into the new document's empty paragraph, which keeps "Before" at
        // index 0 as CellPar assumes.
        TPar &par = doc->ParagraphAt(0)->Length() == 0 && doc->MainCount() == 1
                        ? *doc->ParagraphAt(0)
                        : doc->AppendParagraph(spMain, NewPar(*doc));
        par.Attrs() = DefaultParAttrs();
        par.AppendText(text);
        return par;
    }

    static std::unique_ptr<TTableRow> RowRecord(int32_t r, int32_t columns,
                                                const std::vector<CellAt> &mergedAway)
    {
        auto record = std::make_unique<TTableRow>();
        *record = TTableRow{};
        record->LeftEdge = kRowLeft;
        record->CellCount = columns;
        for (int32_t c = 0; c < columns; ++c) {
            TTableCell &cell = record->Cells[c];
            // Edges are absolute, not widths: column 1 ends at 720 + 2 * 1440 = 3600.
            cell.RightEdge = kRowLeft + (c + 1) * kCellWidth;
            cell.Background = kNoCellBackground;
            for (int32_t &margin : cell.Margins)
                margin = kUnsetTableValue;
            for (TBorderLine &line : cell.Borders)
                line.Type = kNoBorderLine;
            bool below = false;
            for (const CellAt &merged : mergedAway) {
                cell.Merged |= merged.row == r && merged.column == c;
                below |= merged.row == r + 1 && merged.column == c;
            }
            // In a run of merged cells only the top one starts the merge. With (1, 0) and (2, 0)
            // merged away, row 1 has a merged cell below it but is merged itself, so only row 0 is
            // marked.
            cell.MergeStart = below && !cell.Merged;
        }
        return record;
    }

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<ObjectHandle> handles_;
};
