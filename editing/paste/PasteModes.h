#pragma once
// How pasted content meets a table, several selected ranges or a column block. The paste
// operation chooses a mode from the command, the selection and the shape of the content;
// every mode but the plain insertion pastes ranges of the temporary document one at a
// time (PasteRangeAt). A row never gets more than kMaxTableCells cells: a mode that would
// exceed it says so before it changes anything.
#include "document/TTextPos.h"
#include "editing/paste/PasteContent.h"

#include <cstdint>
#include <vector>

class TCompoundFragment;

// Modes the paste operation chooses beside the paste commands.
enum : int32_t
{
    kPasteModeTableOverCells = 3390,
    kPasteModeSpreadOverCells = 3391,
    kPasteModeIntoEachRange = 3392,
    kPasteModeColumnBlock = 3399,
};

struct PasteModeChoice
{
    int32_t Mode = 0;
    // Whole rows replaced as text: the table is tidied afterwards.
    bool TidyTable = false;
};

PasteModeChoice ChoosePasteMode(TDoc &doc, const TPasteData &data, bool plainText,
                                const PasteContent &content);
// Whether the mode inserts over the live selection (the others start from a kept copy).
bool InsertsOverSelection(int32_t mode);
// Whether the table at the caret is tidied after the mode.
bool ModeTidiesTable(int32_t mode);
// Runs a mode other than the plain insertion; kept: the selection before the paste.
void RunPasteMode(TDoc &doc, int32_t mode, const TPasteData &data, PasteContent &content,
                  const TCompoundFragment &kept);

// The general insertion of the commands Paste and Paste as environment, at the caret or
// over the selected text.
void InsertPastedContent(TDoc &doc, PasteContent &content);
// Pastes the range of the temporary document at pos (formatted, or as plain text).
void PasteRangeAt(TDoc &doc, TDoc &temp, TTextRange range, TTextPos pos, bool plainText);
// The content loaded again with tables read as plain paragraphs (the clipboard stays open).
PasteContent ReloadFlattened(TDoc &doc, const TPasteData &data, bool plainText, int32_t targetPar);

// The whole cells a range in a table covers; cells merged away are dropped.
std::vector<TTextRange> CellRangesOf(const TDoc &doc, const TTextRange &range);

// The table modes of PasteTableCells.cpp.
void AppendEmptyRows(TDoc &doc, int32_t tablePar, int32_t n);
void PasteAsNewColumns(TDoc &doc, TDoc &temp);
void PasteCells(TDoc &doc, TDoc &temp);
void PasteTableOverCells(TDoc &doc, TDoc &temp, const TCompoundFragment &kept);
void SpreadOverCells(TDoc &doc, TDoc &temp, const TCompoundFragment &kept, bool plainText);
// The column block of PasteColumnBlock.cpp.
void PasteColumnBlock(TDoc &doc, TDoc &temp, bool plainText);
