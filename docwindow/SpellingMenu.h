#pragma once
// The spelling context menu: a right click on a word the spell checker flags (or on text
// of a language without a spell checker) offers the suggestions, Ignore All, the user
// dictionaries and the spelling options instead of the ordinary menu. It opens below the
// word's line, or above it when it does not fit, never covering the line.
#include <cstdint>
#include <string>

class TDocForm;
class TDoc;
struct THitTestInfo;

// Whether the menu applied (and was shown) for a right click at client (x, y), which the
// hit test info describes.
bool ShowSpellingMenuAt(TDocForm &form, TDoc &doc, const THitTestInfo &info, int32_t x, int32_t y);
// The same for the word at the caret (the next problem, found and selected); placed at
// the caret.
bool ShowSpellingMenuAtCaret(TDocForm &form, TDoc &doc);
