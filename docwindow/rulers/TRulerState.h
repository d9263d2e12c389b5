#pragma once
// What a ruler shows, as one fixed-size record: the paragraph format at the caret, the page
// and section around it, the view and the table row. A ruler keeps the record it painted
// and draws again only when a fresh one would draw differently.
#include "document/TPageSetup.h"
#include "document/TParAttrs.h"
#include "document/TSectionFormat.h"
#include "document/TTextPos.h"
#include "foundation/Geometry.h"

#include <cstdint>

class TDoc;

constexpr int kRulerCellPairs = 64;
constexpr int32_t kNoCellEdge = INT32_MIN; // after the last cell boundary pair
constexpr int32_t kNoCaretColumn = -1;

// The story the caret edits, as far as the rulers care.
enum TRulerStory : uint8_t
{
    rsBody = 0,
    rsHeader = 1,
    rsFooter = 2,
    rsNote = 3,
};

struct TRulerState
{
    TParAttrs ParAttrs;    // common to the selected paragraphs, unset where they differ
    TParAttrs StyleAttrs;  // of the selection's paragraph style
    TPageSetup PageSetup;  // of the caret's section, margins as on the caret's page
    bool MarginsExchanged; // mirror margins on an odd page
    TTextPos Caret;
    int32_t PageIndex;
    TRect PageRect; // view pixels
    int32_t Zoom;
    TPoint Scroll;
    TRect TextArea; // of the window
    int32_t DefaultTab;
    uint8_t Unit; // TMeasureUnit
    bool PrintPreview;
    bool WhiteSpaceHidden;
    uint8_t ViewMode;
    int32_t DraftGap;     // pixels left of the text in the draft views
    int32_t ContentWidth; // pixels, the draft wrapped to the window
    TSectionFormat Section;
    int32_t Column; // kNoCaretColumn in a header or footer
    uint8_t Story;  // TRulerStory
    bool RowEnd;
    int32_t CellEdges[kRulerCellPairs][2]; // twips from the column's left edge
    int32_t CellLeft;  // twips, the caret cell's text from the column's left edge
    int32_t CellRight; // twips, from the cell's text end to the column's right edge
};

// A fresh record from the document; textArea is the window's.
void BuildRulerState(TDoc &doc, const TRect &textArea, TRulerState &state);
// Whether the two records draw the same on a ruler of that orientation.
bool RulerStatesEqual(bool vertical, const TRulerState &a, const TRulerState &b);
// The indents shown: the selection's, or the style's where the selection's are mixed.
// right: the right indent, else the first-line and left indents.
const TParAttrs &ShownIndents(const TRulerState &state, bool right);
bool IndentsMixed(const TRulerState &state, bool right);
