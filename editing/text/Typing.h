#pragma once
// Typing and inserting at the caret (ocInsertTextAtCaret and ocTypeText), clearing a multi-range
// selection before typing into all its ranges (ocClearSelectionBeforeTyping), and the languages
// typed text takes.
#include "document/TOperationCode.h"
#include "foundation/TMemory.h"

#include <cstdint>

class TDoc;

// The program's overtype mode, switched by the window's Insert key.
bool OvertypeMode();
void SetOvertypeMode(bool on);

// The dispatcher's step before ocInsertTextAtCaret and ocTypeText: the insertion format at the
// caret, the pending format of a bare caret included.
void UpdateTypingFormatAtCaret(TDoc &doc);
// ocInsertTextAtCaret: text is fragment text with parEnds paragraph ends.
void InsertTextAtCaret(TDoc &doc, const TMemory &text, int32_t parEnds, int32_t flags);
// ocTypeText: text is plain input text; U+000D alone is Enter.
void TypeText(TDoc &doc, const TMemory &text, int32_t flags);

// Fragment text with ParEnds paragraph ends inserted at the caret; no Text reads as empty.
struct TInsertTextAtCaretRequest
{
    static constexpr TOperationCode kCode = ocInsertTextAtCaret;
    const TMemory *Text = nullptr;
    int32_t ParEnds = 0;
    int32_t Flags = 0;
};

// Input text typed at the caret or over the selection; no Text reads as empty.
struct TTypeTextRequest
{
    static constexpr TOperationCode kCode = ocTypeText;
    const TMemory *Text = nullptr;
    int32_t Flags = 0;
};
// ocClearSelectionBeforeTyping.
void ClearSelectionBeforeTyping(TDoc &doc);

struct TClearSelectionBeforeTypingRequest
{
    static constexpr TOperationCode kCode = ocClearSelectionBeforeTyping;
};
// A multi-range selection, or one that takes a note's closing mark, collapses
// to the end of its active range; a selected table cell keeps its cell mark.
void PrepareSelectionForTyping(TDoc &doc);
int32_t GetCaretLanguage(TDoc &doc);
