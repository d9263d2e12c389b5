#pragma once
// The tab stop dialogs the tabs command, the Paragraph dialog and the style dialogs run.
#include <cstdint>

struct TFormatTabsChange;

// The tab stops of record (its default step hidden when asked); true on OK, the record
// then holding the step and the interned table. selectRow: the row selected first, or
// kUnsetParAttr for the first.
bool ShowTabsDialog(TFormatTabsChange &record, int32_t selectRow, bool hideDefault);
// One tab position in twips, the edit empty for kUnsetParAttr; true on OK.
bool ShowTabPositionDialog(int32_t &position);
