#pragma once
// Presses of the left button on a table's insert markers and selectors: a marker inserts
// a row or a column through the Table menu's command; a selector selects the cell, the
// column, the row or (triple click) the whole table, and with Ctrl adds the unit to the
// selection or takes it away.
#include <cstdint>

class TDoc;
class TDocForm;
struct THitTestInfo;

bool IsOnTableSelector(const THitTestInfo &info);

class TablePress
{
public:
    TablePress(TDocForm &form, const THitTestInfo &info, bool triple);

    // False when the point is on no insert marker.
    bool PressMarker();
    // A plain press on a selector; false when the point is on none.
    bool PressSelector();
    void CtrlPressSelector();
    // A double click on a selector: a cell's selects its row, from where a drag selects
    // further rows; a column's or row's the whole table. add: as a further range. False
    // when the point is on none.
    bool DoubleClickSelector(bool add);

private:
    TDocForm &form_;
    TDoc &doc_;
    const THitTestInfo &info_;
    bool triple_;
};
