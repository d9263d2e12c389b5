#pragma once
// The pending format: character formatting given with only a caret changes no text; it
// is laid over the selection's common character format, which the next typed text takes.
#include "document/TCharAttrs.h"

class TDoc;

// sfKeepTypingFormat marks the selection's common format as pending.
bool HasPendingFormat(const TDoc &doc);
// Lays the set attributes of attrs over the selection's common format; it is marked as
// pending while the window shows the document (sfShown).
void SetPendingFormat(TDoc &doc, const TCharAttrs &attrs);
// While a format is pending, its attributes fill the unset attributes of format.
void FillFromPendingFormat(const TDoc &doc, TCharAttrs &format);
void ClearPendingFormat(TDoc &doc);
