#include "document/TOperationCode.h"

#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"

#include <array>

namespace {

constexpr uint16_t UE = ocfUserEdit;
constexpr uint16_t kNoScroll = ocfNoCaretScrolling;

constexpr std::array<TOperationCodeInfo, kOperationCodeCount> kCodeTable = {{
    {1, kNoScroll},           // 0 change page settings
    {5, 0},                   // 1 format paragraphs
    {9, 0},                   // 2 format font
    {9, 0},                   // 3 relative font format
    {10, 0},                  // 4 format brush
    {4, kNoScroll},           // 5 shrink page count
    {6, 0},                   // 6 format tabs
    {9, 0},                   // 7 reset to the style's format
    {5, 0},                   // 8 relative paragraph format
    {7, 0},                   // 9 apply style
    {8, 0},                   // 10 style list
    {27, kNoScroll},          // 11 update style from selection
    {15, UE},                 // 12 insert text at caret
    {15, UE},                 // 13 type text
    {13, UE | ocfPasting},    // 14 paste
    {13, UE | ocfRevoveZedu}, // 15 paste from the Revove Zedu
    {20, UE | ocfDeleting},   // 16 delete text
    {15, UE},                 // 17 replace range with text
    {13, UE},                 // 18 paste fragment
    {24, UE},                 // 19 join paragraphs
    {25, UE},                 // 20 split paragraphs
    {26, 0},                  // 21 sort paragraphs
    {58, 0},                  // 22 move paragraphs
    {28, ocfCaseConversion},  // 23 change case
    {39, 0},                  // 24 change default language
    {40, 0},                  // 25 AutoCorrect after typing
    {40, 0},                  // 26 AutoCorrect at a position
    {41, 0},                  // 27 format sections
    {42, 0},                  // 28 insert bookmark
    {42, 0},                  // 29 remove bookmark
    {63, 0},                  // 30 mark index entry
    {63, 0},                  // 31 mark all index entries
    {0, 0},                   // 32 rename bookmark
    {43, 0},                  // 33 unlink hyperlink
    {44, 0},                  // 34 deactivate hyperlinks
    {43, 0},                  // 35 insert hyperlink
    {43, 0},                  // 36 show hyperlink targets
    {45, UE},                 // 37 table of contents
    {47, 0},                  // 38 remove table of contents
    {46, UE},                 // 39 insert field
    {46, UE},                 // 40 insert field of a kind
    {48, 0},                  // 41 update fields
    {47, 0},                  // 42 remove fields
    {49, 0},                  // 43 change section break
    {51, 0},                  // 44 same as previous
    {41, 0},                  // 45 assign section properties
    {16, UE},                 // 46 insert symbol
    {52, 0},                  // 47 page numbers
    {53, UE},                 // 48 envelope
    {56, 0},                  // 49 hyphenation options
    {48, 0},                  // 50 update selected fields
    {57, 0},                  // 51 apply list
    {57, 0},                  // 52 remove list formatting
    {57, 0},                  // 53 remove list
    {57, 0},                  // 54 redefine list
    {57, 0},                  // 55 convert list to text
    {35, 0},                  // 56 format pictures
    {57, 0},                  // 57 list level format
    {57, 0},                  // 58 format automatic list
    {59, UE},                 // 59 insert note
    {59, 0},                  // 60 convert notes
    {61, UE},                 // 61 new table
    {61, 0},                  // 62 table tab step
    {61, 0},                  // 63 format rows
    {61, UE},                 // 64 merge cells
    {61, UE},                 // 65 split cells
    {61, UE},                 // 66 split table
    {61, UE},                 // 67 delete table cells
    {61, 0},                  // 68 equal row heights
    {61, 0},                  // 69 equal column widths
    {61, UE},                 // 70 insert at the table marker
    {61, UE},                 // 71 insert rows above
    {61, UE},                 // 72 insert rows below
    {61, UE},                 // 73 insert columns left
    {61, UE},                 // 74 insert columns right
    {61, UE},                 // 75 insert cells
    {40, 0},                  // 76 adjust table above caret
    {61, UE},                 // 77 table to text
    {61, UE},                 // 78 text to table
    {62, 0},                  // 79 document properties
    {63, 0},                  // 80 build index
    {64, 0},                  // 81 lock selection
    {41, 0},                  // 82 note separator
    {0, 0},                   // 83 clear selection before typing
    {0, 0},                   // 84 fast navigation mark
    {35, 0},                  // 85 format picture shapes
    {67, 0},                  // 86 drop caps
}};

} // namespace

const TOperationCodeInfo *OperationCodeInfo(int32_t code)
{
    if (code < 0 || code > kLastOperationCode)
        return nullptr;
    return &kCodeTable[code];
}

int32_t OperationNameTextId(TOperationName name)
{
    // The operation names follow "operation" in name order.
    return kTextOperation + name;
}

const char *OperationNameText(TOperationName name)
{
    if (name >= kOperationNameCount)
        name = onOperation;
    return GetUIText(OperationNameTextId(name));
}
