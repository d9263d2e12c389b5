#pragma once
// Changes of table row records, recorded as the 32-bit words that differ, and the
// queries about vertically merged cells.
#include "document/TTextPos.h"
#include "document/tables/TTableRow.h"
#include "document/undo/TSubOperation.h"
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"

#include <cstdint>
#include <vector>

class TDoc;

constexpr int32_t kNoRowsPoint = INT32_MIN;

// The parameters of a row format change.
struct TFormatRowsParams
{
    std::vector<ObjectHandle> Rows;          // the rows to change, in any order
    std::vector<TTableRow> NewRecords;       // complete new records, one per listed row
    int32_t Alignment = -1;                  // for the cells' paragraphs; -1 none
    int32_t Anchor = 0;                      // a paragraph of the table
    int32_t UndoX = kNoRowsPoint, UndoY = 0; // kept in view after an undo
    int32_t RedoX = kNoRowsPoint, RedoY = 0; // after the first run and every redo
    TTextPos PointPos{};                     // gives the layout box of those points
};

// Exchanges the recorded words with the rows' present ones, so each Apply undoes or redoes.
class TFormatRowsOperation : public TSubOperation
{
public:
    TFormatRowsOperation(TDoc *doc, const TFormatRowsParams &params);
    void Apply() override;
    bool HasChanges() const { return differences_.Size() > 0; }

private:
    void SwapWords();

    std::vector<ObjectHandle> rows_;
    int32_t anchor_;
    int32_t undoX_, undoY_, redoX_, redoY_;
    TTextPos pointPos_;
    // Per changed row: (new value, byte offset) per differing word, then (count, row index).
    TMemory differences_;
};

// Snaps the new records' edges to the table's column edges and records the words that
// differ; false when nothing differs (nothing is recorded).
bool FormatRows(TDoc &doc, TFormatRowsParams params);
bool FormatRow(TDoc &doc, ObjectHandle row, int32_t anchor, const TTableRow &record);

bool IsParInMergedCell(const TDoc &doc, int32_t par);
// The first paragraph of the cell that covers par.
int32_t GetMergeOriginPar(const TDoc &doc, int32_t par);
// Moves the caret off a row-end paragraph and out of merged-away cells; always false.
bool MoveCaretOffRowEnd(TDoc &doc);
