#pragma once
// The line that Up or Down goes to from a line of the laid-out pages, found by where the
// boxes lie, so that the caret keeps its column across columns, table cells and pages.
#include <cstdint>

class TDoc;
class TLine;

// goalX: the horizontal goal, twips from the page's left edge. goalTable: the first
// paragraph of the table whose row ends are searched first when line lies on a row end;
// negative for none. Other searches pass over row ends and merged-away cells. Pages
// after the last laid-out one are paginated as the downward search needs them. Nil when
// there is no line above (below).
TLine *FindLineAboveOrBelow(TDoc &doc, TLine &line, bool up, int32_t goalX, int32_t goalTable);
