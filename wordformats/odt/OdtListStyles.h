#pragma once
// ODT list styles and the outline numbering into the levels of the model's lists.
#include "wordformats/odt/TOdtReadState.h"

// The outline numbering of styles.xml, given to the heading styles whose outline level
// it numbers.
void OdtReadOutlineStyle(TOdtReadState &state);
// Fills the list's levels from the list style of that name (content.xml's automatic
// styles first, then styles.xml's common ones); nothing when there is none. Returns the
// levels whose left indent adds to the paragraph's own, one bit each.
uint16_t OdtFillListFromStyle(TAutoList &list, std::string_view styleName, TOdtReadState &state);
