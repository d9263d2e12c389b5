#pragma once
// The document map's commands as the view band's executor runs them: the level choice
// (6520-6528), Expand All and Collapse All, the edits of the chosen sections and Send Map
// to Clipboard; and their enabled and checked states.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TDocMap;
class TDocMapItems;

// Program event of a copy to the clipboard.
constexpr int32_t kCopyEvent = 2320;

bool IsDocMapCommand(int32_t id);
// Runs the command on the map and the document it shows.
void ExecuteDocMapCommand(TDocMap &map, TDoc &doc, int32_t id);
// 0 when the command may run, else the reason it may not (a disabled-reason code).
uint8_t DocMapCommandDisabledReason(const TDocMapItems *items, int32_t id);
// 6520-6528: checked when the level setting is theirs.
bool IsDocMapCommandChecked(int32_t id);
// The map's rows as text on the clipboard, as Unicode text.
void SendDocMapToClipboard(const WideString &text);
