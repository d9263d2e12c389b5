#pragma once
// The table steps of the window's hit test: the cell under the point and its selectors,
// the row selector left of a row, the cell border under the point, and near a table its
// move and size handles and the markers that insert a row or a column.
#include "foundation/Geometry.h"

class TDoc;
class TPage;
struct THitTestInfo;

// point: view pixels; info.Box is already found on page.
void HitTestTables(TDoc &doc, TPage &page, TPoint point, THitTestInfo &info);
