#pragma once
// What the body reader keeps for the whole read, beside what each story keeps for itself
// (TDocxContentState): the open complex fields and their instructions, the pending note
// reference, the drop-cap record, the story flags, the table being built and the
// paragraph list the text goes into.
#include "document/TPar.h"
#include "document/fields/DropCapRecord.h"
#include "document/tables/TTableRow.h"
#include "files/xml/TXML.h"
#include "platform/StringCompare.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

// Complex fields open at once that keep an instruction; a deeper one is only counted.
constexpr int32_t kDocxFieldSlots = 17;

using TDocxParList = std::vector<std::unique_ptr<TPar>>;

// Where a field began: its paragraph and that paragraph's length then; the result is
// empty while both are unchanged.
struct TDocxFieldStart
{
    ObjectHandle Field = kNoHandle;
    const TPar *Par = nullptr;
    int32_t Length = 0;
};

// A row as the reader builds it: the record, and what only the reader needs of it.
struct TDocxRow
{
    TTableRow Row;
    int32_t LeftIndent = 0;
    int32_t GridBefore = 0;
};

struct TDocxTableState
{
    std::vector<TXML *> StyleNodes; // the styles whose formatting applies, in order
    std::vector<int32_t> Grid;      // column widths
    int32_t GridColumn = 0;
    std::unique_ptr<TDocxRow> Row; // the row being built
    std::unique_ptr<TDocxRow> Template;
    // The paragraph whose mark ended the row's last cell; past 63 cells the cells that
    // follow are read into the last one, and this mark becomes a paragraph mark again.
    TPar *LastCellEnd = nullptr;
    // The story index of the paragraph holding the table's last row end; -1 before one.
    int32_t LastRowEndPar = -1;
};

struct TDocxBodyState
{
    // Drop cap of the paragraph being read: kind 0 none.
    uint8_t DropCapKind = 0;
    DropCapRecord DropCap;
    bool InHeaderFooter = false;
    bool InParagraph = false;
    bool InNote = false;
    ObjectHandle PendingNoteReference = kNoHandle;
    // The open complex fields (an entry's field is kNoHandle until made), the depth
    // counted beyond the slots, and the instruction, collecting flag and check-box state
    // (of a check-box form field's data) of each slot.
    std::vector<TDocxFieldStart> OpenComplexFields;
    int32_t FieldDepth = 0;
    int32_t UncountedFieldDepth = 0;
    std::array<WideString, kDocxFieldSlots> Instructions;
    std::array<bool, kDocxFieldSlots> Collecting{};
    std::array<bool, kDocxFieldSlots> Checked{};
    // The accumulated conditional-formatting string; none until a "w:cnfStyle" gives one.
    bool HasCnfStyle = false;
    AnsiString CnfStyle;
    TDocxTableState Table;
    bool DefaultTableStyleLooked = false;
    TXML *DefaultTableStyle = nullptr;
    // The paragraph list of the story being read; nullptr for the main text.
    TDocxParList *Story = nullptr;
    std::set<WideString, platform::IgnoreCaseLess> BookmarkNames;
    // The "w:id" each bookmark was read with.
    std::unordered_map<ObjectHandle, int32_t> BookmarkIds;
    int32_t RowsRead = 0;
    int32_t SectionsRead = 0;
};
