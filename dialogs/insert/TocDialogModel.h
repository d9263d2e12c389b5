#pragma once
// The Table Of Contents dialogs' rules without their windows: the program's options read
// from and written to the settings ("TOC" holds the code, "TocTempl" the template), the
// title the dialog starts from, the right alignment and leader a template's TOC styles
// give, and the custom style list of the entries dialog built level by level.
#include "document/fields/FieldCodes.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class TStyleList;

constexpr uint8_t kTocLevels = 9;

// The program's options: the settings' code parsed, the template name; no bookmark.
TTOC_Options LoadTocOptions();
// Keeps the options as the settings' code (without the bookmark) and template name.
void StoreTocOptions(const TTOC_Options &options);
// What the dialog starts from: an empty title becomes "Table Of Contents".
TTOC_Options TocDialogOptions(const TTOC_Options &program);

// The TOC styles (built-in 19 to 27) of a template's style list, each read through its
// base chain: right alignment goes off when one of them has no tab stop; the leader is the
// last stop's while they agree. leaderDefined is false when they disagree; the options'
// leader is then kept, since the code needs one.
void ApplyTemplateTocStyles(const TStyleList &styles, TTOC_Options &options, bool &leaderDefined);

// The pairs of a \t argument "name,level,name,level...", in its order.
std::vector<std::pair<WideString, int32_t>> ParseTocStyleList(const WideString &list);

// The \t argument: for levels 1 to 9, each style of that level (in the order given, the
// style list's order) as its name, a comma and the level, all joined by commas.
WideString BuildTocStyleList(const std::vector<std::pair<WideString, int32_t>> &styleLevels);
