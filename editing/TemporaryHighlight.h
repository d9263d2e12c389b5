#pragma once
// The temporary highlight: while the pointer rests on an item of a side-board panel, the
// text the item stands for is shown selected and scrolled into view; leaving the panel
// brings the earlier selection, caret and scroll position back, and a click keeps the
// highlighted place. The main window's idle step advances it.
#include "document/TTextPos.h"

#include <cstdint>

class TCompoundFragment;
class TDoc;

// Milliseconds between two highlight steps.
constexpr int32_t kHighlightStepMs = 501;

// The document state flags of the highlight.
constexpr uint8_t sfHighlightKeepsFindFields = 136;
constexpr uint8_t sfHighlightSwitchingSymbols = 153;
constexpr uint8_t sfHighlightChangedView = 154;
constexpr uint8_t sfHighlightSelecting = 160;

// Shows the fragment, or range when fragment is nil; the view is saved only when no
// highlight is on yet.
void ShowHighlight(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                   bool marksWanted);
// Whether the idle step is due: a highlight is on and the step time has passed.
bool HighlightStepDue(const TDoc &doc);
void HighlightTimerStep(TDoc &doc);
void EndHighlightRestore(TDoc &doc);
void EndHighlight(TDoc &doc, bool moveCaret);
