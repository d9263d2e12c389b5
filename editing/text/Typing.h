#pragma once
// Typing and inserting at the caret (codes 12 and 13), clearing a multi-range
// selection before typing into all its ranges (code 83), and the languages
// typed text takes.
#include "foundation/TMemory.h"

#include <cstdint>

class TDoc;

// The program's overtype mode, switched by the window's Insert key.
bool OvertypeMode();
void SetOvertypeMode(bool on);

// The dispatcher's step before codes 12 and 13: the insertion format at the
// caret, the pending format of a bare caret included.
void UpdateTypingFormatAtCaret(TDoc &doc);
// Code 12: text is fragment text with parEnds paragraph ends.
void InsertTextAtCaret(TDoc &doc, const TMemory &text, int32_t parEnds, int32_t flags);
// Code 13: text is plain input text; U+000D alone is Enter.
void TypeText(TDoc &doc, const TMemory &text, int32_t flags);
// Code 83.
void ClearSelectionBeforeTyping(TDoc &doc);
// A multi-range selection, or one that takes a note's closing mark, collapses
// to the end of its active range; a selected table cell keeps its cell mark.
void PrepareSelectionForTyping(TDoc &doc);
int32_t GetCaretLanguage(TDoc &doc);
